// Proceso: the older breakdown, which accumulates the amounts of the flattened decomposition per
// the associated concept each line names and merges them into a unit's list.
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/consumo.h"
#include "bank/decimales_conceptos.h"
#include "bank/proceso.h"
#include "persistence/retenido.h"

namespace {

// Splits a process price into associated concepts. The flattened lines are gathered, and each
// line's amount is added to the concept it names. The "%CI" concept is then shared over the
// others, the concepts of this process absorb any gap to the price, and the result is merged by
// code into the caller's list. Shares are kept at six decimals. Concepts taken from a set are
// held, and ConceptosRetenidos releases them on every exit.
constexpr uint8_t kDecimalesReparto = 6;
const char* const kCodigoCostesIndirectos = "%CI";

// The concepts of the set, held by the caller, in order.
std::vector<ConceptoAsociado*> Conceptos(PtObjectSet& conjunto) {
  std::vector<ConceptoAsociado*> conceptos;
  for (int k = 0; k < conjunto.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k) < 0 || !objeto) continue;
    if (auto* concepto = dynamic_cast<ConceptoAsociado*>(objeto)) {
      conceptos.push_back(concepto);
    } else {
      // Objects of other classes are released at once; only the concepts returned stay held.
      objeto->Forget();
    }
  }
  return conceptos;
}

void Soltar(std::vector<ConceptoAsociado*>& conceptos) {
  for (ConceptoAsociado* concepto : conceptos) concepto->Forget();
  conceptos.clear();
}

// Gives back the holds of a list of concepts also when an operation raises.
struct ConceptosRetenidos {
  std::vector<ConceptoAsociado*> lista;
  ~ConceptosRetenidos() { Soltar(lista); }
};

}  // namespace

void Proceso::DesglosarEnConceptosAsociados(ConceptoAsociadoIndirectLSet& lista, double factor) {
  PtObjectSet lineas(GetBase());
  struct Liberar {
    PtObjectSet& l;
    // Releases the flattened lines on every exit, including the early return and a raise.
    ~Liberar() { LiberarConsumos(l); }
  } liberar{lineas};
  AnadirConsumos(ObtenerProcesoActual(GetBase()), lineas, factor, nullptr);
  PtObjectSet conjunto(GetBase());
  for (int k = 0; k < lineas.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (lineas.Get(objeto, k) < 0 || !objeto) continue;
    Retenido<PtObject> soltar(objeto);
    auto* linea = dynamic_cast<Consumo*>(objeto);
    if (!linea) continue;
    ::ConceptoAsociado* concepto = linea->ConceptoAsociado();
    // A single line without an associated concept empties the caller's list and abandons the whole
    // breakdown.
    if (!concepto) {
      Comprobar(lista.Clear());
      return;
    }
    Retenido<::ConceptoAsociado> soltarConcepto(concepto);
    AcumularConceptoAsociado(conjunto, concepto, linea, factor);
  }
  LiberarConsumos(lineas);
  RepartirCostesIndirectos(conjunto);
  AjustarConceptosPropios(conjunto);
  FusionarConceptosAsociados(conjunto, lista);
}

void Proceso::AcumularConceptoAsociado(PtObjectSet& conjunto, ::ConceptoAsociado* concepto, Consumo* linea,
                                       double factor) {
  const Dinero importe(linea->ImporteAcumulado().Valor(), linea->DecimalesImporte());
  // Find is nonzero when the concept is not yet in the set. Its first line records the earlier
  // amount for merging and sets the line's amount as given; later lines add amount × factor.
  if (conjunto.Find(concepto) != 0) {
    concepto->AsignarImporteAnterior(concepto->Importe());
    Comprobar(conjunto.Append(concepto));
    concepto->AsignarImporte(importe);
    return;
  }
  Dinero suma(importe.Valor() * factor, importe.Decimales());
  suma.Sumar(concepto->Importe());
  concepto->AsignarImporte(suma);
}

