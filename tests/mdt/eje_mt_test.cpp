// Axis records of the text model: the axes section's rows read field by field, copies that keep
// their rows' owner, and the station lookups over fill and cut rows.
#include "mdt/eje_mt.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "mdt/modelo_texto.h"

namespace {

// Wraps the text in a stream for LeerModeloMT; each test passes whole sections as '|'-separated
// fields ending in "*FIN|".
void LeerEjes(const std::string& texto, ModeloTextoMT& modelo) {
  std::istringstream entrada(texto);
  LeerModeloMT(entrada, modelo);
}

// Builds a movement whose origin range is origin ±10 and whose destination range is destination
// ±5. Fill rows match on the destination and cut rows on the origin, so the expected stations
// below are these offsets: a destination of 99.9 gives 94.9 to 104.9.
MovimientoMT MovimientoEn(double origen, double destino) {
  MovimientoMT movimiento;
  movimiento.SetEstacionOrigen(origen);
  movimiento.SetEstacionInicialOrigen(origen - 10.0);
  movimiento.SetEstacionFinalOrigen(origen + 10.0);
  movimiento.SetEstacionDestino(destino);
  movimiento.SetEstacionInicialDestino(destino - 5.0);
  movimiento.SetEstacionFinalDestino(destino + 5.0);
  return movimiento;
}

TEST(MdtEjeMT, SectionFieldsAndMarkers) {
  ModeloTextoMT modelo;
  // The tag is kept as read; a missing "***TRAMOS" drops its field; an unflagged fill reads two
  // fields after its station whatever they are; a cut's empty marker field means no layers.
  LeerEjes(
      "*CatalogoMateriales|1|T|1|1|0|0|0|1|0|0|1|"
      "*Ejes|3|**TRX|Ejes|A|1|2|3|4|5|6|7|8|9|10|x|***VOLINFOS|****TERRAPLENES|2|0|5|4|F1|100|*****Capas|99|"
      "1|5|4|F2|200|1|1|2|3|txt|****DESMONTES|2|0|9|8|D1|300||1|9|8|D2|400|*****Capas|2|T|10|Z|20|1|2|3|p|"
      "**TR|Ejes|TR|0|0|0|0|0|0|0|0|0|0|***TRAMOS|2|a|b|***VOLINFOS|****TERRAPLENES|0|****DESMONTES|0|"
      "Tunel2|Ejes|TU|0|0|0|0|0|0|0|0|0|0|***TRAMOS|0|otro|*FIN|",
      modelo);
  ASSERT_EQ(modelo.NumeroEjes(), 3U);
  const EjeMT& eje = modelo.GetEjes().at(0);
  EXPECT_EQ(eje.GetCabecera(), "**TRX");
  EXPECT_FALSE(eje.GetTroncal());
  // The ten values read after the code are 1 to 10, so GetValor(6) answers 6. SumaValores gives 21
  // = 1+2+3+4+5+6, and the last four values are the four volumes, 7 to 10.
  EXPECT_EQ(eje.GetValor(6), 6.0);
  EXPECT_EQ(eje.SumaValores(), 21.0);
  EXPECT_EQ(eje.GetVolumenDesmonteTransito(), 7.0);
  EXPECT_EQ(eje.GetVolumenDesmonteTierra(), 8.0);
  EXPECT_EQ(eje.GetVolumenTierraVegetal(), 9.0);
  EXPECT_EQ(eje.GetVolumenTerraplen(), 10.0);
  // The "x" after the ten values is not "***TRAMOS", so no section list is read for this axis.
  EXPECT_TRUE(eje.GetTramos().empty());
  ASSERT_EQ(eje.GetTerraplenes().size(), 2U);
  EXPECT_EQ(eje.GetTerraplenes().at(0).GetDatosVertedero().GetTexto(), "???");
  EXPECT_TRUE(eje.GetTerraplenes().at(1).VertederoIndicado());
  EXPECT_EQ(eje.GetTerraplenes().at(1).GetDatosVertedero().GetTexto(), "txt");
  ASSERT_EQ(eje.GetDesmontes().size(), 2U);
  EXPECT_TRUE(eje.GetDesmontes().at(0).GetCapas().empty());
  const DesmonteMT& conCapas = eje.GetDesmontes().at(1);
  ASSERT_EQ(conCapas.GetCapas().size(), 2U);
  EXPECT_EQ(conCapas.GetCapas().at(1).GetMaterial().GetCodigo(), "???");
  EXPECT_EQ(conCapas.GetCapas().at(0).GetCuotaTierra(), 0.0);
  EXPECT_EQ(conCapas.GetDatosPrestamo().GetTexto(), "p");
  EXPECT_EQ(conCapas.GetModelo(), &modelo);
  EXPECT_TRUE(modelo.GetEjes().at(1).GetTroncal());
  EXPECT_EQ(modelo.GetEjes().at(1).GetTramos(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(modelo.GetEjes().at(2).GetTerraplenes().empty());
  // Lookup matches the whole code. "T" is only a prefix of "TR" and "TU", so it finds nothing.
  EXPECT_EQ(modelo.BuscarEje("TU"), &modelo.GetEjes().at(2));
  EXPECT_EQ(modelo.BuscarEje("T"), nullptr);
}

TEST(MdtEjeMT, CutLayerSharesDivideByTheMovementsReadBefore) {
  ModeloTextoMT modelo;
  LeerEjes(
      "*CatalogoMateriales|2|T|1|1|0|0|0|1|0|0|1|R|1|3|0|0|0|1|0|0|2|"
      "*Movimientos|1|0|0|0|0|0|0|0|0|0|0|0|**CAMINO|0|0|***NODOS|**CAPAS|2|T|40|R|20|"
      "*Ejes|1|**TR|Ejes|TR|0|0|0|0|0|0|0|0|0|0|***TRAMOS|0|***VOLINFOS|****TERRAPLENES|0|****DESMONTES|1|"
      "0|1|1|D|5|*****Capas|2|T|10|R|5|*FIN|",
      modelo);
  const std::vector<CapaMT>& capas = modelo.GetEjes().at(0).GetDesmontes().at(0).GetCapas();
  ASSERT_EQ(capas.size(), 2U);
  // The cut layers T 10 and R 5 are measured against the movement's layers T 40 and R 20: 10/40 =
  // 0.25, 5/40 = 0.125 and 5/20 = 0.25.
  EXPECT_EQ(capas.at(0).GetCuotaTierra(), 0.25);
  EXPECT_EQ(capas.at(0).GetCuotaRocaPrecorte(), 0.0);
  EXPECT_EQ(capas.at(1).GetCuotaTierra(), 0.125);
  EXPECT_EQ(capas.at(1).GetCuotaRocaPrecorte(), 0.25);
}

TEST(MdtEjeMT, CopiesDesignateTheirOwnRows) {
  ModeloTextoMT modelo;
  EjeMT eje(&modelo);
  TerraplenMT fila;
  fila.SetEjePropietario(&eje);
  eje.AnadirTerraplen(fila);
  DesmonteMT corte;
  corte.SetEjePropietario(&eje);
  eje.AnadirDesmonte(corte);
  // Ten push_backs force the vector to reallocate. The check below shows that every copy's fill
  // row still points at that copy, not at the original or at a moved-from slot.
  std::vector<EjeMT> ejes;
  for (int i = 0; i < 10; ++i) {
    ejes.push_back(eje);
  }
  for (const EjeMT& copia : ejes) {
    EXPECT_EQ(copia.GetTerraplenes().at(0).GetEjePropietario(), &copia);
    EXPECT_EQ(copia.GetDesmontes().at(0).GetModelo(), &modelo);
  }
  // A copied row keeps its owner; a row without owner has no model.
  const TerraplenMT copiaFila = eje.GetTerraplenes().at(0);
  EXPECT_EQ(copiaFila.GetEjePropietario(), &eje);
  EXPECT_EQ(DesmonteMT().GetModelo(), nullptr);
  TerraplenMT sinVertedero;
  // Setting the flag alone does not make the dump data's indicator true.
  sinVertedero.SetIndicadorVertedero(true);
  EXPECT_FALSE(sinVertedero.GetDatosVertedero().GetIndicador());
}

TEST(MdtEjeMT, StationMatchRoundsToWholeNumbers) {
  struct Caso {
    double fila;
    double movimiento;
    bool sirve;
  };
  // Both stations are rounded to whole numbers before comparing. 1250.4 and 1249.6 both give 1250,
  // while 1250.5 gives 1251. -3.5 gives -4 and 0.5 gives 1, so halves go away from zero.
  for (const Caso& caso :
       {Caso{1250.4, 1249.6, true}, Caso{1250.4, 1250.5, false}, Caso{-4.0, -3.5, true},
        Caso{-4.0, -4.4, true}, Caso{1250.0, 1250.45, true}, Caso{0.0, 0.45, true}, Caso{1.0, 0.5, true}}) {
    TerraplenMT terraplen;
    terraplen.SetEstacion(caso.fila);
    DesmonteMT desmonte;
    desmonte.SetEstacion(caso.fila);
    EXPECT_EQ(terraplen.Sirve(MovimientoEn(0.0, caso.movimiento)), caso.sirve)
        << caso.fila << " " << caso.movimiento;
    EXPECT_EQ(desmonte.Sirve(MovimientoEn(caso.movimiento, 0.0)), caso.sirve)
        << caso.fila << " " << caso.movimiento;
  }
}

TEST(MdtEjeMT, StationLookups) {
  ModeloTextoMT modelo;
  TerraplenMT terraplen;
  terraplen.SetEstacion(100.0);
  // With no movements the lookup answers 0, and the stored final station stays -1.
  EXPECT_EQ(terraplen.TomarEstacionFinal(modelo), 0.0);
  EXPECT_EQ(terraplen.GetEstacionFinal(), -1.0);
  DesmonteMT desmonte;
  desmonte.SetEstacion(500.0);
  // An empty movement list answers -9999999.99 for both extremes.
  EXPECT_EQ(desmonte.EstacionFinalMaxima({}), -9999999.99);
  EXPECT_EQ(desmonte.EstacionInicialMinima({}), -9999999.99);

  MovimientoMT conMaterial = MovimientoEn(500.2, 100.3);
  CapaMT capa(&conMaterial);
  MaterialMT material;
  material.SetCodigo("T");
  material.SetCoeficiente(4, 1.0);
  capa.SetMaterial(material);
  capa.SetVolumen(10.0);
  conMaterial.AnadirCapa(capa);
  modelo.AnadirMovimiento(MovimientoEn(300.0, 700.0));
  modelo.AnadirMovimiento(MovimientoEn(499.8, 99.9));
  modelo.AnadirMovimiento(conMaterial);
  modelo.AnadirMovimiento(MovimientoEn(520.0, 100.0));
  // The first movement whose rounded destination is 100 is the one at 99.9, giving 99.9+5 and
  // 99.9-5. The cut takes the one whose origin is 499.8, giving 499.8±10. The lookup also stores
  // the cut's initial station.
  EXPECT_DOUBLE_EQ(terraplen.TomarEstacionFinal(modelo), 104.9);
  EXPECT_DOUBLE_EQ(terraplen.TomarEstacionInicial(modelo), 94.9);
  EXPECT_DOUBLE_EQ(desmonte.TomarEstacionFinal(modelo), 509.8);
  EXPECT_DOUBLE_EQ(desmonte.TomarEstacionInicial(modelo), 489.8);
  EXPECT_DOUBLE_EQ(desmonte.GetEstacionInicial(), 489.8);

  const std::vector<MovimientoMT>& todos = modelo.GetMovimientos();
  // The output starts with one element. Each lookup appends, and none clears: the destinations
  // 99.9, 100.3 and 100.0 add three.
  std::vector<MovimientoMT> salida(1);
  terraplen.MovimientosEnEstacion(todos, salida);
  EXPECT_EQ(salida.size(), 4U);
  // This appends only when the row is a dump. Once it is, the same three matches are added again.
  terraplen.MovimientosEnEstacionSiVertedero(todos, salida);
  EXPECT_EQ(salida.size(), 4U);
  terraplen.SetEsVertedero(true);
  terraplen.MovimientosEnEstacionSiVertedero(todos, salida);
  EXPECT_EQ(salida.size(), 7U);
  // This row has no indicator, so nothing is appended.
  terraplen.MovimientosEnEstacionSiIndicado(todos, salida);
  EXPECT_EQ(salida.size(), 7U);
  salida.clear();
  desmonte.MovimientosEnEstacion(todos, salida);
  ASSERT_EQ(salida.size(), 2U);
  // The appended copy's layer points at the copy inside the output, not at the movement stored in
  // the model.
  EXPECT_EQ(salida.at(1).GetCapas().at(0).GetMovimiento(), &salida.at(1));
  // Of the two origin matches (499.8 and 500.2), only the 500.2 movement has a layer of material
  // "T".
  desmonte.MovimientosEnEstacionConMaterial(todos, "T", salida);
  EXPECT_EQ(salida.size(), 3U);
  desmonte.MovimientosEnEstacionSiPrestamo(todos, salida);
  EXPECT_EQ(salida.size(), 3U);
  desmonte.MovimientosDelModeloEnEstacion(salida);
  EXPECT_EQ(salida.size(), 3U);  // no owner, no model
  // The maximum final station comes from 500.2+10. The minimum initial station comes from
  // 499.8-10.
  EXPECT_DOUBLE_EQ(desmonte.EstacionFinalMaxima(todos), 510.2);
  EXPECT_DOUBLE_EQ(desmonte.EstacionInicialMinima(todos), 489.8);

  EjeMT eje(&modelo);
  terraplen.SetEjePropietario(&eje);
  salida.clear();
  // Once the row has an owner axis, the model is reached through it and the three destination
  // matches are appended.
  terraplen.MovimientosDelModeloEnEstacion(salida);
  EXPECT_EQ(salida.size(), 3U);
}

TEST(MdtEjeMT, LargestVolumePerLength) {
  EjeMT eje;
  EXPECT_EQ(eje.MaximoDesmontePorLongitud(), 0.0);
  DesmonteMT fila;
  fila.SetVolumen(100.0);
  fila.SetEstacionInicial(20.0);
  fila.SetEstacionFinal(10.0);
  eje.AnadirDesmonte(fila);
  fila.SetVolumen(0.0);
  fila.SetEstacionFinal(20.0);
  eje.AnadirDesmonte(fila);
  // Length is taken as the distance between the stations, so 100 over 20→10 gives 10. A volume of
  // 0 over a zero length does not raise the maximum, but 1 over a zero length gives infinity.
  EXPECT_EQ(eje.MaximoDesmontePorLongitud(), 10.0);
  fila.SetVolumen(1.0);
  eje.AnadirDesmonte(fila);
  EXPECT_EQ(eje.MaximoDesmontePorLongitud(), std::numeric_limits<double>::infinity());
  TerraplenMT terraplen;
  terraplen.SetVolumen(-5.0);
  eje.AnadirTerraplen(terraplen);
  // A fill row whose only volume is negative leaves the maximum at 0.
  EXPECT_EQ(eje.MaximoTerraplenPorLongitud(), 0.0);
}

TEST(MdtEjeMT, CarryingAMovementOutTakesItsLayersFromTheRows) {
  ModeloTextoMT modelo;
  LeerEjes(
      "*CatalogoMateriales|1|T|1|1|0|0|0|1|0|0|1|*DatosGenerales|A1|0|0|0|0|0|0|0|0|0|"
      "*Ejes|1|**TR|Ejes|A1|0|0|0|0|0|0|0|0|0|0|***TRAMOS|0|***VOLINFOS|****TERRAPLENES|1|0|100|100|F|50|"
      "*****Capas|0|****DESMONTES|1|0|100|100|D|10|*****Capas|1|T|60|"
      "*Movimientos|1|0|0|0|0|0|10|0|0|50|0|0|**CAMINO|0|0|***NODOS|**CAPAS|1|T|25|*FIN|",
      modelo);
  const MovimientoMT& movimiento = modelo.GetMovimientos().at(0);
  EXPECT_EQ(movimiento.GetNombreProyecto(), "A1");
  // The movement's project name matches the general data's "A1", so it runs. Its T layer of 25
  // takes the cut layer from 60 to 35, and both rows drop from 100 to 75.
  modelo.EjecutarMovimiento(movimiento);
  const EjeMT& eje = modelo.GetEjes().at(0);
  EXPECT_EQ(eje.GetDesmontes().at(0).GetCapas().at(0).GetVolumen(), 35.0);
  EXPECT_EQ(eje.GetDesmontes().at(0).GetVolumenActual(), 75.0);
  EXPECT_EQ(eje.GetTerraplenes().at(0).GetVolumenActual(), 75.0);
  MovimientoMT otro = movimiento;
  otro.SetNombreProyecto("B");
  // The project name "B" differs, so the rows keep 75.
  modelo.EjecutarMovimiento(otro);
  EXPECT_EQ(eje.GetTerraplenes().at(0).GetVolumenActual(), 75.0);
  // The T layer answers class 1, and a layer with no material also answers 1.
  EXPECT_EQ(modelo.ClaseMaterialCapa(movimiento.GetCapas().at(0)), 1);
  EXPECT_EQ(modelo.ClaseMaterialCapa(CapaMT()), 1);
}

}  // namespace
