// UnidadDeObra: the breakdown of the unit's price into categories (associated concepts), by element
// kind or in the four-category form, and the breakdown by the concepts its lines name.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/camino_unidades.h"
#include "bank/categorias_desglose.h"
#include "bank/conversion_moneda.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/catalogo_recurso.h"
#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"

namespace {

// The resource catalogue from which every category summary and the without-decomposition text are
// read.
const char* const kCatalogo = "CONCEPTOS_ASOCIADOS";
const char* const kSinDescomposicion = "SD";
// Appended by ConCostesIndirectos to a list of kinds when indirect costs are included.
const char* const kCostesIndirectos = "CI";

// The units whose breakdown is under way, outermost first.
CaminoUnidades& CaminoDesglose() {
  // A function-local static, so one path is shared by every breakdown and is built on first use.
  static CaminoUnidades camino;
  return camino;
}

// A working list destroyed however the breakdown ends.
struct ListaTemporal {
  ConceptoAsociadoIndirectLSet lista;
  explicit ListaTemporal(PtBase* base) : lista(base) {}
  ~ListaTemporal() { DestruirCategorias(lista); }
};

// A new concept of the base with the code and summary, appended to the list.
void AnadirCategoria(ConceptoAsociadoIndirectLSet& lista, PtBase* base, const std::string& codigo,
                     const std::string& resumen) {
  // The Retenido releases this function's hold once the concept has been appended; from then on
  // the list keeps it.
  auto* concepto = NuevoEnBaseComprobado<ConceptoAsociado>(ComprobarEstadoBase, base);
  Retenido<ConceptoAsociado> soltar(concepto);
  concepto->AsignarCodigo(PtString(codigo.c_str()));
  concepto->AsignarResumen(PtString(resumen.c_str()));
  ComprobarEstadoBase(lista.Append(concepto));
}

// The form of a breakdown: the categories of the caller's list, those of the working list, how
// many are carried over, and the process's step.
struct Forma {
  // Codes created in the caller's list, and only when that list is empty.
  std::vector<std::string> categorias;
  // Codes created in the working list, each with an empty summary, before the process fills it.
  std::vector<std::string> temporales;
  // How many leading positions have their amounts carried into the caller's list and the total.
  int llevadas;
  // Fills the working list from the process; it is called once, with the working list as its
  // second argument.
  std::function<void(Proceso&, ConceptoAsociadoIndirectLSet&)> desglosar;
};

// Either spreads the process's decomposed price over the caller's categories and records the total
// on the process, or replaces the caller's list with a single undecomposed entry.
void Desglosar(UnidadDeObra& unidad, ConceptoAsociadoIndirectLSet& lista, double factor, const Forma& forma) {
  // Puts the unit on the shared path for as long as this call lasts and takes it off when the call
  // ends.
  const CaminoUnidades::Paso camino(CaminoDesglose(), unidad);
  PtBase* base = unidad.GetBase();
  const CatalogoRecurso catalogo(kCatalogo);
  // Categories are created only in an empty list. A list that already holds them accumulates new
  // amounts into the existing entries.
  if (lista.GetNum() == 0)
    for (const std::string& codigo : forma.categorias)
      AnadirCategoria(lista, base, codigo, catalogo.ObtenerTexto(codigo));

  Retenido<Proceso> proceso(unidad.ProcesoActual());
  if (proceso) {
    proceso->MarcarRecalculo();
    const Dinero precio = proceso->PrecioColumna(ObtenerPrecioActual(base) - 1, true);
    // Decomposition needs both at least one line and a price different from zero. Otherwise
    // control falls through to the single-entry form.
    if (proceso->Consumos().GetNum() > 0 && precio.Distinto(Dinero(0.0, 2))) {
      ListaTemporal temporal(base);
      for (const std::string& codigo : forma.temporales) AnadirCategoria(temporal.lista, base, codigo, "");
      forma.desglosar(*proceso, temporal.lista);
      const uint8_t dp = unidad.DecimalesDP();
      Dinero total(0.0, dp);
      for (int k = 0; k < forma.llevadas; ++k) {
        Dinero importe(0.0, dp);
        if (k < temporal.lista.GetNum())
          importe = Dinero(ImporteCategoria(temporal.lista, k).Valor() * factor, dp);
        // When no concept is found at this position the scaled amount still enters the total, but
        // it is stored in no category.
        if (ConceptoAsociado* categoria = CategoriaEn(lista, k)) {
          Retenido<ConceptoAsociado> soltar(categoria);
          importe.Sumar(categoria->Importe());
          categoria->AsignarImporte(importe);
          categoria->AsignarProceso(proceso.get());
        }
        // The total adds the accumulated category amounts, including what each category already
        // held.
        total.Sumar(importe);
      }
      DestruirCategorias(temporal.lista);
      // The total is stored on the process as its breakdown amount. The process is then stored,
      // and the return skips the single-entry form.
      proceso->AsignarImporteDesglosado(total);
      proceso->Comprobar(proceso->Store(3));
      return;
    }
  }

  // Without decomposition: one entry holding the stored price.
  ComprobarEstadoBase(lista.Clear());
  auto* sin = NuevoEnBaseComprobado<ConceptoAsociado>(ComprobarEstadoBase, base);
  Retenido<ConceptoAsociado> soltar(sin);
  sin->AsignarResumen(PtString(catalogo.ObtenerTexto(kSinDescomposicion).c_str()));
  sin->AsignarImporte(unidad.PrecioActualGuardado());
  if (proceso) sin->AsignarProceso(proceso.get());
  ComprobarEstadoBase(lista.Append(sin));
}

// Works on its own copy of the codes, so the caller's vector is unchanged.
std::vector<std::string> ConCostesIndirectos(std::vector<std::string> codigos, bool conCostesIndirectos) {
  if (conCostesIndirectos) codigos.emplace_back(kCostesIndirectos);
  return codigos;
}

}  // namespace

