// The axis block of the text model file's axes section, written from the axis's locations and
// profile stretches so that the plain-record reader reads every row back.
#include <cstddef>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "mdt/eje.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/tarea.h"
#include "mdt/texto_mdt.h"
#include "mdt/textos_movimiento.h"
#include "mdt/ubicacion.h"

namespace mdt {

namespace {

using Ubicaciones = std::vector<const Ubicacion*>;

// A stretch's start station truncated to an int; 0 when no int holds it.
int EstacionClave(const PerfilesDesmonte& tramo) {
  const double estacion = tramo.GetEstacionInicial();
  if (!(estacion > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
        estacion < static_cast<double>(std::numeric_limits<int>::max()) + 1.0))
    return 0;
  return static_cast<int>(estacion);
}

// A task with haulage writes its material row, which the reader takes as a layer row; every other
// task writes a row of six fields that would shift the fields after it.
bool EscribeFilaCapa(const Ubicacion& ubicacion) {
  return std::dynamic_pointer_cast<TareaConAcarreos>(ubicacion.GetTarea().lock()) != nullptr;
}

bool EsFilaTerraplen(const Ubicacion& ubicacion) {
  return ubicacion.TareaNoEsExplanada() && ubicacion.GetCantidadInicial() > 0.5;
}

// The locations of a cut stretch: the ring of the axis's locations with one end position after the
// last, walked `visitas` positions from `inicio` (the end position is index size()).
class Anillo {
 public:
  Anillo(const Ubicaciones& ubicaciones, std::size_t inicio, std::size_t visitas)
      : ubicaciones_(ubicaciones), inicio_(inicio), visitas_(visitas) {}

  // Calls `visitar` with each visited location, null at the end position.
  template <typename Visita>
  void Recorrer(Visita visitar) const {
    const std::size_t posiciones = ubicaciones_.size() + 1;
    for (std::size_t paso = 0, i = inicio_; paso < visitas_; ++paso, i = (i + 1) % posiciones) {
      visitar(i < ubicaciones_.size() ? ubicaciones_[i] : nullptr);
    }
  }

 private:
  const Ubicaciones& ubicaciones_;
  std::size_t inicio_;
  std::size_t visitas_;
};

void EscribirDesmonte(std::ostream& salida, const PerfilesDesmonte& tramo, const Ubicaciones& ubicaciones,
                      Proyecto& proyecto) {
  const int clave = EstacionClave(tramo);
  std::size_t enClave = 0;
  std::size_t inicio = ubicaciones.size();
  for (std::size_t i = 0; i < ubicaciones.size(); ++i) {
    if (ubicaciones[i]->GetEstacionInicial() != clave) continue;
    ++enClave;
    if (inicio == ubicaciones.size() && ubicaciones[i]->TareaEsDesmonte()) inicio = i;
  }
  if (enClave == 0) return;
  const Anillo anillo(ubicaciones, inicio, enClave);
  const double volumen = tramo.SumarVolumen();
  const Ubicacion* primera = inicio < ubicaciones.size() ? ubicaciones[inicio] : nullptr;
  double actual = 0.0;
  std::string nombre;
  if (primera) {
    anillo.Recorrer([&](const Ubicacion* ubicacion) {
      if (!ubicacion || !(volumen > actual)) return;
      if (const auto tarea = ubicacion->GetTarea().lock()) actual += tarea->GetCantidadActual();
    });
    nombre = SustituirEjeDeFilaPorTipo(primera->GetNombre(), proyecto);
  }
  // A cut task's row is never a borrow pit's, so the row carries no borrow-pit data.
  salida << '|' << (primera && primera->TareaEsPrestamo() ? 1 : 0) << '|' << RealMT{volumen} << '|'
         << RealMT{actual} << '|' << nombre << '|' << RealMT{tramo.GetEstacionMedia()} << '|' << std::endl;
  std::size_t filas = 0;
  anillo.Recorrer([&](const Ubicacion* ubicacion) {
    if (!ubicacion || EscribeFilaCapa(*ubicacion)) ++filas;
  });
  salida << "*****Capas" << '|' << filas;
  anillo.Recorrer([&](const Ubicacion* ubicacion) {
    if (!ubicacion) {
      salida << '|' << "Tierra" << '|' << 0.0 << '\n';
    } else if (EscribeFilaCapa(*ubicacion)) {
      ubicacion->EscribirFilaTarea(salida, proyecto);
    }
  });
}

}  // namespace

void Eje::EscribirTramos(std::ostream& salida, int indice, Proyecto& proyecto) const {
  salida.setf(std::ios::fixed | std::ios::showpoint);
  const LocaleClasico clasico(salida);
  Ubicaciones ubicaciones;
  for (const auto& ubicacion : GetUbicaciones()) {
    if (ubicacion) ubicaciones.push_back(ubicacion.get());
  }

  salida << GetCabeceraTexto(indice) << '|' << "Ejes" << '|' << GetCodigo();
  for (int i = 0; i < 6; ++i) salida << '|' << 0.0;
  salida << '|' << RealMT{SumarMaterialDesmonte("DesmonteTransito")} << '|'
         << RealMT{SumarMaterialDesmonte("DesmonteTierra")} << '|'
         << RealMT{SumarMaterialDesmonte("tierra vegetal")} << '|' << RealMT{TotalTerraplen()} << '|' << '\n';
  salida << "***TRAMOS" << '|' << 1 << '|' << GetCodigo() << '|' << '\n';
  salida << "***VOLINFOS|" << '\n';

  std::size_t terraplenes = 0;
  for (const Ubicacion* ubicacion : ubicaciones) {
    if (EsFilaTerraplen(*ubicacion)) ++terraplenes;
  }
  salida << "****TERRAPLENES" << '|' << terraplenes;
  for (const Ubicacion* ubicacion : ubicaciones) {
    if (EsFilaTerraplen(*ubicacion)) ubicacion->EscribirFilaTarea(salida, proyecto);
  }
  salida << '|' << '\n';

  std::size_t desmontes = 0;
  for (const PerfilesDesmonte& tramo : perfilesDesmonte_) {
    const int clave = EstacionClave(tramo);
    for (const Ubicacion* ubicacion : ubicaciones) {
      if (ubicacion->GetEstacionInicial() == clave) {
        ++desmontes;
        break;
      }
    }
  }
  salida << "****DESMONTES" << '|' << desmontes;
  for (const PerfilesDesmonte& tramo : perfilesDesmonte_)
    EscribirDesmonte(salida, tramo, ubicaciones, proyecto);
  salida << '|' << '\n';
}

}  // namespace mdt
