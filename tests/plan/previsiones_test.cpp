// Forecasts of activity durations from the amounts executed in the work's certification periods,
// and the plan's actual durations set from them.
#include <gtest/gtest.h>

#include "tests/plan/importes_prueba.h"

namespace {

class PrevisionesTest : public ImportesPrueba {
 protected:
  // Certification n dated `fecha`, archived in a budget of the work.
  void Certificacion_(int n, const PtDate& fecha) {
    auto* presupuesto = Nuevo(new Presupuesto());
    presupuesto->PonerCodigo(("CERT" + std::to_string(n)).c_str());
    auto* c = Nuevo(new Certificacion());
    c->PonerNumero(n);
    c->PonerFecha(fecha);
    EXPECT_EQ(c->Store(0), 0);
    presupuesto->AnadirCertificacion(c);
    EXPECT_EQ(presupuesto->Store(0), 0);
    Obra* obra = gestor_->ObtenerObra();
    obra->AnadirPresupuestoCertificacion(presupuesto);
    EXPECT_EQ(obra->Store(0), 0);
  }
};

TEST_F(PrevisionesTest, ToOriginAtThePaceOfThePeriod) {
  // Plan from Monday 2024-01-01 without calendar; one loose activity of 20 days; amount 1 1 000,
  // amount 3 300; the work certified up to 2024-01-10.
  plan_->AsignarFecha(PtDate(1, 1, 2024));
  plan_->AsignarFechaIntervalo(PtDate(1, 1, 2024));
  EXPECT_EQ(plan_->Store(0), 0);
  Certificacion_(1, PtDate(10, 1, 2024));
  Tarea* t = Actividad("T", 20.0F);
  t->AnadirPartida(Item("P", 100.0, 10.0, 0.0, 3.0));
  EXPECT_EQ(t->Store(0), 0);
  PtDate desde;
  PtDate hasta;
  gestor_->ObtenerObra()->FechasCertificaciones(desde, hasta);
  EXPECT_EQ(desde.ToInt(), 20240101);
  EXPECT_EQ(hasta.ToInt(), 20240110);
  // 300 over 9 days: 33.33 a day; 700 left: 21 days after the 10th; from the 1st.
  EXPECT_FLOAT_EQ(t->ProyectarDuracionAOrigen(), 29.0F);
  // Nothing executed by amount 2: the planned duration.
  EXPECT_FLOAT_EQ(t->ProyectarDuracionAOrigen2(), 20.0F);
  EXPECT_FLOAT_EQ(t->ProyectarDuracionPorImporte2(desde, hasta), 20.0F);
  // The plan sets every actual duration and answers its actual schedule.
  const float duracion = plan_->ProyectarDuracionesReales1();
  EXPECT_FLOAT_EQ(t->ObtenerDuracionReal(), 29.0F);
  EXPECT_FLOAT_EQ(duracion, plan_->CalcularDuracionReal());

  // Without a plan: 0 to origin, the planned duration for the others.
  Tarea* suelta = Retener(NuevaTarea(base_, "S"));
  suelta->AsignarDuracion(7.0F);
  suelta->AnadirPartida(Item("Q", 100.0, 10.0, 2.0, 3.0));
  EXPECT_FLOAT_EQ(suelta->ProyectarDuracionAOrigen(), 0.0F);
  EXPECT_FLOAT_EQ(suelta->ProyectarDuracionAOrigen2(), 0.0F);
  EXPECT_FLOAT_EQ(suelta->ProyectarDuracionEntreCertificaciones(1, 1), 7.0F);
  EXPECT_FLOAT_EQ(suelta->ProyectarDuracionUltimoPeriodo(), 7.0F);
}

}  // namespace