void UnidadDeObra::CalcularConceptosAsociados(ConceptoAsociadoIndirectLSet& lista, double factor,
                                              bool ajustar, bool conCostesIndirectos, bool orden) {
  // The flag chooses between two orders of the same five kinds.
  const std::vector<std::string> tipos = orden ? std::vector<std::string>{"MQ", "MT", "VA", "MO", "SC"}
                                               : std::vector<std::string>{"MO", "MT", "MQ", "VA", "SC"};
  // Both lists get the same codes. The count carried, 5 or 6, is the number of those codes, so
  // every category is carried. The step captures the parameters by reference, which holds because
  // Desglosar runs it before returning.
  Forma forma{ConCostesIndirectos(tipos, conCostesIndirectos),
              ConCostesIndirectos(tipos, conCostesIndirectos), conCostesIndirectos ? 6 : 5,
              [&](Proceso& proceso, ConceptoAsociadoIndirectLSet& temporal) {
                proceso.Desglosar(temporal, 1.0, ajustar, conCostesIndirectos, orden);
              }};
  // The trailing entry gathers what the percentage lines leave; it is never carried over.
  forma.temporales.emplace_back("");
  Desglosar(*this, lista, factor, forma);
}

void UnidadDeObra::CalcularConceptosAsociadosTransporte(ConceptoAsociadoIndirectLSet& lista, double factor,
                                                        int argumento, bool conCostesIndirectos) {
  const std::vector<std::string> tipos{"MQ", "MO", "MT", "TR"};
  // The caller's list gets only the four kinds. With indirect costs, five amounts are carried, and
  // the fifth enters the total and whatever concept sits at that position of the caller's list.
  Forma forma{tipos, ConCostesIndirectos(tipos, conCostesIndirectos), conCostesIndirectos ? 5 : 4,
              [&](Proceso& proceso, ConceptoAsociadoIndirectLSet& temporal) {
                proceso.DesglosarTresTipos(temporal, 1.0, argumento, conCostesIndirectos);
              }};
  forma.temporales.emplace_back("");
  Desglosar(*this, lista, factor, forma);
}

// Breaks the process down by the concepts its lines name. If that leaves the list empty, the call
// falls back to the category form, passing the indirect-costs flag both as the adjust flag and as
// the indirect-costs choice, in the second order. A unit without a process leaves the list
// untouched.
void UnidadDeObra::ActualizarConceptosAsociados(ConceptoAsociadoIndirectLSet& lista, bool costesIndirectos) {
  Retenido<Proceso> proceso(ProcesoActual());
  if (!proceso) return;
  proceso->DesglosarEnConceptosAsociados(lista, 1.0);
  if (lista.GetNum() == 0) {
    CalcularConceptosAsociados(lista, 1.0, costesIndirectos, costesIndirectos, false);
    return;
  }
  Dinero total(0.0, DecimalesDP());
  // The sum of every entry becomes the process's breakdown amount before the process is marked and
  // stored.
  for (int k = 0; k < lista.GetNum(); ++k) total.Sumar(ImporteCategoria(lista, k));
  proceso->AsignarImporteDesglosado(total);
  proceso->MarcarRecalculo();
  Comprobar(proceso->Store(0));
}

void UnidadDeObra::ActualizarConceptosAsociadosOrdenados(ConceptoAsociadoIndirectLSet& lista,
                                                         bool costesIndirectos) {
  ActualizarConceptosAsociados(lista, costesIndirectos);
  std::vector<ConceptoAsociado*> conceptos;
  for (int k = 0; k < lista.GetNum(); ++k)
    if (ConceptoAsociado* concepto = CategoriaEn(lista, k)) conceptos.push_back(concepto);
  // A stable sort by code text, so entries with equal codes keep their order. The list is then
  // cleared and refilled in sorted order.
  std::stable_sort(conceptos.begin(), conceptos.end(), [](ConceptoAsociado* a, ConceptoAsociado* b) {
    return PtStringATexto(a->ObtenerCodigo()) < PtStringATexto(b->ObtenerCodigo());
  });
  Comprobar(lista.Clear());
  for (ConceptoAsociado* concepto : conceptos) Comprobar(lista.Append(concepto));
  // Releases the holds taken while collecting the entries, after the list has taken them back.
  for (ConceptoAsociado* concepto : conceptos) concepto->Forget();
}

Dinero UnidadDeObra::PrecioEnEuros() {
  const Dinero precio = PrecioActualGuardado();
  Banco* banco = BancoEnCache(GetBase());
  // A stored currency type of 0 means pesetas and is converted by kFactorEuro. No cached bank
  // means the amount is left unconverted. Either way the result is in euro decimals.
  const bool pesetas = banco && banco->TipoMonedaGuardado() == 0;
  return Dinero(pesetas ? precio.Valor() * kFactorEuro : precio.Valor(), DecimalesEuro());
}
