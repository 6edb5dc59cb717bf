// Forecasts of activity durations from the amounts executed in the work's certification periods,
// and the plan's actual durations set from them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/excepciones_persistencia.h"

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

// The forecasts that compute: amount 2 executed (300 of 1 000 over the 9 days to the 10th) gives 21
// days after the 10th, 29 from the 1st, to origin and over the last period alike.
TEST_F(PrevisionesTest, ForecastsFromAmountTwo) {
  plan_->AsignarFecha(PtDate(1, 1, 2024));
  plan_->AsignarFechaIntervalo(PtDate(1, 1, 2024));
  EXPECT_EQ(plan_->Store(0), 0);
  Certificacion_(1, PtDate(10, 1, 2024));
  Tarea* t = Actividad("T", 20.0F);
  t->AnadirPartida(Item("P", 100.0, 10.0, 3.0, 0.0));
  EXPECT_EQ(t->Store(0), 0);
  EXPECT_FLOAT_EQ(t->ProyectarDuracionAOrigen2(), 29.0F);
  EXPECT_FLOAT_EQ(t->ProyectarDuracionUltimoPeriodo(), 29.0F);
  EXPECT_FLOAT_EQ(t->ProyectarDuracionAOrigen(), 20.0F);  // nothing executed by amount 3
  EXPECT_FLOAT_EQ(plan_->ProyectarDuracionesReales3(), 29.0F);
  EXPECT_FLOAT_EQ(t->ObtenerDuracionReal(), 29.0F);
}

// A forecast beyond the last date the plan holds is a data error, never 0, and is answered without
// walking the days ahead: 20 days of amount 10 000 000 with 1.00 executed in the 9 days to the 10th
// leave about 9.1e7 working days.
TEST_F(PrevisionesTest, AForecastBeyondTheLastDateIsADataError) {
  plan_->AsignarFecha(PtDate(1, 1, 2024));
  plan_->AsignarFechaIntervalo(PtDate(1, 1, 2024));
  EXPECT_EQ(plan_->Store(0), 0);
  Certificacion_(1, PtDate(10, 1, 2024));
  Tarea* t = Actividad("T", 20.0F);
  t->AnadirPartida(Item("P", 1.0, 10000000.0, 1.0, 1.0));
  EXPECT_EQ(t->Store(0), 0);
  for (const auto& [nombre, prevision] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"to origin", [&] { t->ProyectarDuracionAOrigen(); }},
           {"to origin by amount 2", [&] { t->ProyectarDuracionAOrigen2(); }},
           {"last period", [&] { t->ProyectarDuracionUltimoPeriodo(); }},
           {"the plan's actual durations", [&] { plan_->ProyectarDuracionesReales1(); }}}) {
    SCOPED_TRACE(nombre);
    try {
      prevision();
      ADD_FAILURE() << "no error";
    } catch (const error_datos& e) {
      EXPECT_EQ(e.ObtenerCodigo(), kErrorPrevisionFueraDeFechas);
      EXPECT_EQ(std::string(e.what()),
                "La previsi\xF3n de la actividad pasa de la \xFAltima fecha admitida (31/12/9999): T");
    }
  }
  // Nothing stored in place of the forecast.
  EXPECT_FLOAT_EQ(t->ObtenerDuracionReal(), 20.0F);
  Reabrir_();
  const Retenido<Tarea> leida(BuscarTarea(base_, "T"));
  EXPECT_FLOAT_EQ(leida->ObtenerDuracionReal(), 20.0F);
}

}  // namespace
