// Proceso: the breakdown of the process price over a list of categories by element kind, with the
// percentage lines' shares, the indirect costs and the adjustments to the price; the
// four-category variant; the breakdown total.
#include <array>

#include "bank/acceso_banco.h"
#include "bank/categorias_desglose.h"
#include "bank/consumo.h"
#include "bank/decimales_conceptos.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/transporte.h"
#include "bank/unidad_de_obra.h"
#include "core/redondeo.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"

namespace {

// Breaks a process price into a list of categories. Slots 0 to 4 hold the element kinds and slot 5
// the indirect costs. The percentage remainders go to slot 6 when indirect costs are kept apart,
// or to slot 5 otherwise. Desglosar routes each line by what it carries, spreads the percentage
// remainders over the kinds, can scale every slot to the current price, and then shares the gap to
// the unrounded price over the kinds. DesglosarTresTipos fills four slots by its own mapping and
// makes no adjustment.
constexpr int kPosicionCostesIndirectos = 5;
constexpr int kCategoriasTipo = 5;  // positions 0 to 4: the element kinds
constexpr int kTipoSubcontratas = 15;
// The kinds whose shares a percentage line gives, in this order.
constexpr std::array<int, 5> kTiposReparto = {1, 3, 2, 4, kTipoSubcontratas};
const char* const kMensajeAuxiliarSinDescomposicion = "Datos erroneos: Auxiliar sin descomposicion.";

int PosicionPorcentajes(bool conCostesIndirectos) { return conCostesIndirectos ? 6 : 5; }

Dinero SumaCategorias(ConceptoAsociadoIndirectLSet& categorias, int hasta, uint8_t decimales) {
  Dinero total(0.0, decimales);
  for (int k = 0; k < hasta; ++k) total.Sumar(ImporteCategoria(categorias, k));
  return total;
}

// Adds `diferencia` × amount / total to the amount of the category at the position.
void Repartir(ConceptoAsociadoIndirectLSet& categorias, int posicion, const Dinero& diferencia,
              double total) {
  ConceptoAsociado* categoria = CategoriaEn(categorias, posicion);
  if (!categoria) return;
  Dinero importe = categoria->Importe();
  // The share keeps the decimals of `diferencia`; a missing category is skipped.
  importe.Sumar(Dinero(diferencia.Valor() * (importe.Valor() / total), diferencia.Decimales()));
  categoria->AsignarImporte(importe);
  categoria->Forget();
}

int ElementoTipo(Consumo& linea) {
  ::Elemento* elemento = linea.Elemento();
  // A line without an element reads as kind 0, which no slot takes.
  if (!elemento) return 0;
  const int tipo = elemento->Tipo();
  elemento->Forget();
  return tipo;
}

// Calls `hacer` with each line of the process still in the database, held meanwhile; an entry whose
// line is gone is passed over, any other failed read raises.
template <class F>
void ParaCadaLinea(Proceso& proceso, F&& hacer) {
  ConsumoOnDemandLSet& lineas = proceso.Consumos();
  for (int k = 0; k < lineas.GetNum(); ++k) {
    Consumo* linea = nullptr;
    const int estado = lineas.Get(linea, k);
    if (estado == pt::kNoSuchObject || !linea) continue;
    proceso.Comprobar(estado);
    Retenido<Consumo> soltar(linea);
    hacer(linea);
  }
}

}  // namespace

// Without `orden`, kinds 1, 2, 3 and 4 go to slots 0, 1, 2 and 3; with it they go to 3, 1, 0 and
// 2. Kind 15 always goes to 4, and any other kind gives -1.
int Proceso::PosicionTipo(int tipo, bool orden) {
  switch (tipo) {
    case 1:
      return orden ? 3 : 0;
    case 2:
      return 1;
    case 3:
      return orden ? 0 : 2;
    case 4:
      return orden ? 2 : 3;
    case kTipoSubcontratas:
      return 4;
    default:
      return -1;
  }
}

void Proceso::AsignarImporteDesglosado(const Dinero& importe) {
  // The total takes the bank's amount decimals (2 without a bank), then the given value.
  totalDesglose_.PonerDecimales(DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2));
  totalDesglose_.PonerValor(importe.Valor());
}

void Proceso::Desglosar(ConceptoAsociadoIndirectLSet& categorias, double factor, bool ajustar,
                        bool conCostesIndirectos, bool orden) {
  ParaCadaLinea(*this, [&](Consumo* linea) {
    if (linea->TieneElemento()) {
      DesglosarElemento(categorias, factor, linea, orden);
    } else if (linea->TieneUnidadDeObra()) {
      DesglosarUnidadAuxiliar(categorias, linea, orden);
    } else if (linea->TienePorcentaje()) {
      DesglosarPorcentaje(categorias, factor, linea, conCostesIndirectos, orden);
    }
  });
  RepartirRestoPorcentajes(categorias, conCostesIndirectos);
  // When set, every slot is first scaled to the current price; AjustarDesglose then works against
  // the unrounded price.
  if (ajustar) AjustarDesgloseAlPrecio(categorias);
  AjustarDesglose(categorias, conCostesIndirectos);
}