void Proceso::RepartirCostesIndirectos(PtObjectSet& conjunto) {
  ConceptosRetenidos c{Conceptos(conjunto)};
  int ci = -1;
  for (size_t k = 0; k < c.lista.size() && ci < 0; ++k)
    if (c.lista[k]->ObtenerCodigo() == kCodigoCostesIndirectos) ci = static_cast<int>(k);
  if (ci < 0) return;
  const Dinero r = c.lista[ci]->Importe();
  // The share base is the current price less the indirect costs; a price of 110 with "%CI" 10
  // gives 100.
  Dinero base(0.0, DecimalesPrecio());
  base.Asignar(PrecioActual());
  base.Restar(r);
  // The "%CI" concept leaves both the set and the held list, so it takes no share of itself.
  if (conjunto.Find(c.lista[ci]) == 0) Comprobar(conjunto.Delete());
  c.lista[ci]->Forget();
  c.lista.erase(c.lista.begin() + ci);
  if (c.lista.empty()) return;
  Dinero resto(r.Valor(), kDecimalesReparto);
  // Each concept but the last takes r × amount / base, and the last takes what remains, so the
  // shares add up to r. With r 10 and amounts 60 and 40, the first gets 6 (66) and the last 4
  // (44).
  for (size_t k = 0; k + 1 < c.lista.size(); ++k) {
    // A price without the indirect costs of 0 leaves every share to the last concept.
    if (base.Valor() == 0.0) break;
    ConceptoAsociado& concepto = *c.lista[k];
    const Dinero parte(r.Valor() * (concepto.Importe().Valor() / base.Valor()), kDecimalesReparto);
    Dinero importe(concepto.Importe().Valor(), kDecimalesReparto);
    importe.Sumar(parte);
    concepto.AsignarImporte(importe);
    resto.Restar(parte);
  }
  ConceptoAsociado& ultimo = *c.lista.back();
  Dinero importe(ultimo.Importe().Valor(), kDecimalesReparto);
  importe.Sumar(resto);
  ultimo.AsignarImporte(importe);
}

void Proceso::AjustarConceptosPropios(PtObjectSet& conjunto) {
  ConceptosRetenidos c{Conceptos(conjunto)};
  const uint8_t di = DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2);
  Dinero a(0.0, di);
  Dinero b(0.0, di);
  std::vector<ConceptoAsociado*> propios;
  for (ConceptoAsociado* concepto : c.lista) {
    a.Sumar(concepto->Importe());
    ::Proceso* proceso = concepto->Proceso();
    // Every concept counts in a, but only concepts whose process is this one count in b and take
    // the adjustment.
    if (proceso == this) {
      b.Sumar(concepto->Importe());
      propios.push_back(concepto);
    }
    if (proceso) proceso->Forget();
  }
  Dinero precio(0.0, di);
  if (cantidad_ != 0.0) precio.Asignar(PrecioActualSinRedondear());
  // Concepts that add up to 0 take no share.
  if (a.Valor() == precio.Valor() || b.Valor() == 0.0) return;
  // The gap is shared by own amount / b; price 100, total 98 and own amounts 20 and 30 give 0.8
  // and 1.2.
  const double diferencia = precio.Valor() - a.Valor();
  for (ConceptoAsociado* concepto : propios) {
    Dinero importe = concepto->Importe();
    importe.Sumar(Dinero(diferencia * (importe.Valor() / b.Valor()), di));
    concepto->AsignarImporte(importe);
  }
}

void Proceso::FusionarConceptosAsociados(PtObjectSet& conjunto, ConceptoAsociadoIndirectLSet& lista) {
  ConceptosRetenidos c{Conceptos(conjunto)};
  for (ConceptoAsociado* concepto : c.lista) concepto->AsignarProceso(this);
  for (ConceptoAsociado* concepto : c.lista) {
    const PtString codigo = concepto->ObtenerCodigo();
    ConceptoAsociado* igual = nullptr;
    // A list entry read is released unless its code matches; the match is released after merging.
    for (int k = 0; k < lista.GetNum() && !igual; ++k) {
      ConceptoAsociado* d = nullptr;
      if (lista.Get(d, k) < 0 || !d) continue;
      if (d->ObtenerCodigo() == codigo) {
        igual = d;
      } else {
        d->Forget();
      }
    }
    if (!igual) {
      Comprobar(lista.Append(concepto));
      continue;
    }
    // The merged amount is the concept's earlier amount plus its new one; the earlier amount is
    // then reset to zero, keeping its decimals.
    Dinero importe = concepto->ImporteAnterior();
    importe.Sumar(concepto->Importe());
    igual->AsignarImporte(importe);
    Dinero cero = concepto->ImporteAnterior();
    cero.PonerValor(0.0);
    concepto->AsignarImporteAnterior(cero);
    igual->Forget();
  }
}
