// The concept tree of the real budget file tests/data/budget-2016-large.bc3 after its validation,
// on the headless toolkit with the built resource file: the tree made anew, every node opened and
// every chapter picked once (its amounts and table). Reports wall time per pass and the peak
// resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "bench/carpeta_trabajo.h"
#include "core/gestor_errores.h"
#include "core/literales.h"
#include "models/registro_clases_modelos.h"
#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_storage.h"
#include "platform/toolkit/storage/zaf_storage.h"
#include "platform/toolkit/table.h"
#include "validator/controls/encabezado_fiebdc.h"
#include "validator/controls/item_fieb.h"
#include "validator/controls/tabla_fiebdc.h"
#include "validator/validar_fiebdc.h"

namespace {

constexpr const char* kFichero = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

// Opens every node and picks every chapter once; answers the chapters picked.
int RecorrerArbol(ValidarFiebdc& ventana) {
  int capitulos = 0;
  std::vector<ZafTreeItem*> pendientes;
  ZafTreeList* arbol = ventana.Arbol();
  for (int i = 0; i < arbol->Count(); ++i) pendientes.push_back(dynamic_cast<ZafTreeItem*>(arbol->Get(i)));
  while (!pendientes.empty()) {
    ZafTreeItem* nodo = pendientes.back();
    pendientes.pop_back();
    if (!nodo) continue;
    nodo->SetSelected(true);
    if (nodo->Expandable() && nodo->ItemCount() == 0) ventana.ExpandirNodoActual();
    if (ventana.Conceptos()[static_cast<int>(nodo->Identifier())].Tipo() == 10002) {
      ventana.MostrarImportes();
      ++capitulos;
    }
    if (!nodo->Expandable()) continue;  // the items under a chapter are no tree of their own
    for (int i = 0; i < nodo->ItemCount(); ++i) pendientes.push_back(nodo->Item(i));
  }
  return capitulos;
}

void BM_ArbolCompleto(benchmark::State& state) {
  CarpetaTrabajo carpeta("kalvio-bench-arbol-");
  ZafStorage almacen(L"" KALVIO_BINARY_DIR "/ravuzaz.znc", ZAF_FILE_READ);
  ZafStorageResourceFile fichero(almacen);
  ZafObjectPersistence persistencia(fichero);
  zafDefaultPersistence = &persistencia;
  RegistrarTablaFiebdc();
  RegistrarEncabezadoFiebdc();
  CargarLiterales("es", "ES");
  RegistrarClasesModelos();
  InitPOET();
  const auto gestor = CrearGestorErroresPrincipal();
  const ZafModalHook anterior = zafModalHook;
  zafModalHook = [](ZafDialogWindow& dialogo) {
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &dialogo), Q_BEGIN);
  };
  {
    ValidarFiebdc ventana;
    ventana.PonerAbrirVisor([](const std::string&) { return true; });
    ventana.PonerConfirmarOpciones([](const ValidarFiebdc&, OpcionesValidacion&) { return true; });
    ventana.ValidarFichero(kFichero);
    int capitulos = 0;
    for (auto _ : state) {
      ventana.MostrarFichero();
      capitulos = RecorrerArbol(ventana);
    }
    state.counters["capitulos"] = capitulos;
  }
  zafEventManager->Clear();
  zafModalHook = anterior;
  DeinitPOET();
  zafDefaultPersistence = nullptr;
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  state.counters["memoria_pico_MB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ArbolCompleto)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
