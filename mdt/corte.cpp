// Cuts and coordinates: checks, comparisons, the cut's text model row.
#include "mdt/corte.h"

#include <ostream>

#include "mdt/eje.h"
#include "mdt/error.h"
#include "mdt/texto_mdt.h"
#include "mdt/valores_admitidos.h"

namespace mdt {

Corte::Corte(std::string codigo, std::string texto, std::weak_ptr<Eje> eje, int estacion, ZafDateData inicio,
             ZafDateData fin)
    : codigo_(std::move(codigo)),
      texto_(std::move(texto)),
      eje_(std::move(eje)),
      estacion_(estacion),
      inicio_(inicio),
      fin_(fin) {
  // Zero is refused before the general station check, so station 0 always reports this message.
  if (estacion_ == 0) MDT_ERROR_DOMINIO("La estacion no puede ser cero.");
  ComprobarEstacion(estacion_, __FILE__, __LINE__);
  // The time span is checked last, after both station checks have passed.
  if (inicio_ > fin_) MDT_ERROR_DOMINIO("Tiempo de inicio no puede ser despues que tiempo fin.");
}

void Corte::SetEstacion(int estacion) {
  // A refused station throws before the assignment and leaves the previous station unchanged.
  if (estacion == 0) MDT_ERROR_DOMINIO("La estacion no puede ser cero.");
  ComprobarEstacion(estacion, __FILE__, __LINE__);
  estacion_ = estacion;
}

// The pointer comes from a shared pointer that is locked only for the call, so it does not keep
// the axis alive.
Eje* Corte::GetEje() const { return eje_.lock().get(); }

void Corte::EscribirFila(std::ostream& salida) const {
  salida.setf(std::ios::fixed | std::ios::showpoint);
  const LocaleClasico clasico(salida);
  const auto eje = eje_.lock();
  // The row is |axis code|station. A vanished axis leaves the code field empty, and the station is
  // written as an integer.
  salida << '|' << (eje ? eje->GetCodigo() : std::string()) << '|' << estacion_;
}

// Two cuts at the same station each count as greater or equal to the other.
bool MayorOIgualEstacion(const Corte& a, const Corte& b) { return a.GetEstacion() >= b.GetEstacion(); }
bool MayorOIgualEstacion(std::shared_ptr<Corte> a, std::shared_ptr<Corte> b) {
  return MayorOIgualEstacion(*a, *b);
}
// Cuts are ordered by plain string comparison of their codes.
bool MenorCodigo(const Corte& a, const Corte& b) { return a.GetCodigo() < b.GetCodigo(); }
bool MenorCodigo(std::shared_ptr<Corte> a, std::shared_ptr<Corte> b) { return MenorCodigo(*a, *b); }

}  // namespace mdt

Coordenada::Coordenada(int estacion, double x, double y, float valor1, float valor2)
    : estacion_(estacion), x_(x), y_(y), valor1_(valor1), valor2_(valor2) {
  // Only the constructor rejects a negative station; SetEstacion assigns any value.
  if (estacion_ < 0) MDT_ERROR_DOMINIO("La estacion no puede ser menor que 0.");
}

bool operator<(const Coordenada& a, const Coordenada& b) { return a.GetEstacion() < b.GetEstacion(); }
// Equality follows from the order, so coordinates at station 10 with different x, y or values
// still compare equal.
bool operator==(const Coordenada& a, const Coordenada& b) { return !(a < b) && !(b < a); }
bool CoordenadaMenor(std::shared_ptr<Coordenada> a, std::shared_ptr<Coordenada> b) { return *a < *b; }
bool CoordenadaIgual(std::shared_ptr<Coordenada> a, std::shared_ptr<Coordenada> b) { return *a == *b; }