void Proceso::DesglosarElemento(ConceptoAsociadoIndirectLSet& categorias, double factor, Consumo* linea,
                                bool orden) {
  const int posicion = PosicionTipo(ElementoTipo(*linea), orden);
  // Kinds without a slot, and slots past the end of the list, are ignored.
  if (posicion < 0 || posicion >= categorias.GetNum()) return;
  Dinero importe = linea->PrecioElemento(cantidad_);
  importe.Multiplicar(factor);
  SumarACategoria(categorias, posicion, importe, this);
}

void Proceso::DesglosarUnidadAuxiliar(ConceptoAsociadoIndirectLSet& categorias, Consumo* linea, bool orden) {
  ::UnidadDeObra* unidad = linea->UnidadDeObra();
  if (!unidad) return;
  Retenido<::UnidadDeObra> soltar(unidad);
  if (unidad->SinDescomposicion())
    throw error_datos(kMensajeAuxiliarSinDescomposicion, kErrorAuxiliarSinDescomposicion);
  // A quantity of 0 leaves the yield undivided, as the flattening does.
  const double rendimiento = cantidad_ != 0.0 ? linea->Rendimiento() / cantidad_ : linea->Rendimiento();
  const uint8_t dr = DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDR, 4);
  // Rounded to the bank's yield decimals (4 without a bank), then narrowed to float precision.
  const double factor = static_cast<float>(RedondearDecimales(rendimiento, dr));
  // The auxiliary unit is broken down into the same categories, scaled by that yield rather than
  // by `factor`.
  unidad->CalcularConceptosAsociados(categorias, factor, true, false, orden);
}

void Proceso::DesglosarPorcentaje(ConceptoAsociadoIndirectLSet& categorias, double factor, Consumo* linea,
                                  bool conCostesIndirectos, bool orden) {
  if (!linea->TienePorcentaje() || linea->Excluido()) return;
  const uint8_t di = DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2);
  // Starts at slot 5, which without indirect costs is also the percentage slot.
  int destino = kPosicionCostesIndirectos;
  Dinero q(0.0, di);
  if (conCostesIndirectos) {
    // A non-CI percentage gives its per-kind shares and sends its remainder to slot 6; the CI
    // percentage puts its whole price in slot 5.
    if (!linea->EsPorcentajeCI()) {
      destino = PosicionPorcentajes(true);
      q = RepartirPorcentaje(linea, categorias, orden);
    } else {
      q = linea->PrecioElemento(cantidad_);
    }
  } else if (ImporteAuxiliares().Igual(Dinero(0.0, 2))) {
    q = RepartirPorcentaje(linea, categorias, orden);
  }
  if (q.Igual(Dinero(0.0, di)) || destino >= categorias.GetNum()) return;
  // Only the remainder is scaled by factor; the per-kind shares were added as computed.
  q.Multiplicar(factor);
  SumarACategoria(categorias, destino, q, this);
}

Dinero Proceso::RepartirPorcentaje(Consumo* linea, ConceptoAsociadoIndirectLSet& categorias, bool orden) {
  Dinero resto(0.0, DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2));
  // The remainder starts as the line's whole price, and each kind's share is subtracted in
  // kTiposReparto order.
  resto.Asignar(linea->PrecioElemento(cantidad_));
  for (int tipo : kTiposReparto) RepartirPorcentajePorTipo(tipo, linea, categorias, resto, orden);
  return resto;
}

void Proceso::RepartirPorcentajePorTipo(int tipo, Consumo* linea, ConceptoAsociadoIndirectLSet& categorias,
                                        Dinero& resto, bool orden) {
  // The share for one kind, taken at the price position before the current one.
  const Dinero parte = linea->ImportePorcentajeProceso(ObtenerPrecioActual(GetBase()) - 1, cantidad_, tipo);
  const int posicion = PosicionTipo(tipo, orden);
  // A zero share, or a kind with no slot in the list, is neither added nor subtracted.
  if (parte.Valor() == 0.0 || posicion < 0 || posicion >= categorias.GetNum()) return;
  SumarACategoria(categorias, posicion, parte, nullptr);
  resto.Restar(parte);
}

void Proceso::RepartirRestoPorcentajes(ConceptoAsociadoIndirectLSet& categorias, bool conCostesIndirectos) {
  const uint8_t di = DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2);
  const Dinero total = SumaCategorias(categorias, kCategoriasTipo, di);
  if (total.Valor() <= 0.0) return;
  const Dinero q = ImporteCategoria(categorias, PosicionPorcentajes(conCostesIndirectos));
  if (q.Valor() == 0.0) return;
  // The remainder is added to the kinds by weight without clearing its own slot: kinds 60 and 40
  // with 5 become 63 and 42.
  for (int k = 0; k < kCategoriasTipo; ++k) Repartir(categorias, k, q, total.Valor());
}

