// The poll of a long operation: a no-wait get on an empty event queue, headless and with the Qt
// display (which first lets Qt deliver pending input); a put and get; loading a window by name.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/resource_file.h"

namespace {

void BM_EmptyGetHeadless(benchmark::State& state) {
  zafEventManager->Clear();
  ZafEventStruct e;
  for (auto _ : state) benchmark::DoNotOptimize(zafEventManager->Get(e, Q_NO_BLOCK));
}
BENCHMARK(BM_EmptyGetHeadless);

void BM_PutAndGet(benchmark::State& state) {
  zafEventManager->Clear();
  ZafEventStruct e;
  for (auto _ : state) {
    zafEventManager->Put(ZafEventStruct(10101));
    benchmark::DoNotOptimize(zafEventManager->Get(e, Q_NO_BLOCK));
  }
}
BENCHMARK(BM_PutAndGet);

void BM_EmptyGetWithQtDisplay(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ZafQtStart(0, nullptr);
  zafEventManager->Clear();
  ZafEventStruct e;
  for (auto _ : state) benchmark::DoNotOptimize(zafEventManager->Get(e, Q_NO_BLOCK));
  ZafQtStop();
}
BENCHMARK(BM_EmptyGetWithQtDisplay);

void BM_LoadProgressDialog(benchmark::State& state) {
  ZafMemoryResourceFile file;
  ZafObjectPersistence persist(file);
  ZafDialogWindow dialog(10, 5, 50, 7);
  dialog.SetStringID(L"ESTADO_INTERACION");
  dialog.Add(new ZafTitle(L"Proceso en curso"));
  for (const wchar_t* id : {L"TEXTO", L"FICHERO"}) dialog.Add(new ZafString(2, 1, 46, L""))->SetStringID(id);
  dialog.Add(new ZafProgressBar(2, 3, 46, 1, ZafRangeData(0, 100, 0)))->SetStringID(L"BARRA");
  dialog.Add(new ZafButton(19, 5, 12, 1, L"Cancelar", 10101, L'C'))->SetStringID(L"CANCELAR");
  persist.StoreWindow(dialog);
  for (auto _ : state) {
    std::unique_ptr<ZafWindow> window(persist.LoadWindow(L"ESTADO_INTERACION"));
    benchmark::DoNotOptimize(window.get());
  }
}
BENCHMARK(BM_LoadProgressDialog);

}  // namespace
