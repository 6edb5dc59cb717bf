// Medicion: the walk of the lines, totals summed exactly, the base of percentage and subtotal
// lines, the next line, and the lines added since the previous certification.
#include "core/redondeo.h"
#include "core/suma_exacta.h"
#include "persistence/retenido.h"
#include "works/medicion.h"
#include "works/medicion_recorrido.h"

namespace {

// Installs the walk on the measurement for as long as it lives.
class RecorridoInstalado {
 public:
  // The measurement's walk pointer is installed on construction. The previous value is put back
  // when this object is destroyed, including during unwinding, so a nested walk restores the outer
  // one.
  RecorridoInstalado(Medicion::Recorrido*& destino, Medicion::Recorrido& recorrido)
      : destino_(destino), anterior_(destino) {
    destino_ = &recorrido;
  }
  ~RecorridoInstalado() { destino_ = anterior_; }
  // Copying is forbidden, so the pointer is restored exactly once.
  RecorridoInstalado(const RecorridoInstalado&) = delete;
  RecorridoInstalado& operator=(const RecorridoInstalado&) = delete;

 private:
  Medicion::Recorrido*& destino_;
  Medicion::Recorrido* anterior_;
};

// The flag tests of LineaMedicion on a kept flag word.
using L = LineaMedicion;
// Each test answers true when either of the flags it names is set in the kept flag word.
bool EsLineaPorcentaje(int32_t b) { return (b & (L::kPorcentaje | L::kPorcentajeAntiguo)) != 0; }
bool EnBasePorcentaje(int32_t b) { return (b & (L::kEnBasePorcentaje | L::kEnBasePorcentajeAntigua)) != 0; }
bool Subtotal(int32_t b) { return (b & (L::kSubtotal | L::kSubtotalAntiguo)) != 0; }
bool EnSubtotal(int32_t b) { return (b & L::kEnSubtotal) != 0; }
bool Excluida(int32_t b) { return (b & L::kMascaraExcluida) != 0; }
bool Simple(int32_t b) { return (b & L::kMascaraNoSimple) == 0; }

// Walks the run above a percentage or subtotal line from the nearest line upward; `leer(i, b, p)`
// answers false for a position to pass over (a deleted line) and otherwise the line's flags and
// partial.
template <class Leer>
double SumarTramo(bool porcentaje, int desde, uint8_t decimales, Leer leer) {
  // The run is summed exactly at the given decimals.
  SumaExacta suma(decimales);
  for (int i = desde; i >= 0; --i) {
    int32_t b = 0;
    double parcial = 0.0;
    if (!leer(i, b, parcial)) continue;
    if (porcentaje) {
      // A percentage stops at the first line that is itself a percentage or is outside the
      // percentage base. Only simple, non-excluded lines add, but other lines are walked past. For
      // example, above [base 10, base 5, percentage] the sum is 5 + 10 = 15.
      if (EsLineaPorcentaje(b) || !EnBasePorcentaje(b)) break;
      if (Simple(b) && !Excluida(b)) suma.Anadir(parcial);
    } else {
      // A subtotal stops at a subtotal line, at a line outside the subtotal, or at an excluded
      // line. Every line before that stop adds.
      if (Subtotal(b) || !EnSubtotal(b) || Excluida(b)) break;
      suma.Anadir(parcial);
    }
  }
  return suma.Total();
}

}  // namespace

// Only this path lets each line calculate and keep its partial with CalcularParcial.
double Medicion::CalcularTotal() { return SumarLineas(true); }

double Medicion::CalcularTotalSinGuardar() { return SumarLineas(false); }

double Medicion::CalcularTotalSinGuardar(int desde, std::span<LineaMedicion* const> lineas) {
  return SumarLineas(false, desde, lineas);
}

double Medicion::CalcularTotalSinGuardar(int desde, std::span<LineaMedicion* const> lineas,
                                         uint8_t decimales) {
  return SumarLineas(false, desde, lineas, decimales);
}

