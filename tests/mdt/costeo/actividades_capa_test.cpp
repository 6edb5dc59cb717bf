// Work-plan activities from a layer of a text model's movement record: which generators the
// dispatcher runs, the link and the alignment, measurement lines with their units, texts, positions
// and symbols, and what a generator leaves when a piece is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actividades_prueba.h"
#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "core/catalogo_recurso.h"
#include "mdt/costeo/actividades_movimiento.h"
#include "mdt/costeo/costeo_mt.h"
#include "tests/core/recursos_prueba.h"

namespace {

using ActividadesCapaTest = ActividadesPrueba;
using Claves = std::vector<std::string>;

TEST_F(ActividadesCapaTest, TheDispatcherFillsByOriginAndDestinationAndLinksWhatIsPlaced) {
  struct Caso {
    const char* nombre;
    const char* primerNodo;  // null: a direct movement
    bool directo, prestamo;
    int clase;
    // The value the dispatcher must return.
    bool resultado;
    // Keys read from each activity; empty for an activity left unfilled.
    Claves origen, destino;
    float duracionOrigen, duracionDestino;  // after the alignment
    // Whether exactly one link goes from the destination activity to the origin one.
    bool enlazadas;
  };
  // With alignment requested, every linked case ends with equal durations. A spoil tip gets no
  // destination activity: duration -1, no keys, no link. Topsoil to a stockpile fills the
  // stockpile with its own 2 but neither aligns nor links it. Topsoil cuts last 16 and borrow pits
  // 5, against 4 for earth, and the direct cases tag both sides "media ladera".
  const std::vector<Caso> casos = {
      {"to a stockpile",
       "A",
       false,
       false,
       1,
       true,
       {"transporte de desmonte", "desmonte"},
       {"acopio"},
       4,
       4,
       true},
      {"to a spoil tip",
       "V",
       false,
       false,
       1,
       true,
       {"transporte de desmonte", "desmonte"},
       {},
       4,
       -1,
       false},
      {"topsoil to a fill",
       "T",
       false,
       false,
       0,
       true,
       {"transporte de tierra vegetal", "desmonte"},
       {},
       16,
       -1,
       false},
      {"topsoil to a stockpile",
       "A",
       false,
       false,
       0,
       true,
       {"transporte de tierra vegetal", "desmonte"},
       {"acopio"},
       16,
       2,
       false},
      {"earth to a fill",
       "T",
       false,
       false,
       1,
       true,
       {"transporte de desmonte", "desmonte"},
       {"terrapl\xE9n"},
       4,
       4,
       true},
      {"borrow pit to a fill",
       "T",
       false,
       true,
       2,
       true,
       {"transporte de prestamos", "desmonte"},
       {"terrapl\xE9n"},
       5,
       5,
       true},
      {"direct rock",
       nullptr,
       true,
       false,
       3,
       true,
       {"media ladera", "desmonte"},
       {"media ladera", "terrapl\xE9n"},
       10,
       10,
       true},
      {"direct earth",
       nullptr,
       true,
       false,
       1,
       true,
       {"media ladera", "desmonte"},
       {"media ladera", "terrapl\xE9n"},
       3.2F,
       3.2F,
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case starts from a fresh record, layer and pair of activities.
    MovimientoMT registro = RegistroPrueba(c.primerNodo, c.directo, c.prestamo);
    CapaMT capa = CapaPrueba(registro, c.clase);
    Tarea* origen = Nueva("O");
    Tarea* destino = Nueva("D");
    // The last argument asks for the alignment. In the next test, false leaves the destination at
    // its own 2.
    EXPECT_EQ(GenerarActividadesMovimientoMT(capa, origen, destino, true), c.resultado);
    const ActividadLeida o = LeerActividad(*origen);
    const ActividadLeida d = LeerActividad(*destino);
    EXPECT_EQ(o.claves, c.origen);
    EXPECT_EQ(d.claves, c.destino);
    EXPECT_FLOAT_EQ(o.duracion, c.duracionOrigen);
    EXPECT_FLOAT_EQ(d.duracion, c.duracionDestino);
    EXPECT_EQ(Enlaces(*destino, origen).size(), c.enlazadas ? 1U : 0U);
    // The origin activity receives no link in any case.
    EXPECT_TRUE(Enlaces(*origen, nullptr).empty());
  }
  MovimientoMT registro = RegistroPrueba("A");
  CapaMT capa = CapaPrueba(registro, 1);
  // A null origin or destination makes the dispatcher fail.
  EXPECT_FALSE(GenerarActividadesMovimientoMT(capa, Nueva("O"), nullptr, true));
  EXPECT_FALSE(GenerarActividadesMovimientoMT(capa, nullptr, Nueva("D"), true));
  CapaMT sinRegistro = CapaPrueba(registro, 1);
  // Without a record the dispatcher fails and leaves the origin's duration at -1.
  sinRegistro.SetMovimiento(nullptr);
  Tarea* origen = Nueva("O");
  EXPECT_FALSE(GenerarActividadesMovimientoMT(sinRegistro, origen, Nueva("D"), true));
  EXPECT_EQ(origen->ObtenerDuracion(), -1.0F);
}

TEST_F(ActividadesCapaTest, ACutAndItsStockpileAreComposedLinkedFinishToFinishAndStored) {
  // Loads the program resources that supply the integration catalogue; the next line stops the
  // test if its texts are missing.
  RecursosDelPrograma recursos;
  ASSERT_FALSE(TextoIntegracion("DESMONRE").empty());
  MovimientoMT registro = RegistroPrueba("A");
  // The stockpile's name becomes part of its summary.
  registro.SetNombreTerraplen("A_1");
  CapaMT capa = CapaPrueba(registro, 1);
  Tarea* origen = Nueva("O");
  Tarea* destino = Nueva("D");
  ASSERT_TRUE(GenerarActividadesMovimientoMT(capa, origen, destino, false));
  // One finish-to-finish link with lag 0, from the stockpile to the cut.
  EXPECT_EQ(Enlaces(*destino, origen), (std::vector<std::pair<int, float>>{{Tarea::kFinFin, 0.0F}}));
  EXPECT_EQ(destino->ObtenerDuracion(), 2.0F);  // not aligned
  // Both activities are stored. Reabrir_ then reopens the database, and the activities are found
  // again by code, so the checks below read what was stored.
  EXPECT_EQ(origen->Store(0), 0);
  EXPECT_EQ(destino->Store(0), 0);
  const double acarreo = capa.TiempoAcarreo();
  ASSERT_GT(acarreo, 0.0);
  Reabrir_();

  const Retenido<Tarea> corte(BuscarTarea(base_, "O"));
  const Retenido<Tarea> acopio(BuscarTarea(base_, "D"));
  ASSERT_TRUE(corte && acopio);
  const ActividadLeida o = LeerActividad(*corte);
  EXPECT_EQ(o.duracion, 4.0F);  // 800 / 200
  EXPECT_EQ(o.rendimiento, "200");
  // The summary appends the origin stations as thousands, "+" and the rest: 12345.4 and 13100 give
  // "12+345 - 13+100".
  EXPECT_EQ(o.resumen, TextoIntegracion("DESMONRE") + "12+345 - 13+100");
  EXPECT_EQ(o.texto, TextoIntegracion("DESMONDE") + "ABB996fa 200" + TextoIntegracion("UNIDREND") +
                         TextoIntegracion("MEDIC") + "800");
  // Three lines: the cut's 800, 0 under "ABB994h", and the layer's haul time under "~QDB0010".
  EXPECT_EQ(o.mediciones, (std::vector<double>{800.0, 0.0, acarreo}));
  EXPECT_EQ(o.unidades, (std::vector<std::string>{"ABB996fa", "ABB994h", "~QDB0010"}));
  EXPECT_EQ(o.simbolo, (std::vector<int>{3, 7, 0, 5, 0}));
  // Positions are stations over 1000: 12345.4 gives 12.3454 and 13100 gives 13.1.
  EXPECT_FLOAT_EQ(o.posicionInicial, 12.3454F);
  EXPECT_FLOAT_EQ(o.posicionFinal, 13.1F);

  const ActividadLeida d = LeerActividad(*acopio);
  EXPECT_EQ(d.duracion, 2.0F);  // 800 / 400
  EXPECT_EQ(d.resumen, TextoIntegracion("ACOPIORE") + "A_1");
  EXPECT_EQ(d.texto, TextoIntegracion("ACOPIODE") + "ABC993a 400" + TextoIntegracion("UNIDREND") +
                         TextoIntegracion("MEDIC") + "800");
  EXPECT_EQ(d.mediciones, (std::vector<double>{800.0}));
  EXPECT_TRUE(d.unidades.empty());
  EXPECT_EQ(d.simbolo, (std::vector<int>{1, 7, 0, 3, 0}));
  EXPECT_FLOAT_EQ(d.posicionInicial, 0.7F);  // the haul station: not a fill
  EXPECT_FLOAT_EQ(d.posicionFinal, 0.7F);
  EXPECT_EQ(d.claves, (Claves{"acopio"}));
  EXPECT_EQ(Enlaces(*acopio, corte.get()).size(), 1U);
}

TEST_F(ActividadesCapaTest, MeasurementLinesTakeTheirQuantitiesAndTheUnitsTheBankHas) {
  // Sets the work parameters MTSTRT 10 and MTCDRT 6, and adds a bank unit "ABB996ba" with yield 40
  // so that class 5 finds its excavation unit.
  Retenido<Obra>(ObraConParametros(base_, {{kParametroMTSTRT, 10.0}, {kParametroMTCDRT, 6.0}}));
  Unidad("ABB996ba", 40.0);
  struct Caso {
    int clase;
    bool prestamo;
    std::vector<double> mediciones;  // the haul line last
    std::vector<std::string> unidades;
  };
  // Precut-rock share 0.5: MTSTRT 5, MTCDRT 0.05 × 6 × 5 / 10, net rock 800 - 2.5 - 0.15.
  const std::vector<Caso> casos = {
      {3, false, {797.35, 5.0, 0.15}, {"ABB996aa", "ABB995a", "ABB995e", "~QDB0010"}},
      {5, false, {797.35, 5.0, 0.15}, {"ABB996ba", "ABB995e", "~QDB0010"}},  // no "ABB995b"
      {2, true, {800.0}, {"ABB996fa", "~QDB0010"}},                          // from a borrow pit
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase);
    MovimientoMT registro = RegistroPrueba("T", false, c.prestamo);
    CapaMT capa = CapaPrueba(registro, c.clase);
    // Half the layer counts as precut rock, which drives the quantities in the cases.
    capa.SetCuotaRocaPrecorte(0.5);
    Tarea* tarea = Nueva("O");
    // The borrow-pit case goes through GenerarPrestamoMT, the others through GenerarDesmonteMT.
    ASSERT_TRUE(c.prestamo ? GenerarPrestamoMT(capa, *tarea) : GenerarDesmonteMT(capa, *tarea));
    std::vector<double> esperadas = c.mediciones;
    // The expected haul line, appended last, is the layer's own haul time.
    esperadas.push_back(capa.TiempoAcarreo());
    const ActividadLeida a = LeerActividad(*tarea);
    ASSERT_EQ(a.mediciones.size(), esperadas.size());
    // Compared within 1e-9, since 800 - 2.5 - 0.15 is not exact in binary.
    for (std::size_t i = 0; i < esperadas.size(); ++i) EXPECT_NEAR(a.mediciones[i], esperadas[i], 1e-9) << i;
    // Codes the bank lacks, such as "ABB995b" for class 5, are dropped from the units.
    EXPECT_EQ(a.unidades, c.unidades);
  }
}

TEST_F(ActividadesCapaTest, TheCutsHaulLineIsTheLayersShareOfTheRecordsHaulTime) {
  struct Caso {
    const char* nombre;
    int periodo;
    double tiempoCapas, volumenRegistro;
    double horas;  // -1: the layer's own haul time
  };
  // Period -1 means no volume period, so the layer's own time is used. Period 0 gives 30 × 800 /
  // 1600 = 15. A zero record haul time or a zero record volume falls back to the layer's own time
  // rather than giving 0 or dividing by zero.
  for (const Caso& c : {Caso{"no volume period", -1, 30.0, 1600.0, -1.0},
                        Caso{"a share of the record", 0, 30.0, 1600.0, 15.0},  // 30 x 800 / 1600
                        Caso{"a record without haul time", 2, 0.0, 1600.0, -1.0},
                        Caso{"a record without volume", 0, 30.0, 0.0, -1.0}}) {
    SCOPED_TRACE(c.nombre);
    MovimientoMT registro = RegistroPrueba("T");
    registro.SetPeriodo(c.periodo);
    registro.SetTiempoAcarreoCapas(c.tiempoCapas);
    registro.SetVolumen(c.volumenRegistro);  // no layers: the computed volume
    CapaMT capa = CapaPrueba(registro, 1);
    Tarea* tarea = Nueva("X");
    ASSERT_TRUE(GenerarDesmonteMT(capa, *tarea));
    EXPECT_DOUBLE_EQ(LeerActividad(*tarea).mediciones.back(), c.horas < 0 ? capa.TiempoAcarreo() : c.horas);
  }
}

TEST_F(ActividadesCapaTest, TextsOfEachGenerator) {
  RecursosDelPrograma recursos;
  // The text suffix shared by every catalogued generator.
  const std::string rend = TextoIntegracion("UNIDREND") + TextoIntegracion("MEDIC");
  MovimientoMT registro = RegistroPrueba("T");
  registro.SetNombreDesmonte("D1_TR");
  MovimientoMT directo = RegistroPrueba(nullptr, true);
  MovimientoMT prestamo = RegistroPrueba("T", false, true);
  CapaMT tierra = CapaPrueba(registro, 1);
  CapaMT transito = CapaPrueba(registro, 2, 1000.5);  // adjusted 800.4
  CapaMT rocaDirecta = CapaPrueba(directo, 3);
  CapaMT dePrestamo = CapaPrueba(prestamo, 2);
  struct Caso {
    const char* nombre;
    bool (*generador)(const CapaMT&, Tarea&);
    const CapaMT* capa;
    std::string resumen, texto;
    std::vector<int> simbolo;
  };
  // The first symbol integer is 3 for cuts, 4 for fills and 1 for the borrow pit, and the third is
  // 5 for the direct generators. The borrow pit's texts carry no catalogue strings, and a fill
  // without its second unit writes "vacio" in its place.
  const std::vector<Caso> casos = {
      {"cut with an origin text",
       GenerarDesmonteMT,
       &tierra,
       "D1_TR",
       TextoIntegracion("DESMONDE") + "ABB996fa 200" + rend + "800",
       {3, 7, 0, 5, 0}},
      {"direct cut",
       GenerarDesmonteMediaLaderaMT,
       &rocaDirecta,
       TextoIntegracion("DESMEDLARE"),
       TextoIntegracion("DESMEDLADE") + "ABB996aa 80" + rend + "800",
       {3, 7, 5, 3, 0}},
      {"fill",
       GenerarTerraplenMT,
       &tierra,
       TextoIntegracion("TERRAPRE") + "2+0 - 2+500",
       TextoIntegracion("TERRAPDE") + "ABC010 400" + rend + "800",
       {4, 7, 0, 5, 0}},
      {"fill without second unit",
       GenerarTerraplenMT,
       &transito,
       TextoIntegracion("TERRAPRE") + "2+0 - 2+500",
       TextoIntegracion("TERRAPDE") + "vacio 320" + rend + "800.4",
       {4, 7, 0, 5, 0}},
      {"direct fill",
       GenerarTerraplenMediaLaderaMT,
       &rocaDirecta,
       TextoIntegracion("TERMEDLARE"),
       TextoIntegracion("TERMEDLADE") + "ABC030 100" + rend + "800",
       {4, 7, 5, 3, 0}},
      {"borrow pit",
       GenerarPrestamoMT,
       &dePrestamo,
       "Prestamo",
       "Prestamo: ABB996ea 160 m3*dia Volumen = 800",
       {1, 7, 0, 5, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Tarea* tarea = Nueva("X");
    ASSERT_TRUE(c.generador(*c.capa, *tarea));
    const ActividadLeida a = LeerActividad(*tarea);
    EXPECT_EQ(a.resumen, c.resumen);
    EXPECT_EQ(a.texto, c.texto);
    EXPECT_EQ(a.simbolo, c.simbolo);
  }
  // The fill's line is the quantity times the fourth coefficient; its second unit is its only unit.
  Tarea* relleno = Nueva("R");
  ASSERT_TRUE(GenerarTerraplenMT(tierra, *relleno));
  // 800 × 1.25 = 1000.
  EXPECT_EQ(LeerActividad(*relleno).mediciones, (std::vector<double>{1000.0}));
  EXPECT_EQ(LeerActividad(*relleno).unidades, (std::vector<std::string>{"ABC010"}));
  EXPECT_FLOAT_EQ(LeerActividad(*relleno).posicionFinal, 2.5F);  // a fill on the trunk: its own stations
}

TEST_F(ActividadesCapaTest, StationsGiveTheSummaryThePositionsAndTheNullPositionSymbol) {
  struct Caso {
    double inicial, final;
    std::string tramo;
    int primerEntero;
  };
  // The summary takes whole thousands, "+", then the rest. 12005 gives "12+5" without padding,
  // 999.5 gives "1+0", ±0.4 give "0+0", and -1500 gives "-1+-500" with the sign on both parts. Of
  // these cases, only 0 and 0 give a first symbol integer of 5.
  for (const Caso& c :
       {Caso{12345.4, 13100, "12+345 - 13+100", 3}, Caso{12005, 999.5, "12+5 - 1+0", 3},
        Caso{0, 0, "0+0 - 0+0", 5}, Caso{0.4, -0.4, "0+0 - 0+0", 3}, Caso{-1500, 0, "-1+-500 - 0+0", 3}}) {
    SCOPED_TRACE(c.tramo);
    MovimientoMT registro = RegistroPrueba("T");
    registro.SetEstacionInicialOrigen(c.inicial);
    registro.SetEstacionFinalOrigen(c.final);
    CapaMT capa = CapaPrueba(registro, 1);
    Tarea* tarea = Nueva("X");
    ASSERT_TRUE(GenerarDesmonteMT(capa, *tarea));
    const ActividadLeida a = LeerActividad(*tarea);
    EXPECT_EQ(a.resumen, c.tramo);  // no catalogue
    EXPECT_FLOAT_EQ(a.posicionInicial, static_cast<float>(c.inicial / 1000));
    EXPECT_EQ(a.simbolo.at(0), c.primerEntero);
  }
  // The stockpile and the borrow pit keep their first integer at null positions.
  MovimientoMT registro = RegistroPrueba("A", false, true);
  // Zero haul stations put both activities at null positions, yet their first integer stays 1,
  // unlike a cut's.
  registro.SetEstacionAcarreoOrigen(0);
  registro.SetEstacionAcarreoDestino(0);
  CapaMT capa = CapaPrueba(registro, 1);
  Tarea* acopio = Nueva("A");
  Tarea* prestamo = Nueva("P");
  ASSERT_TRUE(GenerarAcopioMT(capa, *acopio));
  ASSERT_TRUE(GenerarPrestamoMT(capa, *prestamo));
  EXPECT_EQ(LeerActividad(*acopio).simbolo.at(0), 1);
  EXPECT_EQ(LeerActividad(*prestamo).simbolo.at(0), 1);
}

TEST_F(ActividadesCapaTest, AMissingPieceLeavesTheActivityUnfilled) {
  MovimientoMT registro = RegistroPrueba("T");
  CapaMT roca = CapaPrueba(registro, 7);  // "ABB996ca": not in the bank
  Tarea* sinUnidad = Nueva("X");
  EXPECT_FALSE(GenerarDesmonteMT(roca, *sinUnidad));
  // A failed generator sets no duration, measurement lines, summary or symbol.
  EXPECT_EQ(sinUnidad->ObtenerDuracion(), -1.0F);
  EXPECT_EQ(sinUnidad->ListaMediciones().GetNum(), 0);
  EXPECT_TRUE(sinUnidad->ObtenerResumen().Narrow().empty());
  EXPECT_TRUE(sinUnidad->ReferenciaSimbolo().IsInvalid());

  // A direct fill whose second fill unit ("ABC020") is missing sets nothing.
  MovimientoMT directo = RegistroPrueba(nullptr, true);
  CapaMT transito = CapaPrueba(directo, 2);
  Tarea* relleno = Nueva("R");
  EXPECT_FALSE(GenerarTerraplenMediaLaderaMT(transito, *relleno));
  EXPECT_EQ(relleno->ObtenerDuracion(), -1.0F);
  EXPECT_EQ(relleno->ListaMediciones().GetNum(), 0);
  EXPECT_TRUE(relleno->ObtenerClaves().Items().empty());
  Tarea* origen = Nueva("O");
  Tarea* destino = Nueva("D");
  // The dispatcher fails with the destination unfilled, yet the origin is already filled and keeps
  // 3.2.
  EXPECT_FALSE(GenerarActividadesMovimientoMT(transito, origen, destino, true));
  EXPECT_EQ(origen->ObtenerDuracion(), 3.2F);    // "ABB996i": 800 / 250
  EXPECT_EQ(destino->ObtenerDuracion(), -1.0F);  // not aligned on an unfilled activity

  // Nothing below a quantity of 0 for a cut or a fill.
  CapaMT vacia = CapaPrueba(registro, 1, 0.0);
  Tarea* corte = Nueva("C");
  EXPECT_FALSE(GenerarDesmonteMT(vacia, *corte));
  EXPECT_FALSE(GenerarTerraplenMT(vacia, *corte));
  EXPECT_EQ(corte->ObtenerDuracion(), -1.0F);

  // A database without bank.
  PtBase* otra = CrearBase("sin_banco");
  {
    CapaMT tierra = CapaPrueba(registro, 1);
    // A task assigned to the database without a bank, so no generator finds its unit.
    const Retenido<Tarea> tarea(new Tarea());
    tarea->AsignarDuracion(-1.0F);
    ASSERT_EQ(tarea->Assign(otra), 0);
    EXPECT_FALSE(GenerarDesmonteMT(tierra, *tarea));
    EXPECT_FALSE(GenerarAcopioMT(tierra, *tarea));
    EXPECT_FALSE(GenerarPrestamoMT(tierra, *tarea));
    EXPECT_EQ(tarea->ObtenerDuracion(), -1.0F);
    EXPECT_EQ(tarea->ObtenerResumen().Narrow(), "Prestamo");  // set before the unit is looked up
  }
  CerrarBase(otra);
}

TEST_F(ActividadesCapaTest, TheDurationIsTheQuantityOverTheYieldToThreeDecimalsAndZeroForAYieldOfZero) {
  struct Caso {
    double rendimiento;
    float duracion;
    const char* texto;
  };
  // 800 / 3 = 266.666… rounds to 266.667, 800 / 0.5 = 1600, and a yield of 0 gives 0 instead of a
  // division. The yield text drops trailing zeros.
  for (const Caso& c : {Caso{3.0, 266.667F, "3"}, Caso{0.5, 1600.0F, "0.5"}, Caso{0.0, 0.0F, "0"}}) {
    SCOPED_TRACE(c.texto);
    {
      // The block changes and stores the yield of the first process of "ABB996fa", then releases
      // the bank, unit and process before generation runs.
      const Retenido<Banco> banco(ObtenerBanco(base_));
      const Retenido<UnidadDeObra> unidad(banco->BuscarUnidadDeObraPorCodigo("ABB996fa"));
      Proceso* proceso = nullptr;
      ASSERT_GE(unidad->Procesos().Get(proceso, 0), 0);
      const Retenido<Proceso> retenido(proceso);
      proceso->AsignarCantidad(c.rendimiento);
      ASSERT_EQ(proceso->Store(0), 0);
    }
    MovimientoMT registro = RegistroPrueba("A");
    CapaMT capa = CapaPrueba(registro, 1);
    Tarea* origen = Nueva("O");
    Tarea* destino = Nueva("D");
    EXPECT_TRUE(GenerarActividadesMovimientoMT(capa, origen, destino, true));
    EXPECT_EQ(origen->ObtenerDuracion(), c.duracion);
    EXPECT_EQ(LeerActividad(*origen).rendimiento, c.texto);
    EXPECT_EQ(destino->ObtenerDuracion(), c.duracion);  // aligned on the cut
  }
}

TEST_F(ActividadesCapaTest, WithoutTheCatalogueOnlyItsTextsAreMissing) {
  // No RecursosDelPrograma is created here, so the catalogue is absent.
  ASSERT_FALSE(CatalogoRecurso("INTEGRACION_VEXO").Existe());
  MovimientoMT registro = RegistroPrueba("A");
  CapaMT capa = CapaPrueba(registro, 1);
  Tarea* origen = Nueva("O");
  Tarea* destino = Nueva("D");
  EXPECT_TRUE(GenerarActividadesMovimientoMT(capa, origen, destino, true));
  // Without catalogue strings, the summary is the stations alone, and the text runs the code,
  // yield and 800 together. The stockpile has no name set, so its summary is empty.
  EXPECT_EQ(LeerActividad(*origen).resumen, "12+345 - 13+100");
  EXPECT_EQ(LeerActividad(*origen).texto, "ABB996fa 200800");
  EXPECT_EQ(LeerActividad(*destino).resumen, "");
  EXPECT_EQ(LeerActividad(*destino).texto, "ABC993a 400800");
}

}  // namespace
