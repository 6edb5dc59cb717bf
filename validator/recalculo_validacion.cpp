// The recalculation after the last pass: what the record checks built is brought to a state in
// which the views show recalculated prices and amounts beside the file's values.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bank/banco.h"
#include "bank/precios_recordados.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "core/literales.h"
#include "core/progreso_lectura.h"
#include "core/redondeo.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "platform/objectdb/base.h"
#include "validator/ejecucion_validacion.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/presupuesto.h"

namespace {

// Issuing programs whose files the bank computes in mode 0.
constexpr std::string_view kProgramasModoCero[] = {"TCQ", "MENFIS", "ARQUIMEDES", "GEST"};
// The product family's own files keep the ~K text as the ~K check left it.
constexpr std::string_view kProgramaPropio = "BORKAN";
// Calculation modes of the bank: the budget's and the one of the indirect-costs adjustment.
constexpr int kModoCalculoPresupuesto = 0;

bool Contiene(const std::string& texto, std::string_view parte) {
  return texto.find(parte) != std::string::npos;
}

}  // namespace

std::vector<std::string> EjecucionValidacion::CodigosUnidades() const {
  std::vector<std::string> codigos;
  codigos.reserve(unidades_.Numero());
  unidades_.ParaCada([&codigos](const std::string& codigo, PtObject*) { codigos.push_back(codigo); });
  std::sort(codigos.begin(), codigos.end());
  return codigos;
}

void EjecucionValidacion::Recalcular() {
  auto* banco = baseLocal_ ? pt::As<Banco>(baseLocal_->ObtenerBanco()) : nullptr;
  if (!banco) return;
  PtTransaction transaccion(baseLocal_->ObtenerBase());
  ComprobarEstadoBase(transaccion.Status());
  const std::string programa = ProgramaEmisor();
  if (std::any_of(std::begin(kProgramasModoCero), std::end(kProgramasModoCero),
                  [&](std::string_view p) { return Contiene(programa, p); })) {
    banco->AsignarModo(0);
    ComprobarEstadoBase(banco->Store(0));
  }
  if (!Contiene(programa, kProgramaPropio)) {
    DecimalesFiebdc& decimales = banco->ObtenerDecimales();
    decimales.PonerModificado(true);
    decimales.EscribirRegistroK(decimales.Version(), true);
    banco->AsignarRegistroK(PtString(decimales.CopiarPtString()));
    ComprobarEstadoBase(banco->Store(0));
  }
  Obra* obra = baseLocal_->ObtenerObra();
  const bool presupuesto = TipoInformacion() == InformacionPresupuesto;
  const bool costesIndirectos =
      presupuesto && CostesIndirectosDeclarados && banco->ObtenerDecimales().PorcentajeCI() != 0;
  // The processes and lines the decompositions left loaded serve the chapters' amounts alone: the
  // indirect-costs adjustment and a bank's prices write processes with every line they have in
  // memory, so they read them as stored.
  if (!presupuesto || costesIndirectos) SoltarDescomposiciones();
  // The chapters the completion left as they were, held until the chapters' amounts write them.
  std::vector<Retenido<CapituloPresupuesto>> completados;
  if (presupuesto) {
    banco->AsignarVariante(kModoCalculoPresupuesto);
    ComprobarEstadoBase(banco->Store(0));
    if (costesIndirectos) AjustarCostesIndirectos(*banco);
    if (obra) {
      obra->ConvertirPartidasAlzadas();
      completados = CompletarCapitulos(*obra);
    }
  }
  // The chapters' amounts are worked out from their items (pricing their units) before every
  // process is marked again, so that the views price each unit afresh: the pricing keeps the
  // marks, as marking them all afterwards would leave them.
  Retenido<Presupuesto> material(presupuesto && obra ? obra->PresupuestoEjecucionMaterial() : nullptr);
  if (material) {
    const Proceso::MarcasConservadas conservadas;
    // One round of remembered prices: the auxiliary units priced first, through every level, and
    // the items' units then priced once each from their recalculated prices.
    const PreciosRecordados recordados;
    PreciarUnidadesAuxiliares();
    RecalcularCapitulos(*material);
  }
  completados.clear();
  SoltarDescomposiciones();
  // Marking every process loads each one to read its mark: needed only when a process may have
  // lost it since the working database was made empty of them (priced by the indirect-costs
  // adjustment or the chapters' amounts, say); otherwise all are marked already and marking would
  // change none.
  if (!salidasDeMarcaAlCrear_ || *salidasDeMarcaAlCrear_ != Proceso::SalidasDeMarca())
    banco->MarcarProcesosParaRecalculo();
  if (presupuesto) {
    if (material) {
      material->SumarImportesCapitulos();
      material->PonerSegundoImporte(material->Importe());
      ComprobarEstadoBase(material->Store(0));
    }
  } else {
    RecalcularPreciosBanco();
  }
  ComprobarEstadoBase(transaccion.Commit());
}