double Medicion::SumarLineas(bool guardar, int desde, std::span<LineaMedicion* const> dadas, int leidos) {
  // A negative leidos means the measurement's own decimals are used.
  const uint8_t decimales = leidos >= 0 ? static_cast<uint8_t>(leidos) : ObtenerDecimales();
  Recorrido recorrido;
  // While the loop runs, lines that call BaseSubtotal or LineaSiguiente find this walk through
  // recorrido_.
  RecorridoInstalado instalado(recorrido_, recorrido);
  const int numero = lineas_.GetNum();
  // The given lines are used only when they cover exactly the positions from desde to the last.
  // For example, with 5 lines and desde 3, exactly 2 lines must be given; otherwise every line is
  // read from the list.
  if (dadas.empty() || desde < 0 || static_cast<size_t>(numero - desde) != dadas.size()) {
    desde = numero;
    dadas = {};
  }
  // There is one entry per position, deleted lines included, so anteriores[i] always describes
  // position i.
  recorrido.anteriores.reserve(static_cast<size_t>(numero));
  SumaExacta suma(decimales);
  // The settings' decimals of the database of the last line asked (its lines share one).
  bool decimalesLeidos = false;
  PtBase* baseDecimales = nullptr;
  LineaMedicion::DecimalesLinea decimalesLinea;
  for (int i = 0; i < numero; ++i) {
    Retenido<LineaMedicion> leida;
    LineaMedicion* linea = nullptr;
    if (i >= desde) {
      linea = dadas[static_cast<size_t>(i - desde)];
    } else {
      const int estado = lineas_.Get(leida.Recibir(), i, 0);
      if (estado == pt::kNoSuchObject) {
        recorrido.anteriores.emplace_back();
        continue;
      }
      Comprobar(estado);
      linea = leida.get();
    }
    recorrido.linea = linea;
    recorrido.posicion = i;
    double parcial = 0.0;
    if (guardar) {
      linea->CalcularParcial(parcial);
    } else if (linea->ReferenciaMedicion().Refers(this)) {
      // The line's decimals are asked again only when the line's database changes.
      if (!decimalesLeidos || linea->GetBase() != baseDecimales) {
        decimalesLeidos = true;
        baseDecimales = linea->GetBase();
        decimalesLinea = linea->DecimalesDeLinea();
      }
      // A line that refers to this measurement is calculated against it. Any other line uses its
      // own unsaved calculation.
      linea->CalcularParcialEn(*this, decimalesLinea, parcial);
    } else {
      linea->CalcularParcialSinGuardar(parcial);
    }
    // The partial is read back after the calculation. Excluded lines are still recorded for later
    // lines but are not added.
    if (!linea->ExcluidaDelTotal()) suma.Anadir(linea->Parcial());
    recorrido.anteriores.push_back({true, linea->Banderas(), linea->Parcial()});
  }
  // The list is left on its last line, as looking every line up leaves it.
  if (!dadas.empty()) Comprobar(lineas_.Seek(numero - 1, 0));
  // total_ is set, rounded to the decimals, in every mode. Storing the measurement is left to the
  // caller.
  total_ = RedondearDecimales(suma.Total(), decimales);
  return total_;
}

double Medicion::BaseSubtotal(LineaMedicion* linea) {
  if (!linea) return 0.0;
  return BaseSubtotal(linea, linea->DecimalesDSP());
}

double Medicion::BaseSubtotal(LineaMedicion* linea, uint8_t decimalesDSP) {
  if (!linea) return 0.0;
  Recorrido* recorrido = recorrido_;
  // The walk's data is used only for the line currently being calculated. Any other line is looked
  // up in the list.
  if (!recorrido || recorrido->linea != linea) return BaseSubtotalEnLista(*linea, decimalesDSP);
  return SumarTramo(linea->EsPorcentaje(), recorrido->posicion - 1, decimalesDSP,
                    [&](int i, int32_t& b, double& parcial) {
                      const Recorrido::Anterior& a = recorrido->anteriores[static_cast<size_t>(i)];
                      b = a.banderas;
                      parcial = a.parcial;
                      return a.presente;
                    });
}

