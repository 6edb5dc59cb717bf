// Work-plan activities from a movement of a live earthworks project: the same activities as from
// the equivalent layer of a text model, the numbers of cut and fill texts with six decimals, and a
// movement of quantity 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actividades_prueba.h"
#include "core/catalogo_recurso.h"
#include "mdt/costeo/actividades_movimiento.h"
#include "tests/core/recursos_prueba.h"
#include "tests/mdt/movimientos_obra.h"

namespace {

using ActividadesProyectoTest = ActividadesPrueba;
using Claves = std::vector<std::string>;

// Everything but the texts and the haul line, which each family computes its own way.
void CompararSinTextos(ActividadLeida a, ActividadLeida b) {
  // The haul line, when present, is the last measurement. Both lists lose it only when they have
  // the same size above one, so a one-line activity keeps its only total and a size mismatch still
  // fails at the comparison below.
  if (!a.mediciones.empty() && a.mediciones.size() == b.mediciones.size() && a.mediciones.size() > 1) {
    a.mediciones.pop_back();
    b.mediciones.pop_back();
  }
  EXPECT_EQ(a.duracion, b.duracion);
  EXPECT_EQ(a.resumen, b.resumen);
  EXPECT_EQ(a.rendimiento, b.rendimiento);
  EXPECT_EQ(a.claves, b.claves);
  EXPECT_EQ(a.mediciones, b.mediciones);
  EXPECT_EQ(a.unidades, b.unidades);
  EXPECT_EQ(a.simbolo, b.simbolo);
  EXPECT_EQ(a.posicionInicial, b.posicionInicial);
  EXPECT_EQ(a.posicionFinal, b.posicionFinal);
}

TEST_F(ActividadesProyectoTest, AProjectMovementGivesTheActivitiesOfTheEquivalentLayer) {
  RecursosDelPrograma recursos;
  const std::string rend = TextoIntegracion("UNIDREND") + TextoIntegracion("MEDIC");
  ObraMovimientos o;
  // A movement of quantity 800 from a trunk cut to a trunk fill; the assertions that follow depend
  // on it landing in a fill.
  mdt::Movimiento movimiento = o.Mover("D1_100", "T1_1200", {}, 800, 600);
  ASSERT_TRUE(movimiento.DestinoEnTerraplen());
  ASSERT_EQ(movimiento.FactorConversion(), 1.2);  // trunk to trunk: the second factor

  // The same cut (trunk 0 to 200) and fill (trunk 1000 to 1400) as a text model's layer.
  MovimientoMT registro = RegistroPrueba("T");
  registro.SetEstacionInicialOrigen(0);
  registro.SetEstacionFinalOrigen(200);
  registro.SetEstacionInicialDestino(1000);
  registro.SetEstacionFinalDestino(1400);
  registro.SetNombreDesmonte(movimiento.DescripcionOrigen());
  registro.SetNombreTerraplen(movimiento.DescripcionDestino());
  // The layer holds 960 m3. With the fourth coefficient set to 1.2 below, its adjusted volume is
  // 960 / 1.2 = 800, the movement's quantity, which the VolumenAjustado assertion checks before
  // any activity is made.
  CapaMT capa = CapaPrueba(registro, 1, 960.0);
  MaterialMT material = capa.GetMaterial();
  material.SetCoeficiente(4, 1.2);
  // The material takes the movement's element number so both generators start from the same
  // material.
  material.SetNumero(static_cast<std::int32_t>(movimiento.GetEnteroElemento()));
  capa.SetMaterial(material);
  ASSERT_DOUBLE_EQ(capa.VolumenAjustado(), 800.0);

  Tarea* origenCapa = Nueva("OC");
  Tarea* destinoCapa = Nueva("DC");
  Tarea* origen = Nueva("OM");
  Tarea* destino = Nueva("DM");
  // Each family fills its own pair of fresh activities, so the project's results can be compared
  // with the layer's field by field.
  ASSERT_TRUE(GenerarActividadesMovimientoMT(capa, origenCapa, destinoCapa, true));
  ASSERT_TRUE(GenerarIntegracionMovimiento(movimiento, origen, destino, true));
  const ActividadLeida corte = LeerActividad(*origen);
  const ActividadLeida relleno = LeerActividad(*destino);
  CompararSinTextos(corte, LeerActividad(*origenCapa));
  CompararSinTextos(relleno, LeerActividad(*destinoCapa));
  // The fill has exactly one link, and Enlaces also expects that link to name the cut as its
  // predecessor.
  EXPECT_EQ(Enlaces(*destino, origen).size(), 1U);

  EXPECT_EQ(corte.claves, (Claves{"transporte de desmonte", "desmonte"}));
  // The cut's last measurement is the movement's haul time, the line CompararSinTextos drops.
  EXPECT_EQ(corte.mediciones.back(), movimiento.TiempoAcarreo());
  // The project's texts print their numbers with six decimals, while the layer's on the next line
  // print them bare.
  EXPECT_EQ(corte.texto, TextoIntegracion("DESMONDE") + "ABB996fa 200.000000" + rend + "800.000000");
  EXPECT_EQ(LeerActividad(*origenCapa).texto, TextoIntegracion("DESMONDE") + "ABB996fa 200" + rend + "800");
  // The fill measures the layer's raw 960, not the adjusted 800.
  EXPECT_EQ(relleno.mediciones, (std::vector<double>{960.0}));
  EXPECT_EQ(relleno.texto, TextoIntegracion("TERRAPDE") + "ABC010 400.000000" + rend + "800.000000");
}

TEST_F(ActividadesProyectoTest, TheDispatcherReadsTheProjectsTasks) {
  RecursosDelPrograma recursos;
  const std::string rend = TextoIntegracion("UNIDREND") + TextoIntegracion("MEDIC");
  ObraMovimientos o;
  struct Caso {
    const char* origen;
    const char* destino;
    bool directo;
    Claves claves, clavesDestino;
    std::string texto, textoDestino;
    bool enlazadas;
  };
  // The cases are a cut to a stockpile, a cut to a spoil tip that leaves the destination with no
  // keys, no text and no link, a borrow pit whose text is not built from the catalogue, and a
  // direct cut to fill whose two activities both carry the media ladera key.
  const std::vector<Caso> casos = {
      {"D1_100",
       "AC1",
       false,
       {"transporte de desmonte", "desmonte"},
       {"acopio"},
       TextoIntegracion("DESMONDE") + "ABB996fa 200.000000" + rend + "800.000000",
       TextoIntegracion("ACOPIODE") + "ABC993a 400" + rend + "800",
       true},
      {"D1_100",
       "VT1",
       false,
       {"transporte de desmonte", "desmonte"},
       {},
       TextoIntegracion("DESMONDE") + "ABB996fa 200.000000" + rend + "800.000000",
       "",
       false},
      {"PR1",
       "T1_1200",
       false,
       {"transporte de prestamos", "desmonte"},
       {"terrapl\xE9n"},
       "Prestamo: ABB996fa 200 m3*dia Volumen = 800",
       TextoIntegracion("TERRAPDE") + "ABC010 400.000000" + rend + "800.000000",
       true},
      {"D1",
       "T1",
       true,
       {"media ladera", "desmonte"},
       {"media ladera", "terrapl\xE9n"},
       TextoIntegracion("DESMEDLADE") + "ABB996i 250" + rend + "800",
       TextoIntegracion("TERMEDLADE") + "ABC010 400" + rend + "800",
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.origen) + " " + c.destino);
    mdt::Movimiento movimiento = o.Mover(c.origen, c.destino, {}, 800, 600);
    movimiento.SetIndicadorDestinoDirecto(c.directo);
    Tarea* origen = Nueva("O");
    Tarea* destino = Nueva("D");
    EXPECT_TRUE(GenerarIntegracionMovimiento(movimiento, origen, destino, true));
    const ActividadLeida a = LeerActividad(*origen);
    const ActividadLeida b = LeerActividad(*destino);
    EXPECT_EQ(a.claves, c.claves);
    EXPECT_EQ(b.claves, c.clavesDestino);
    EXPECT_EQ(a.texto, c.texto);
    EXPECT_EQ(b.texto, c.textoDestino);
    // Linked pairs must share one duration; the unlinked spoil-tip case is not checked for it.
    EXPECT_EQ(Enlaces(*destino, origen).size(), c.enlazadas ? 1U : 0U);
    if (c.enlazadas) {
      EXPECT_EQ(b.duracion, a.duracion);
    }
  }
  // The stockpile's positions are its location's stations (0 to 10).
  mdt::Movimiento alAcopio = o.Mover("D1_100", "AC1", {}, 800, 600);
  Tarea* acopio = Nueva("A");
  ASSERT_TRUE(GenerarAcopio(alAcopio, *acopio));
  // The final station 10 reads back as 0.01.
  EXPECT_FLOAT_EQ(LeerActividad(*acopio).posicionFinal, 0.01F);
  EXPECT_EQ(LeerActividad(*acopio).simbolo, (std::vector<int>{1, 43008, 0, 3, 0}));
}

