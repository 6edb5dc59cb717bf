// The work-plan tests' fixture: the bank tests' databases, a clock fixed at 2024-03-15 10:00 (a
// Friday), and helpers to make stored plan objects.
#pragma once

#include <ctime>
#include <string>

#include "persistence/retenido.h"
#include "plan/calendario.h"
#include "plan/capitulo_actividades.h"
#include "plan/plan.h"
#include "plan/predecesora.h"
#include "plan/simbolo.h"
#include "plan/tarea.h"
#include "platform/toolkit/i18n.h"
#include "tests/bank/banco_prueba.h"

class PlanPrueba : public BancoTest {
 protected:
  void SetUp() override {
    BancoTest::SetUp();
    zafLocalTimeSource = &Reloj;
  }
  void TearDown() override {
    zafLocalTimeSource = nullptr;
    BancoTest::TearDown();
  }

 public:
  static std::tm Reloj() {
    std::tm ahora{};
    ahora.tm_year = 2024 - 1900;
    ahora.tm_mon = 2;
    ahora.tm_mday = 15;
    ahora.tm_hour = 10;
    return ahora;
  }
  static PtDate Hoy() { return PtDate(15, 3, 2024); }

  // A new object of the class assigned to the base and stored; held by the caller.
  template <class T>
  static T* Guardado(PtBase* base, T* objeto) {
    EXPECT_EQ(objeto->Assign(base), 0);
    EXPECT_EQ(objeto->Store(0), 0);
    return objeto;
  }
  static Tarea* NuevaTarea(PtBase* base, const char* codigo) {
    auto* tarea = new Tarea();
    tarea->AsignarCodigo(codigo);
    return Guardado(base, tarea);
  }
  // The activity of the base with the code, held by the caller; null when none.
  static Tarea* BuscarTarea(PtBase* base, const char* codigo) {
    TareaAllSet tareas(base);
    for (int i = 0; i < tareas.GetNum(); ++i) {
      Tarea* tarea = nullptr;
      if (tareas.Get(tarea, i) < 0) continue;
      if (tarea->ObtenerCodigo() == codigo) return tarea;
      tarea->Forget();
    }
    return nullptr;
  }
  // Appends each activity of the list as " code/duration", followed by "<" and the code of each of
  // its predecessors.
  static void DescribirTareas(PtOnDemandSetOf<Tarea>& tareas, std::string& texto) {
    for (int i = 0; i < tareas.GetNum(); ++i) {
      Retenido<Tarea> t;
      EXPECT_EQ(tareas.Get(t.Recibir(), i), 0);
      texto +=
          " " + t->ObtenerCodigo().Narrow() + "/" + std::to_string(static_cast<int>(t->ObtenerDuracion()));
      PredecesoraOnDemandLSet& enlaces = t->ObtenerPredecesoras();
      for (int k = 0; k < enlaces.GetNum(); ++k) {
        Retenido<Predecesora> e;
        EXPECT_EQ(enlaces.Get(e.Recibir(), k), 0);
        const Retenido<Tarea> p(e->ObtenerPredecesora());
        texto += "<" + p->ObtenerCodigo().Narrow();
      }
    }
  }
};