double Medicion::BaseSubtotalEnLista(LineaMedicion& linea, uint8_t decimalesDSP) {
  // A line this measurement does not list has a base of 0.
  if (lineas_.Find(&linea) != 0) return 0.0;
  const int posicion = lineas_.GetCurrentPosition();
  return SumarTramo(linea.EsPorcentaje(), posicion - 1, decimalesDSP,
                    [&](int i, int32_t& b, double& parcial) {
                      Retenido<LineaMedicion> otra;
                      const int estado = lineas_.Get(otra.Recibir(), i, 0);
                      if (estado == pt::kNoSuchObject) return false;
                      Comprobar(estado);
                      b = otra->Banderas();
                      parcial = otra->Parcial();
                      return true;
                    });
}

LineaMedicion* Medicion::LineaSiguiente(LineaMedicion* linea) {
  int posicion = -1;
  // During the walk the position comes from the walk itself, without searching the list.
  if (recorrido_ && recorrido_->linea == linea) {
    posicion = recorrido_->posicion;
  } else {
    if (!linea || lineas_.Find(linea) != 0) return nullptr;
    posicion = lineas_.GetCurrentPosition();
  }
  // The last line, or a position past the end, has no next line.
  if (posicion + 1 >= lineas_.GetNum()) return nullptr;
  LineaMedicion* siguiente = nullptr;
  const int estado = lineas_.Get(siguiente, posicion + 1, 0);
  if (estado == pt::kNoSuchObject) return nullptr;
  Comprobar(estado);
  return siguiente;
}

int Medicion::PrimeraLineaNueva(int cual) {
  Retenido<::Partida> partida(Partida());
  if (!partida) return 0;
  ::Partida* anterior = partida->PartidaCertificacionAnterior();  // held by the item
  if (!anterior) return 0;
  // cual 1 chooses the first certification list; any other value chooses the second.
  const int p = cual == 1 ? partida->PosicionEnCertificacion1(this) : partida->PosicionEnCertificacion2(this);
  if (p < 0) return 0;
  // Lines from the count the previous certification had onward are new. For example, a count of 4
  // makes position 4 the first new line; a negative count counts as 0.
  const int n = cual == 1 ? anterior->NumeroLineasCertificacion1(p) : anterior->NumeroLineasCertificacion2(p);
  return n < 0 ? 0 : n;
}

void Medicion::SeleccionarDesde(PtObjectSet& conjunto, int desde) {
  for (int i = desde; i < lineas_.GetNum(); ++i) {
    Retenido<LineaMedicion> linea;
    const int estado = lineas_.Get(linea.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    // Lines for which Bandera8000Activa answers true are left out of the set.
    if (!linea->Bandera8000Activa()) Comprobar(conjunto.Append(linea.get()));
  }
}

void Medicion::SeleccionarLineas(PtObjectSet& conjunto) { SeleccionarDesde(conjunto, 0); }

double Medicion::TotalLineasNuevas(int cual) {
  const uint8_t decimales = ObtenerDecimales();
  LineaMedicionIndirectLSet nuevas(GetBase());
  SeleccionarDesde(nuevas, PrimeraLineaNueva(cual));
  SumaExacta suma(decimales);
  for (int i = 0; i < nuevas.GetNum(); ++i) {
    Retenido<LineaMedicion> linea;
    Comprobar(nuevas.Get(linea.Recibir(), i, 0));
    // Each new line is recalculated before its partial is read.
    linea->Recalcular();
    if (!linea->ExcluidaDelTotal()) suma.Anadir(linea->Parcial());
  }
  return RedondearDecimales(suma.Total(), decimales);
}

void Medicion::IncluirLineasExcluidas() {
  for (int i = 0; i < lineas_.GetNum(); ++i) {
    Retenido<LineaMedicion> linea;
    const int estado = lineas_.Get(linea.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    // Excluded lines are brought back into the total, except subtotal lines, which keep their
    // flag.
    if (linea->ExcluidaDelTotal() && !linea->EsSubtotal()) {
      linea->DesactivarBandera4000();
      linea->Comprobar(linea->Store(0));
    }
  }
}