TEST_F(ActividadesProyectoTest, AMovementOfQuantityZeroFillsOnlyAStockpileOrABorrowPit) {
  ObraMovimientos o;
  // Both movements carry quantity 0: the first goes from a cut to a fill, the second from a borrow
  // pit to a stockpile.
  const mdt::Movimiento corte = o.Mover("D1_100", "T1_1200", {}, 0, 600);
  const mdt::Movimiento prestamo = o.Mover("PR1", "AC1", {}, 0, 600);
  struct Caso {
    const char* nombre;
    bool (*generador)(const mdt::Movimiento&, Tarea&);
    const mdt::Movimiento* movimiento;
    bool lleno;
  };
  for (const Caso& c : {Caso{"cut", GenerarDesmonte, &corte, false},
                        Caso{"direct cut", GenerarDesmonteMediaLadera, &corte, false},
                        Caso{"fill", GenerarTerraplen, &corte, false},
                        Caso{"direct fill", GenerarTerraplenMediaLadera, &corte, false},
                        Caso{"stockpile", GenerarAcopio, &prestamo, true},
                        Caso{"borrow pit", GenerarPrestamo, &prestamo, true}}) {
    SCOPED_TRACE(c.nombre);
    Tarea* tarea = Nueva("X");
    // Only the stockpile and borrow-pit generators accept quantity 0 and set the duration to 0.
    // The others return false and leave the -1 that Nueva gives.
    EXPECT_EQ(c.generador(*c.movimiento, *tarea), c.lleno);
    EXPECT_EQ(tarea->ObtenerDuracion(), c.lleno ? 0.0F : -1.0F);
  }
}

}  // namespace