void Proceso::AjustarDesgloseAlPrecio(ConceptoAsociadoIndirectLSet& categorias) {
  const uint8_t di = DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2);
  const Dinero total = SumaCategorias(categorias, categorias.GetNum(), di);
  if (total.Valor() <= 0.0) return;
  Dinero diferencia(0.0, di);
  diferencia.Asignar(PrecioActual());
  diferencia.Restar(total);
  if (diferencia.Valor() == 0.0) return;
  // Each slot takes the gap in proportion to its own amount.
  for (int k = 0; k < categorias.GetNum(); ++k) Repartir(categorias, k, diferencia, total.Valor());
}

void Proceso::AjustarDesglose(ConceptoAsociadoIndirectLSet& categorias, bool conCostesIndirectos) {
  const uint8_t di = DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2);
  // Kinds only, plus slot 5 when indirect costs are kept apart.
  Dinero total = SumaCategorias(categorias, kCategoriasTipo + (conCostesIndirectos ? 1 : 0), di);
  const Dinero c =
      conCostesIndirectos ? ImporteCategoria(categorias, kPosicionCostesIndirectos) : Dinero(0.0, di);
  Dinero precio(0.0, di);
  if (cantidad_ != 0.0) precio.Asignar(PrecioActualSinRedondear());
  if (cantidad_ == 0.0 || total.Valor() == precio.Valor()) return;
  Dinero diferencia = precio;
  diferencia.Restar(total);
  // The gap includes the indirect costs, but only the kinds share it. Kinds 50 and 40, CI 10 and
  // price 104 give a gap of 4 shared over 90, about 2.22 and 1.78; slot 5 stays 10.
  if (conCostesIndirectos) total.Restar(c);
  if (total.Valor() == 0.0) {
    // Nothing to share in proportion: the whole difference goes to the first category.
    SumarACategoria(categorias, 0, diferencia, nullptr);
    return;
  }
  for (int k = 0; k < kCategoriasTipo; ++k) Repartir(categorias, k, diferencia, total.Valor());
}

// --- the four-category variant ---

void Proceso::DesglosarTresTipos(ConceptoAsociadoIndirectLSet& categorias, double factor, int /*argumento*/,
                                 bool /*conCostesIndirectos*/) {
  ParaCadaLinea(*this, [&](Consumo* linea) {
    if (linea->TieneElemento()) {
      ::Elemento* elemento = linea->Elemento();
      // Read before the element is released. A null element is not a transport, so it falls to the
      // kind mapping, where kind 0 is ignored.
      const bool transporte = dynamic_cast<Transporte*>(elemento) != nullptr;
      if (elemento) elemento->Forget();
      if (transporte) {
        DesglosarElementoCategoria3(categorias, factor, linea);
      } else {
        DesglosarElementoTresTipos(categorias, factor, linea);
      }
    } else if (linea->TieneUnidadDeObra()) {
      DesglosarUnidadCategoria2(categorias, linea);
    } else if (linea->TienePorcentaje() && !linea->Excluido()) {
      DesglosarPorcentajeTresTipos(categorias, factor, linea);
    }
  });
}

void Proceso::DesglosarElementoTresTipos(ConceptoAsociadoIndirectLSet& categorias, double factor,
                                         Consumo* linea) {
  int posicion = -1;
  // Kinds 3, 1 and 2 go to slots 0, 1 and 2; other kinds are ignored.
  switch (ElementoTipo(*linea)) {
    case 3:
      posicion = 0;
      break;
    case 1:
      posicion = 1;
      break;
    case 2:
      posicion = 2;
      break;
    default:
      return;
  }
  Dinero importe = linea->PrecioElemento(cantidad_);
  importe.Multiplicar(factor);
  SumarACategoria(categorias, posicion, importe, this);
}

void Proceso::DesglosarPorcentajeTresTipos(ConceptoAsociadoIndirectLSet& categorias, double factor,
                                           Consumo* linea) {
  ::Porcentaje* porcentaje = linea->Porcentaje();
  if (!porcentaje) return;
  const int tipo = porcentaje->Tipo();
  porcentaje->Forget();
  // The percentage's own kind picks the slot, with the same mapping as elements.
  const int posicion = tipo == 3 ? 0 : tipo == 1 ? 1 : tipo == 2 ? 2 : -1;
  if (posicion < 0) return;
  Dinero importe = linea->PrecioElemento(cantidad_);
  importe.Multiplicar(factor);
  if (importe.Valor() == 0.0) return;
  SumarACategoria(categorias, posicion, importe, this);
}

void Proceso::DesglosarElementoCategoria3(ConceptoAsociadoIndirectLSet& categorias, double factor,
                                          Consumo* linea) {
  Dinero importe = linea->PrecioElemento(cantidad_);
  importe.Multiplicar(factor);
  // Transport elements all go to slot 3, whatever their kind.
  SumarACategoria(categorias, 3, importe, this);
}

void Proceso::DesglosarUnidadCategoria2(ConceptoAsociadoIndirectLSet& categorias, Consumo* linea) {
  // An auxiliary unit's line adds its whole price to slot 2, with no factor applied.
  SumarACategoria(categorias, 2, linea->PrecioElemento(cantidad_), this);
}