void EjecucionValidacion::RecalcularCapitulos(Presupuesto& material) {
  // Each first-level chapter recomputes its sub-chapters on the way, and every chapter it reaches
  // is stored with its new amount: the file's figure stays in the concept list for the views. A
  // unit that many items use is priced once while nothing its price reads changes.
  // Every chapter of the budget then takes its first amount as its second: the recomputation
  // writes it in the chapter's own store, and a chapter it did not store so is written after it.
  const PreciosRecordados recordados;
  CapituloPresupuestoOnDemandLSet todos(baseLocal_->ObtenerBase());
  material.ListarCapitulos(todos);
  std::vector<uint64_t> listados;
  listados.reserve(todos.Entries().size());
  for (const ptdb::Entry& entrada : todos.Entries())
    if (entrada.oid() != 0) listados.push_back(entrada.oid());
  const CapituloPresupuesto::SegundoImporteConElPrimero segundo(std::move(listados));
  CapituloPresupuestoOnDemandLSet& primeros = material.Capitulos();
  for (int i = 0; i < primeros.GetNum(); ++i) {
    CapituloPresupuesto* capitulo = nullptr;
    const int estado = primeros.Get(capitulo, i);
    if (estado == pt::kNoSuchObject) continue;
    ComprobarEstadoBase(estado);
    Retenido<CapituloPresupuesto> retenido(capitulo);
    if (capitulo) capitulo->Importe();
  }
  for (int i = 0; i < todos.GetNum(); ++i) {
    CapituloPresupuesto* capitulo = nullptr;
    const int estado = todos.Get(capitulo, i);
    if (estado == pt::kNoSuchObject) continue;
    ComprobarEstadoBase(estado);
    Retenido<CapituloPresupuesto> retenido(capitulo);
    if (!capitulo || segundo.Guardado(*capitulo)) continue;
    capitulo->PonerSegundoImporte(capitulo->ImporteAlmacenado());
    ComprobarEstadoBase(capitulo->Store(0));
  }
  // A chapter the run made for loose items has no price in the file: it shows its amount on both
  // sides, and a difference shows in the chapter (or the root) that states the price.
  for (const std::string& codigo : capitulosAuxiliares_) {
    const int posicion = conceptos_.Buscar(codigo);
    Retenido<CapituloPresupuesto> capitulo(BuscarCapituloPresupuesto(PtString(codigo)));
    if (posicion != ListaConceptosFiebdc::kNoEncontrado && capitulo)
      conceptos_[posicion].PonerPrecioFichero(capitulo->ImporteAlmacenado().Valor());
  }
}

void EjecucionValidacion::RecalcularPreciosBanco() {
  const std::vector<std::string> codigos = CodigosUnidades();
  ProgresoLectura* progreso = lector_.Progreso();
  if (progreso) progreso->PonerTotal(static_cast<int>(codigos.size()));
  const std::string paso = BuscarLiteral("L_VALIDADOR_25");
  for (std::size_t i = 0; i < codigos.size(); ++i) {
    if (progreso) progreso->AvanzarTexto(paso, static_cast<int>(i));
    Retenido<UnidadDeObra> unidad(BuscarUnidad(PtString(codigos[i])));
    const int posicion = conceptos_.Buscar(codigos[i]);
    if (!unidad || posicion == ListaConceptosFiebdc::kNoEncontrado) continue;
    const int decimales = unidad->DecimalesPrecio();
    if (RedondearDecimales(unidad->PrecioActualGuardado().Valor(), decimales) ==
        RedondearDecimales(conceptos_[posicion].PrecioFichero(), decimales))
      continue;
    Dinero precio;
    unidad->CalcularPrecio(precio, 0, 0, 2);
    ComprobarEstadoBase(unidad->Store(0));
  }
}
