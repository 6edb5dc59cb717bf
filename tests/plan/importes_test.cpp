// The amounts of activities, chapters and the plan in a works database: total, by days, within
// windows and between dates; the amounts kept by hand; the work's summary line of the plan.
#include <gtest/gtest.h>

#include <cmath>

#include "bank/acceso_banco.h"
#include "tests/plan/importes_prueba.h"

namespace {

class ImportesTest : public ImportesPrueba {
 protected:
  static PtDate Dentro(int dias) {
    PtDate fecha = Hoy();
    fecha += dias;
    return fecha;
  }
  // An activity of the duration whose amount 1 is 100 x `unidades` (one unit of work priced 100
  // and a measurement of that total, mode by units).
  Tarea* PorUnidades(const char* codigo, float duracion, double unidades) {
    Tarea* t = Actividad(codigo, duracion);
    t->AnadirUnidadDeObra(Unidad(codigo, 100.0));
    t->AnadirMedicion(Medida(unidades));
    EXPECT_EQ(t->Store(0), 0);
    return t;
  }
  static double Valor(Dinero importe) { return importe.Valor(); }
};

TEST_F(ImportesTest, TotalsByUnitsAndByItems) {
  // Mode by units: measurements of 0 give way to the kept amount 1.
  Tarea* manual = PorUnidades("MANUAL", 10.0F, 0.0);
  manual->AsignarImporteManual1(Dinero(50.0, 2));
  Dinero importe;
  manual->Importe1(importe);
  EXPECT_TRUE(importe.Igual(Dinero(50.0, 2))) << importe.Valor();
  EXPECT_DOUBLE_EQ(Valor(PorUnidades("U", 10.0F, 10.0)->Importe1(importe)), 1000.0);

  // Mode by items: an item with a listed measurement counts only through it (10 x 3, not 10 x 5).
  Tarea* t = Actividad("ITEMS", 4.0F);
  PartidaPrecio* medida = Item("P", 10.0, 5.0, 2.0, 1.0);
  PartidaPrecio* entera = Item("Q", 4.0, 2.0, 1.0, 3.0);
  t->AnadirPartida(medida);
  t->AnadirPartida(entera);
  t->AnadirMedicionDePartida(Medida(3.0, medida));  // two items: not added
  EXPECT_EQ(t->NumeroMedicionesConPartidas(), 0);
  t->QuitarReferencia(entera);
  t->AnadirMedicionDePartida(Medida(3.0, medida));
  t->AnadirPartida(entera);
  EXPECT_EQ(t->NumeroMedicionesConPartidas(), 1);
  EXPECT_DOUBLE_EQ(Valor(t->Importe1(importe)), 30.0 + 8.0);
  EXPECT_DOUBLE_EQ(Valor(t->Importe2(importe)), 20.0 + 4.0);
  EXPECT_DOUBLE_EQ(Valor(t->Importe3(importe)), 10.0 + 12.0);
  EXPECT_DOUBLE_EQ(t->CantidadDePartida(medida, nullptr), 3.0);
  EXPECT_DOUBLE_EQ(t->CantidadDePartida(entera, nullptr), 2.0);

  // The plan adds its activities up and brings their kept amounts 1 up to date.
  EXPECT_DOUBLE_EQ(Valor(plan_->Importe1(importe)), 50.0 + 1000.0 + 38.0);
  Dinero kept;
  EXPECT_DOUBLE_EQ(Valor(t->ImporteManual1(kept)), 38.0);
  EXPECT_DOUBLE_EQ(Valor(plan_->ImporteManual1(importe)), 1088.0);
  EXPECT_DOUBLE_EQ(Valor(plan_->Importe3(importe)), 22.0);
  Reabrir_();
  const Retenido<Tarea> leida(BuscarTarea(base_, "ITEMS"));
  EXPECT_DOUBLE_EQ(Valor(leida->ImporteManual1(kept)), 38.0);
}

TEST_F(ImportesTest, AmountOneOverDaysAndWindows) {
  Tarea* t = PorUnidades("T", 10.0F, 10.0);
  Dinero importe;
  struct Caso {
    float duracion;
    float dias;
    double esperado;
  };
  // A planned duration that is not above 0 spreads nothing, even with a stoppage that makes the
  // total duration positive.
  t->AnadirParoPrevisto(Paro(1, 2));
  for (const Caso& c :
       {Caso{10.0F, 5.0F, 500.0}, Caso{10.0F, 0.0F, 0.0}, Caso{0.0F, 1.0F, 0.0}, Caso{-1.0F, 3.0F, 0.0}}) {
    t->AsignarDuracion(c.duracion);
    t->Importe1Dias(importe, c.dias);
    EXPECT_TRUE(std::isfinite(importe.Valor()));
    EXPECT_DOUBLE_EQ(importe.Valor(), c.esperado) << c.duracion << " " << c.dias;
  }
  EXPECT_EQ(t->QuitarParoPrevisto(0), 0);
  t->AsignarDuracion(10.0F);
  EXPECT_DOUBLE_EQ(Valor(t->Importe1Dias(importe, 5.0F)), 500.0);

  // Planned stoppage (2, 2): days 2 and 3 of a window 0 .. 6 are not worked (4 days, not 6).
  t->AnadirParoPrevisto(Paro(2, 2));
  t->AsignarFinTemprano(12.0F);
  EXPECT_DOUBLE_EQ(Valor(t->Importe1EntreDias(importe, 0.0F, 6.0F)), 400.0);
  EXPECT_DOUBLE_EQ(Valor(t->Importe1EntreDias(importe, 6.0F, 6.0F)), 0.0);
  EXPECT_EQ(importe.Decimales(), 2);
  // A zero-duration activity with a stoppage: 0 over any window.
  t->AsignarDuracion(0.0F);
  EXPECT_DOUBLE_EQ(Valor(t->Importe1EntreDias(importe, 0.0F, 12.0F)), 0.0);
}

TEST_F(ImportesTest, AmountTwoWindowsHandOutTheWholeAmount) {
  for (const bool empezada : {false, true}) {
    SCOPED_TRACE(empezada);
    Tarea* t = Actividad(empezada ? "E" : "N", 3.0F);
    t->AnadirPartida(Item(empezada ? "PE" : "PN", 10.0, 7.0, 7.0, 7.0));
    // Started today: no day has passed since, the planned duration divides.
    if (empezada) t->AsignarFechaInicio(Hoy());
    EXPECT_EQ(t->Store(0), 0);
    Dinero importe;
    double total = 0.0;
    for (const float desde : {0.0F, 1.0F, 2.0F}) {
      t->Importe2EntreDias(importe, desde, desde + 1.0F);
      ASSERT_TRUE(std::isfinite(importe.Valor()));
      total += importe.Valor();
      Dinero dado;
      ASSERT_TRUE(std::isfinite(t->ImporteManual2(dado).Valor()));
    }
    EXPECT_NEAR(total, 70.0, 1e-9);
    EXPECT_NEAR(importe.Valor(), 23.34, 1e-9);  // the last window's remainder
    Dinero dado;
    EXPECT_DOUBLE_EQ(Valor(t->ImporteManual2(dado)), 70.0);
    // Amount 3 the same way (kept in memory only).
    total = 0.0;
    for (const float desde : {0.0F, 2.0F}) total += Valor(t->Importe3EntreDias(importe, desde, desde + 2.0F));
    EXPECT_NEAR(total, 70.0, 1e-9);
  }
}

TEST_F(ImportesTest, KeptAmountsOfAEuroBankAreStoredInPesetas) {
  ASSERT_TRUE(MonedaBancoTipoEuro(base_));
  Tarea* t = Actividad("K", 1.0F);
  t->AsignarImporteManual1(Dinero(12.34, 2));
  t->AsignarImporteManual2(Dinero(1000.0, 2));
  EXPECT_EQ(t->Store(0), 0);
  Reabrir_();
  const Retenido<Tarea> leida(BuscarTarea(base_, "K"));
  EXPECT_DOUBLE_EQ(leida->ImporteManual1Guardado().Valor(), 2053.0);  // 12.34 x 166.386
  Dinero importe;
  EXPECT_TRUE(leida->ImporteManual1(importe).Igual(Dinero(12.34, 2)));
  EXPECT_TRUE(leida->ImporteManual2(importe).Igual(Dinero(1000.0, 2)));
}

TEST_F(ImportesTest, ThePlansDateWindowsAndTheSummaryLine) {
  // Plan dated today, no calendar (calendar days), duration 5; one activity of 10 days.
  Tarea* t = Actividad("T", 10.0F);
  t->AnadirPartida(Item("P", 10.0, 10.0, 10.0, 10.0));
  EXPECT_EQ(t->Store(0), 0);
  plan_->AsignarDuracion(5.0F);
  Dinero importe;
  const PtDate desde = Hoy();
  const PtDate hasta = Dentro(20);
  EXPECT_DOUBLE_EQ(Valor(plan_->Importe2EntreFechas(importe, desde, hasta)), 50.0);  // up to day 5
  EXPECT_DOUBLE_EQ(Valor(plan_->Importe3EntreFechas(importe, desde, hasta)), 100.0);
  // The activity between dates: 10 calendar days of 10 from today.
  EXPECT_DOUBLE_EQ(Valor(t->Importe1EntreFechas(importe, desde, Dentro(5))), 50.0);
  EXPECT_DOUBLE_EQ(Valor(plan_->Importe1EntreFechas(importe, desde, Dentro(5))), 50.0);
  EXPECT_DOUBLE_EQ(Valor(plan_->Importe1RealEntreFechas(importe, desde, Dentro(5))), 50.0);

  // The summary line: an activity's is the work's line of the plan's amount 1; a chapter answers 0
  // with 2 decimals; the plan (no plan above it) the line of 0.
  Dinero total;
  plan_->Importe1(total);
  const Dinero linea = gestor_->ObtenerObra()->CalcularLineaResumen(total);
  const Dinero lineaCero = gestor_->ObtenerObra()->CalcularLineaResumen(Dinero(0, total.Decimales()));
  EXPECT_GT(linea.Valor(), lineaCero.Valor());
  EXPECT_TRUE(t->ImporteResumenObra(importe).Igual(linea));
  EXPECT_TRUE(plan_->ImporteResumenObraReal(importe).Igual(lineaCero));
  auto* capitulo = Nuevo(new CapituloActividades());
  EXPECT_TRUE(capitulo->ImporteResumenObra(importe).Igual(Dinero(0, 2)));
  EXPECT_TRUE(capitulo->ImportePlan(importe).Igual(Dinero(0, 2)));
  plan_->AnadirCapitulo(capitulo);
  EXPECT_EQ(capitulo->Store(0), 0);
  EXPECT_EQ(plan_->Store(0), 0);
  EXPECT_DOUBLE_EQ(Valor(capitulo->ImportePlan(importe)), 100.0);
  EXPECT_DOUBLE_EQ(Valor(t->ImportePlan(importe)), 100.0);
}

}  // namespace
