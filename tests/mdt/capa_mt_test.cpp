// Layers of the text model: adjusted volume, loads, speed and times, shares, price codes, copies;
// and the movement record's sums over its layers.
#include "mdt/capa_mt.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "mdt/modelo_texto.h"
#include "mdt/movimiento_mt.h"
#include "platform/objectdb/ptvalues.h"
#include "platform/objectdb/valuesets.h"

namespace {

// Builds a material whose fourth coefficient divides the layer's volume, as the cases below show:
// 100 with 1.25 gives an adjusted 80. Every other coefficient keeps its default.
MaterialMT MaterialCapa(std::int32_t clase, double coeficiente4 = 1.0, const std::string& codigo = "M") {
  MaterialMT material;
  material.SetCodigo(codigo);
  material.SetClase(clase);
  material.SetCoeficiente(4, coeficiente4);
  return material;
}

// A layer built without a record pointer. Only its material and volume are set, and its distance
// keeps its default.
CapaMT CapaDe(std::int32_t clase, double volumen, double coeficiente4 = 1.0) {
  CapaMT capa;
  capa.SetMaterial(MaterialCapa(clase, coeficiente4));
  capa.SetVolumen(volumen);
  return capa;
}

// Restores the tuning coefficients a test changes.
class CoeficientesGuardados {
 public:
  CoeficientesGuardados() = default;
  // Puts each of the three global tuning coefficients back to 1.0, not to values saved at
  // construction. It runs even when an expectation has failed, so later tests start from 1.0.
  ~CoeficientesGuardados() {
    SetCoeficienteTierraDirecta(1.0);
    SetCoeficienteTransito(1.0);
    SetCoeficienteRoca(1.0);
  }
  // Copying is deleted, so each test holds a single guard and the reset runs once.
  CoeficientesGuardados(const CoeficientesGuardados&) = delete;
  CoeficientesGuardados& operator=(const CoeficientesGuardados&) = delete;
};

TEST(MdtCapaMT, AdjustedVolumeByClassAndTuningCoefficients) {
  // Declared before the setters, so it is destroyed after the loop and its checks have run.
  const CoeficientesGuardados guardados;
  SetCoeficienteTierraDirecta(2.0);
  SetCoeficienteTransito(3.0);
  SetCoeficienteRoca(5.0);
  struct Caso {
    std::int32_t clase;
    bool directo;
    double esperado;
  };
  // The base is 100 / 1.25 = 80. Class 1 is multiplied by the direct-earth 2 only when direct
  // (160), and direct class 0 stays at 80. Class 2 takes the transit 3 (240), classes 3 and 8 take
  // the rock 5 (400), and class 9 takes no factor (80).
  for (const Caso& caso :
       {Caso{1, false, 80.0}, Caso{1, true, 160.0}, Caso{0, true, 80.0}, Caso{2, false, 240.0},
        Caso{3, false, 400.0}, Caso{8, true, 400.0}, Caso{9, false, 80.0}}) {
    CapaMT capa = CapaDe(caso.clase, 100.0, 1.25);
    capa.SetDirecto(caso.directo);
    EXPECT_DOUBLE_EQ(capa.VolumenAjustado(), caso.esperado) << caso.clase << caso.directo;
  }
  // The default material's -1.0 turns the volume negative.
  CapaMT porDefecto;
  porDefecto.SetVolumen(100.0);
  EXPECT_EQ(porDefecto.VolumenAjustado(), -100.0);
  // The negative adjusted volume yields no loads, like a zero volume below.
  EXPECT_EQ(porDefecto.NumeroCargas(), 0);
}

TEST(MdtCapaMT, LoadsSpeedAndTimes) {
  // The load count steps at 15: 15 gives 2, while 14 and 14.9 give 1. A zero or negative volume
  // gives 0, and 1e300 saturates at the int maximum 2147483647 instead of overflowing.
  for (const auto& [volumen, cargas] :
       {std::pair{0.0, 0}, {15.0, 2}, {14.9, 1}, {14.0, 1}, {-3.0, 0}, {1e300, 2147483647}}) {
    EXPECT_EQ(CapaDe(1, volumen).NumeroCargas(), cargas) << volumen;
  }
  struct Caso {
    double distancia;
    double velocidad;
    double fijo;
  };
  // Speed rises in steps with distance, from 15 at 0 to 45 at 10, and the fixed time moves from
  // 0.167 to 0.2333333333 between 2 and 3. Velocidad and TiempoFijo are compared exactly, so they
  // must return these very values.
  for (const Caso& caso :
       {Caso{0.0, 15, 0.167}, Caso{0.5, 20, 0.167}, Caso{1.0, 23, 0.167}, Caso{2.0, 28, 0.167},
        Caso{3.0, 30, 0.2333333333}, Caso{5.0, 40, 0.2333333333}, Caso{10.0, 45, 0.2333333333}}) {
    CapaMT capa = CapaDe(1, 20.0);
    capa.SetDistancia(caso.distancia);
    EXPECT_EQ(capa.Velocidad(), caso.velocidad) << caso.distancia;
    EXPECT_EQ(capa.TiempoFijo(), caso.fijo) << caso.distancia;
    // A round trip is twice the fixed time plus two legs at the speed. At distance 2 that is 2 ×
    // (0.167 + 4 / 28) ≈ 0.6197.
    EXPECT_DOUBLE_EQ(capa.TiempoAcarreo(), 2 * (caso.fijo + 2 * caso.distancia / caso.velocidad))
        << caso.distancia;
  }
  // A direct layer hauls in no time unless its record has a volume period.
  MovimientoMT movimiento;
  movimiento.SetDirecto(true);
  // A layer built on a record takes the record's direct flag, as the next check shows without any
  // SetDirecto on the layer.
  CapaMT directa(&movimiento);
  EXPECT_TRUE(directa.GetDirecto());
  directa.SetMaterial(MaterialCapa(1));
  directa.SetVolumen(20.0);
  directa.SetDistancia(4.0);
  EXPECT_EQ(directa.TiempoAcarreo(), 0.0);
  // Setting any period, even 0, gives the direct layer a positive haul time.
  movimiento.SetPeriodo(0);
  EXPECT_GT(directa.TiempoAcarreo(), 0.0);
  // A zero volume gives no haul time even for a layer that is not direct.
  EXPECT_EQ(CapaDe(1, 0.0).TiempoAcarreo(), 0.0);

  CapaMT pesada = CapaDe(3, 10.0);
  pesada.SetDistancia(2.0);
  // Class 3 weighs 1.6 tonnes per unit of volume here, so 10 gives 16.
  EXPECT_DOUBLE_EQ(pesada.Toneladas(), 16.0);
  EXPECT_EQ(pesada.DistanciaMedia(), 2.0);
  // Class 3 counts its whole volume as precut rock; class 4 counts none.
  EXPECT_EQ(pesada.VolumenRocaPrecorte(), 10.0);
  EXPECT_EQ(CapaDe(4, 10.0).VolumenRocaPrecorte(), 0.0);
  EXPECT_EQ(CapaDe(1, -10.0).DistanciaMedia(), 0.0);
}

TEST(MdtCapaMT, SharesOfTheModelTotals) {
  ModeloTextoMT modelo;
  const CapaMT roca = CapaDe(5, 20.0);
  // With an empty model both shares are 0, so no division by a zero total happens.
  EXPECT_EQ(roca.CuotaTierra(modelo), 0.0);
  EXPECT_EQ(roca.CuotaRocaPrecorte(modelo), 0.0);
  MovimientoMT movimiento;
  // The layers have classes 1, 1, 3, 4, 7 and volumes 30, 10, 50, 70, 30. Earth is class 1 (40),
  // and precut rock is classes 3 and 7 but not 4 (80). VolumenClase(3, true) sums class 3 and
  // above (150), while false takes that class alone (70).
  for (const CapaMT& capa :
       {CapaDe(1, 30.0), CapaDe(1, 10.0), CapaDe(3, 50.0), CapaDe(4, 70.0), CapaDe(7, 30.0)}) {
    movimiento.AnadirCapa(capa);
  }
  modelo.AnadirMovimiento(movimiento);
  EXPECT_EQ(modelo.VolumenTierra(), 40.0);
  EXPECT_EQ(modelo.VolumenRocaPrecorte(), 80.0);
  EXPECT_EQ(modelo.VolumenClase(3, true), 150.0);
  EXPECT_EQ(modelo.VolumenClase(4, false), 70.0);
  EXPECT_EQ(modelo.VolumenMaterial("M"), 190.0);
  EXPECT_EQ(modelo.VolumenTotal(), 190.0);
  // A share is the layer's volume over the model total of its kind: 10 / 40 = 0.25. The class-5
  // layer, though not in the model, gets 20 / 80 = 0.25, while class 4 is not precut rock and gets
  // 0.
  EXPECT_EQ(CapaDe(1, 10.0).CuotaTierra(modelo), 0.25);
  EXPECT_EQ(roca.CuotaRocaPrecorte(modelo), 0.25);
  EXPECT_EQ(CapaDe(4, 20.0).CuotaRocaPrecorte(modelo), 0.0);

  // A copied layer keeps its shares and its movement record.
  CapaMT capa = CapaDe(1, 10.0);
  capa.SetCuotaTierra(0.5);
  capa.SetCuotaRocaPrecorte(0.125);
  capa.SetMovimiento(&movimiento);
  // The copied layer keeps pointing at the same record.
  const CapaMT copia = capa;
  EXPECT_EQ(copia.GetCuotaTierra(), 0.5);
  EXPECT_EQ(copia.GetCuotaRocaPrecorte(), 0.125);
  EXPECT_EQ(copia.GetMovimiento(), &movimiento);
  // The layers of a copied record designate the copy.
  MovimientoMT conCapa;
  // The layer is built designating the record it is then added to.
  conCapa.AnadirCapa(CapaMT(&conCapa));
  const MovimientoMT copiaMovimiento = conCapa;
  EXPECT_EQ(copiaMovimiento.GetCapas().at(0).GetMovimiento(), &copiaMovimiento);
  // Twenty push_backs make the vector reallocate, so elements are copied or moved to new
  // addresses. Every layer must still point at its element's final address.
  std::vector<MovimientoMT> lista;
  for (int i = 0; i < 20; ++i) {
    lista.push_back(conCapa);
  }
  for (const MovimientoMT& registro : lista) {
    EXPECT_EQ(registro.GetCapas().at(0).GetMovimiento(), &registro);
  }
}

// Gathers the measurement codes in the order the set's Items() returns them.
std::vector<std::string> CodigosDe(const CapaMT& capa) {
  PtStringLSet codigos;
  capa.CodigosMedicion(codigos);
  std::vector<std::string> textos;
  for (const PtString& codigo : codigos.Items()) {
    textos.push_back(codigo.Narrow());
  }
  return textos;
}

TEST(MdtCapaMT, PriceCodeTables) {
  struct Caso {
    std::int32_t clase;
    bool directo;
    const char* excavacion;
    const char* ponerExcavacion;
    const char* terraplen;
    const char* ponerTerraplen;
    const char* otroTerraplen;
    std::vector<std::string> medicion;
  };
  // Each row gives the code each getter leaves, the code each Poner variant returns, and the
  // measurement codes. Class 0 has no fill code, yet its Poner gives "ABB993f". Class 9 excavates
  // with "ABB996g", yet Poner gives "ABB996fa". Class 1 adds "ABB994h"; classes 3, 5, 7 and 8 add
  // their "ABB995" code and "ABB995e"; classes 4 and 6 keep only their excavation code.
  const std::vector<Caso> casos{
      {0, false, "ABB993a", "ABB993a", "", "ABB993f", "", {"ABB993a"}},
      {1, false, "ABB996fa", "ABB996fa", "ABC993a", "ABC993a", "ABC010", {"ABB996fa", "ABB994h"}},
      {1, true, "ABB996i", "ABB996i", "ABC993a", "ABC993a", "ABC010", {"ABB996i", "ABB994h"}},
      {2, false, "ABB996ea", "ABB996ea", "ABC993b", "ABC993b", "ABC020", {"ABB996ea"}},
      {3, false, "ABB996aa", "ABB996aa", "ABC993c", "ABC993c", "ABC030", {"ABB996aa", "ABB995a", "ABB995e"}},
      {4, false, "ABB996aa", "ABB996aa", "ABC993c", "ABC993c", "ABC030", {"ABB996aa"}},
      {5, false, "ABB996ba", "ABB996ba", "ABC993c", "ABC993c", "ABC030", {"ABB996ba", "ABB995b", "ABB995e"}},
      {6, false, "ABB996ba", "ABB996ba", "ABC993c", "ABC993c", "ABC030", {"ABB996ba"}},
      {7, false, "ABB996ca", "ABB996ca", "ABC993c", "ABC993c", "ABC030", {"ABB996ca", "ABB995c", "ABB995e"}},
      {8, false, "ABB996da", "ABB996da", "ABC993c", "ABC993c", "ABC030", {"ABB996da", "ABB995d", "ABB995e"}},
      {9, false, "ABB996g", "ABB996fa", "", "ABC993c", "", {}},
  };
  for (const Caso& caso : casos) {
    CapaMT capa = CapaDe(caso.clase, 1.0);
    capa.SetDirecto(caso.directo);
    // Starting from "x" and reusing one string shows that each getter overwrites it. Class 0's
    // empty fill code replaces the excavation code left in it.
    PtString codigo("x");
    capa.CodigoExcavacion(codigo);
    EXPECT_EQ(codigo.Narrow(), caso.excavacion) << caso.clase;
    EXPECT_EQ(capa.PonerCodigoExcavacion(codigo).Narrow(), caso.ponerExcavacion) << caso.clase;
    capa.CodigoTerraplen(codigo);
    EXPECT_EQ(codigo.Narrow(), caso.terraplen) << caso.clase;
    EXPECT_EQ(capa.PonerCodigoTerraplen(codigo).Narrow(), caso.ponerTerraplen) << caso.clase;
    capa.OtroCodigoTerraplen(codigo);
    EXPECT_EQ(codigo.Narrow(), caso.otroTerraplen) << caso.clase;
    EXPECT_EQ(CodigosDe(capa), caso.medicion) << caso.clase;
  }
  // From a borrow pit: only "ABB996fa", whatever the class but 0; the excavation code stays.
  MovimientoMT prestamo;
  prestamo.SetDePrestamo(true);
  for (const bool directo : {false, true}) {
    // The layer gets the borrow flag only through its record here.
    CapaMT capa(&prestamo);
    capa.SetMaterial(MaterialCapa(2));
    capa.SetDirecto(directo);
    EXPECT_EQ(CodigosDe(capa), std::vector<std::string>{"ABB996fa"});
    PtString codigo;
    capa.CodigoExcavacion(codigo);
    // Class 2 excavates with "ABB996ea". A direct layer uses "ABB996i", the same code as a direct
    // class-1 layer in the table.
    EXPECT_EQ(codigo.Narrow(), directo ? "ABB996i" : "ABB996ea");
  }
}

TEST(MdtCapaMT, RowsAndSums) {
  // Two materials share the code "T", and reading "T" picks the first one, class 1.
  const std::vector<MaterialMT> catalogo{MaterialCapa(3, 1.0, "R"), MaterialCapa(1, 1.25, "T"),
                                         MaterialCapa(2, 1.0, "T")};
  std::istringstream entrada("T|100|X|7|R");
  CapaMT capa;
  capa.SetTexto("clave");
  // The read does not overwrite the layer's text.
  LeerCapaMT(entrada, capa, catalogo);
  EXPECT_EQ(capa.GetMaterial().GetClase(), 1);
  EXPECT_EQ(capa.GetVolumen(), 100.0);
  EXPECT_EQ(capa.GetTexto(), "clave");
  // "X" is not in the catalogue, so the material becomes a default one rather than keeping "T".
  LeerCapaMT(entrada, capa, catalogo);
  EXPECT_EQ(capa.GetMaterial(), MaterialMT{});
  LeerCapaMT(entrada, capa, catalogo);
  EXPECT_EQ(capa.GetMaterial().GetCodigo(), "???");  // the end of the input: "*FIN", no such material
  EXPECT_EQ(capa.GetMaterial().GetClase(), 1);
  EXPECT_EQ(capa.GetVolumen(), 0.0);

  CapaMT tierra;
  tierra.SetMaterial(catalogo.at(1));
  tierra.SetVolumen(100.0);
  std::ostringstream salida;
  EscribirCapaMT(salida, tierra);
  EXPECT_EQ(salida.str(), "|T|100.000000\n");  // the volume as read, not the adjusted 80

  std::vector<CapaMT> capas{tierra, CapaDe(1, 5.0), tierra};
  // Sums the adjusted volumes of the "T" layers: two volumes of 100 with coefficient 1.25 give 80
  // + 80 = 160. The "M" layer is left out.
  EXPECT_EQ(SumarVolumenMaterial(capas, "T"), 160.0);
  EXPECT_EQ(SumarVolumenMaterial({}, "T"), 0.0);
  // Layers are ordered by class alone, so equal classes with volumes 1 and 5 are not less.
  EXPECT_TRUE(CapaDe(1, 1.0) < CapaDe(2, 1.0));
  EXPECT_FALSE(CapaDe(2, 1.0) < CapaDe(2, 5.0));
}

TEST(MdtMovimientoMT, SumsOverLayersAndStations) {
  MovimientoMT movimiento;
  // An empty record reports -1 as its computed volume, speed 0, no first-node name and a fill
  // destination.
  EXPECT_EQ(movimiento.VolumenCalculado(), -1.0);
  EXPECT_EQ(movimiento.VelocidadPrimeraCapa(), 0.0);
  EXPECT_EQ(movimiento.NombrePrimerNodo(), "");
  EXPECT_TRUE(movimiento.DestinoEnTerraplen());
  MaterialMT tierra = MaterialCapa(1, 1.0, "T");
  tierra.SetCoeficiente(2, 0.25);
  // Three layers of volume 20 at distance 1: class 1 "T", class 3, and class 1 marked borrow. All
  // share one haul time, so every sum is a multiple of it.
  for (const auto& [material, prestamo] :
       {std::pair{tierra, false}, {MaterialCapa(3), false}, {MaterialCapa(1), true}}) {
    CapaMT capa(&movimiento);
    capa.SetMaterial(material);
    capa.SetVolumen(20.0);
    capa.SetDistancia(1.0);
    capa.SetDePrestamo(prestamo);
    movimiento.AnadirCapa(capa);
  }
  const double tiempo = movimiento.GetCapas().at(0).TiempoAcarreo();
  EXPECT_DOUBLE_EQ(movimiento.TiempoAcarreo(), 3 * tiempo);
  EXPECT_DOUBLE_EQ(movimiento.TiempoAcarreoSinPrestamo(), 2 * tiempo);
  EXPECT_DOUBLE_EQ(movimiento.TiempoAcarreoPrestamo(), tiempo);
  EXPECT_DOUBLE_EQ(movimiento.TiempoAcarreoRocaSinPrestamo(), tiempo);
  EXPECT_DOUBLE_EQ(movimiento.TiempoAcarreoClaseSinPrestamo(1), tiempo);
  // Each layer of 20 gives 2 loads, and the computed volume sums the raw 20s. Class 1 counts both
  // class-1 layers (40), while material "T" counts only the first (20).
  EXPECT_EQ(movimiento.NumeroCargas(), 3 * 2);
  EXPECT_EQ(movimiento.VolumenCalculado(), 60.0);
  EXPECT_EQ(movimiento.VolumenClase(1), 40.0);
  EXPECT_EQ(movimiento.VolumenMaterial("T"), 20.0);
  // 23 is the speed for distance 1 from the table above.
  EXPECT_EQ(movimiento.VelocidadPrimeraCapa(), 23.0);
  // Class 1, whose first layer has coefficient 2 set to 0.25, gives 1.25. Class 5, which no layer
  // has, gives 1.0, and a direct record gives 1.0 for class 1 too.
  EXPECT_EQ(movimiento.FactorClase(2, 1), 1.25);
  EXPECT_EQ(movimiento.FactorClase(2, 5), 1.0);
  movimiento.SetDirecto(true);
  EXPECT_EQ(movimiento.FactorClase(2, 1), 1.0);
  EXPECT_EQ(movimiento.DistanciaAcarreo(), 10.0);

  // Six distinct stations show which one each query returns. Off the trunk, the final station is
  // the origin haul station 1 and the destination one is 4; on the trunk, they are the initial and
  // final stations 2, 3, 5 and 6.
  movimiento.SetEstacionAcarreoOrigen(1.0);
  movimiento.SetEstacionInicialOrigen(2.0);
  movimiento.SetEstacionFinalOrigen(3.0);
  movimiento.SetEstacionAcarreoDestino(4.0);
  movimiento.SetEstacionInicialDestino(5.0);
  movimiento.SetEstacionFinalDestino(6.0);
  EXPECT_EQ(movimiento.EstacionFinal(), 1.0);
  EXPECT_EQ(movimiento.EstacionFinalDestinoAcarreo(), 4.0);
  movimiento.SetTroncal(true);
  EXPECT_EQ(movimiento.EstacionInicial(), 2.0);
  EXPECT_EQ(movimiento.EstacionFinal(), 3.0);
  EXPECT_EQ(movimiento.EstacionInicialDestinoAcarreo(), 5.0);
  EXPECT_EQ(movimiento.EstacionFinalDestinoAcarreo(), 6.0);
  EXPECT_TRUE(movimiento.TroncalSinPrestamo());
  // Marking the trunk record as borrow brings the initial station back to the haul station 1 and
  // makes TroncalSinPrestamo false.
  movimiento.SetDePrestamo(true);
  EXPECT_EQ(movimiento.EstacionInicial(), 1.0);
  EXPECT_FALSE(movimiento.TroncalSinPrestamo());
  // A two-node path whose first node is "V" sends the destination to a spoil tip. It is then no
  // trunk fill, and the destination final station falls back to the haul station 4.
  CaminoMT camino{0.0, {}};
  camino.nodos.resize(2);
  camino.nodos.at(0).SetNombre("V");
  movimiento.SetCamino(camino);
  EXPECT_TRUE(movimiento.DestinoEnVertedero());
  EXPECT_FALSE(movimiento.DestinoEnTerraplenTroncal());
  EXPECT_EQ(movimiento.EstacionFinalDestinoAcarreo(), 4.0);
}

}  // namespace
