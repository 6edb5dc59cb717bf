// The whole text model file: a model with axes and movements written to the golden bytes and read
// back (also from CR LF line ends and under a decimal-comma locale), the reading of movements and
// their fixing-up against the axes, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"
#include "tests/support/directorio_temporal.h"

namespace {

const std::string kGoldenCompleto = KALVIO_SOURCE_DIR "/tests/mdt/golden/modelo_completo.txt";

std::string EscritoCompleto(const ModeloTextoMT& modelo) {
  std::ostringstream salida;
  EscribirModeloMT(salida, modelo);
  return salida.str();
}

void LeerCompleto(const std::string& texto, ModeloTextoMT& modelo) {
  std::istringstream entrada(texto);
  LeerModeloMT(entrada, modelo);
}

MaterialMT MaterialCompleto(const std::string& codigo, std::int32_t clase, double coeficiente4,
                            std::int32_t numero) {
  MaterialMT material;
  material.SetCodigo(codigo);
  material.SetClase(clase);
  material.SetTipo(clase == 3 ? 18 : 1);
  for (int i = 1; i <= 6; ++i) {
    material.SetCoeficiente(i, 0.0);
  }
  material.SetCoeficiente(2, 0.25);
  material.SetCoeficiente(4, coeficiente4);
  material.SetNumero(numero);
  return material;
}

CapaMT CapaCompleto(const MaterialMT& material, double volumen) {
  CapaMT capa;
  capa.SetMaterial(material);
  capa.SetVolumen(volumen);
  return capa;
}

TerraplenMT TerraplenCompleto(double volumen, const std::string& nombre, double estacion) {
  TerraplenMT fila;
  fila.SetVolumen(volumen);
  fila.SetVolumenActual(volumen * 0.8);
  fila.SetNombre(nombre);
  fila.SetEstacion(estacion);
  return fila;
}

DesmonteMT DesmonteCompleto(double volumen, const std::string& nombre, double estacion) {
  DesmonteMT fila;
  fila.SetVolumen(volumen);
  fila.SetVolumenActual(volumen);
  fila.SetNombre(nombre);
  fila.SetEstacion(estacion);
  return fila;
}

struct DatosMovimientoCompleto {
  bool directo;
  double origen;
  double destino;
  double distancia;
  std::vector<std::pair<std::string, double>> nodos;
  std::vector<CapaMT> capas;
};

MovimientoMT MovimientoCompleto(const DatosMovimientoCompleto& datos) {
  MovimientoMT movimiento;
  movimiento.SetDirecto(datos.directo);
  movimiento.SetSegundaCantidad(0.0);
  movimiento.SetEstacionOrigen(datos.origen);
  movimiento.SetEstacionInicialOrigen(datos.origen - 50.0);
  movimiento.SetEstacionFinalOrigen(datos.origen + 50.0);
  movimiento.SetEstacionDestino(datos.destino);
  movimiento.SetEstacionInicialDestino(datos.destino - 25.0);
  movimiento.SetEstacionFinalDestino(datos.destino + 25.0);
  movimiento.SetEstacionAcarreoOrigen(datos.origen);
  movimiento.SetEstacionAcarreoDestino(datos.destino);
  CaminoMT camino{datos.distancia, {}};
  for (const auto& [nombre, valor] : datos.nodos) {
    NodoMT nodo;
    nodo.SetNombre(nombre);
    nodo.SetValor(valor);
    camino.nodos.push_back(nodo);
  }
  movimiento.SetCamino(camino);
  for (CapaMT capa : datos.capas) {
    capa.SetMovimiento(&movimiento);
    movimiento.AnadirCapa(capa);
  }
  return movimiento;
}

// Every section: a trunk axis and another axis, flagged and unflagged fills, flagged cuts with and
// without layers, a connection with an empty first code, movements (direct, from a borrow pit, to
// a spoil tip) in origin-station order, haul distances. Layer materials divide by 1, so the
// adjusted volumes written read back unchanged.
void LlenarModeloCompleto(ModeloTextoMT& modelo) {
  const MaterialMT tierra = MaterialCompleto("T1", 1, 1.0, 1);
  const MaterialMT roca = MaterialCompleto("R\xE1", 3, 1.0, 2);
  const MaterialMT vegetal = MaterialCompleto("TV", 0, 1.0, 3);
  modelo.AnadirMaterial(tierra);
  modelo.AnadirMaterial(roca);
  modelo.AnadirMaterial(vegetal);
  DatosGeneralesMT datos;
  datos.SetNombre("Obra \x80");
  datos.SetValor(5, 1500.5);
  datos.SetIndicador1(true);
  modelo.SetDatosGenerales(datos);

  EjeMT troncal(&modelo);
  troncal.SetCabecera("**TR");
  troncal.SetTroncal(true);
  troncal.SetTipo("Ejes");
  troncal.SetCodigo("TR");
  for (int i = 1; i <= 6; ++i) {
    troncal.SetValor(i, 0.0);
  }
  troncal.SetValor(6, 1.5);
  troncal.SetVolumenDesmonteTransito(300.0);
  troncal.SetVolumenDesmonteTierra(2000.0);
  troncal.SetVolumenTierraVegetal(100.0);
  troncal.SetVolumenTerraplen(4000.0);
  troncal.AnadirTramo("TR");
  TerraplenMT vertedero = TerraplenCompleto(500.0, "T_1", 1300.0);
  vertedero.SetEsVertedero(true);
  DatosVertederoMT extra;
  extra.SetValor1(1.0);
  extra.SetValor2(2.0);
  extra.SetValor3(3.0);
  extra.SetTexto("Vert \xE9");
  vertedero.SetDatosVertedero(extra);
  vertedero.SetIndicadorVertedero(true);
  troncal.AnadirTerraplen(vertedero);
  troncal.AnadirTerraplen(TerraplenCompleto(250.0, "T_2", 1500.0));
  DatosPrestamoMT prestamo;
  prestamo.SetValor1(4.0);
  prestamo.SetValor2(5.0);
  prestamo.SetValor3(6.0);
  prestamo.SetTexto("Pres");
  DesmonteMT sinCapas = DesmonteCompleto(800.0, "D_1", 1250.75);
  sinCapas.SetEsPrestamo(true);
  sinCapas.SetDatosPrestamo(prestamo);
  troncal.AnadirDesmonte(sinCapas);
  DesmonteMT conCapas = DesmonteCompleto(600.0, "D_2", 1400.0);
  conCapas.SetEsPrestamo(true);
  conCapas.SetDatosPrestamo(prestamo);
  conCapas.AnadirCapa(CapaCompleto(tierra, 200.0));
  conCapas.AnadirCapa(CapaCompleto(roca, 100.0));
  troncal.AnadirDesmonte(conCapas);
  DesmonteMT comun = DesmonteCompleto(300.0, "D_3", 1600.0);
  comun.AnadirCapa(CapaCompleto(tierra, 300.0));
  troncal.AnadirDesmonte(comun);
  modelo.AnadirEje(troncal);

  EjeMT eje1(&modelo);
  eje1.SetCabecera("**EJE1");
  eje1.SetTipo("Ejes");
  eje1.SetCodigo("EJE1");
  for (int i = 1; i <= 6; ++i) {
    eje1.SetValor(i, static_cast<double>(i));
  }
  eje1.SetVolumenDesmonteTransito(0.0);
  eje1.SetVolumenDesmonteTierra(120.0);
  eje1.SetVolumenTierraVegetal(0.0);
  eje1.SetVolumenTerraplen(100.0);
  eje1.AnadirTramo("EJE1");
  eje1.AnadirTramo("EJE1b");
  eje1.AnadirTerraplen(TerraplenCompleto(100.0, "T_E1", 50.0));
  eje1.AnadirDesmonte(DesmonteCompleto(120.0, "D_E1", 10.0));
  modelo.AnadirEje(eje1);

  ConexionMT conexion;
  conexion.SetCodigo1("TR");
  conexion.SetEstacion1(0.0);
  conexion.SetCodigo2("EJE1");
  conexion.SetEstacion2(0.0);
  conexion.SetDistancia(350.0);
  modelo.AnadirConexion(conexion);
  conexion.SetIndicador(true);
  conexion.SetCodigo1("");
  conexion.SetEstacion1(1200.0);
  conexion.SetCodigo2("P_1");
  conexion.SetDistancia(75.5);
  modelo.AnadirConexion(conexion);
  CorteMT corte;
  corte.SetCodigo("TR");
  corte.SetEstacion(1450.0);
  modelo.AnadirCorte(corte);

  modelo.AnadirMovimiento(MovimientoCompleto(
      {false, 10.0, 0.0, 3000.0, {{"V", 0.0}, {"EJE1", 10.0}}, {CapaCompleto(vegetal, 40.0)}}));
  modelo.AnadirMovimiento(MovimientoCompleto({false,
                                              1250.0,
                                              50.0,
                                              350.0,
                                              {{"EJE1", 50.0}, {"TR", 1250.0}},
                                              {CapaCompleto(tierra, 120.0), CapaCompleto(roca, 30.0)}}));
  modelo.AnadirMovimiento(MovimientoCompleto(
      {true, 1400.0, 1300.0, 0.0, {{"TR", 1300.0}, {"TR", 1400.0}}, {CapaCompleto(tierra, 80.0)}}));
  modelo.AnadirMovimiento(MovimientoCompleto(
      {false, 1600.0, 1500.0, 2000.0, {{"TR", 1500.0}, {"P", 0.0}}, {CapaCompleto(roca, 50.0)}}));

  AcarreoDistanciaMT fila;
  fila.SetValor1(100.0);
  fila.SetValor2(2.5);
  modelo.AnadirAcarreoDistancia(fila);
}

TEST(MdtModeloTextoCompleto, WritesTheGoldenBytesAndReadsThemBackEqual) {
  ModeloTextoMT modelo;
  LlenarModeloCompleto(modelo);
  const std::string golden = LeerTextoFichero(kGoldenCompleto);
  EXPECT_EQ(EscritoCompleto(modelo), golden);

  ModeloTextoMT leido;
  leido.LeerFichero(kGoldenCompleto);
  EXPECT_EQ(EscritoCompleto(leido), golden);
  ASSERT_EQ(leido.NumeroEjes(), 2U);
  const EjeMT& troncal = leido.GetEjes().at(0);
  EXPECT_TRUE(troncal.GetTroncal());
  EXPECT_FALSE(leido.GetEjes().at(1).GetTroncal());
  EXPECT_EQ(leido.GetEjes().at(1).GetCabecera(), "**EJE1");
  EXPECT_EQ(leido.EjeTroncal(), "TR");
  EXPECT_TRUE(troncal.GetTerraplenes().at(0).VertederoIndicado());
  EXPECT_EQ(troncal.GetTerraplenes().at(0).GetDatosVertedero().GetTexto(), "Vert \xE9");
  EXPECT_FALSE(troncal.GetTerraplenes().at(1).GetEsVertedero());
  const DesmonteMT& sinCapas = troncal.GetDesmontes().at(0);
  EXPECT_TRUE(sinCapas.GetEsPrestamo());
  EXPECT_TRUE(sinCapas.GetCapas().empty());
  EXPECT_EQ(sinCapas.GetDatosPrestamo().GetTexto(), "Pres");
  const DesmonteMT& conCapas = troncal.GetDesmontes().at(1);
  ASSERT_EQ(conCapas.GetCapas().size(), 2U);
  EXPECT_EQ(conCapas.GetCapas().at(1).GetMaterial().GetCodigo(), "R\xE1");
  EXPECT_EQ(conCapas.GetCapas().at(1).GetMaterial().GetClase(), 3);
  EXPECT_EQ(conCapas.GetDatosPrestamo().GetValor3(), 6.0);
  for (const EjeMT& eje : leido.GetEjes()) {
    EXPECT_EQ(eje.GetModelo(), &leido);
    for (const DesmonteMT& fila : eje.GetDesmontes()) {
      EXPECT_EQ(fila.GetEjePropietario(), &eje);
    }
    for (const TerraplenMT& fila : eje.GetTerraplenes()) {
      EXPECT_EQ(fila.GetEjePropietario(), &eje);
    }
  }
  EXPECT_TRUE(leido.GetConexiones().at(1).GetIndicador());

  // The fixing-up: row names by station, trunk flag, project name; the borrow pit of node "P".
  struct Esperado {
    const char* desmonte;
    const char* terraplen;
    bool troncal;
    bool prestamo;
  };
  const std::vector<Esperado> esperados{{"D_E1", "", false, false},
                                        {"D_1", "T_E1", true, false},
                                        {"D_2", "T_1", true, false},
                                        {"", "T_2", true, true}};
  ASSERT_EQ(leido.NumeroMovimientos(), esperados.size());
  for (std::size_t i = 0; i < esperados.size(); ++i) {
    const MovimientoMT& movimiento = leido.GetMovimientos().at(i);
    EXPECT_EQ(movimiento.GetNombreDesmonte(), esperados[i].desmonte) << i;
    EXPECT_EQ(movimiento.GetNombreTerraplen(), esperados[i].terraplen) << i;
    EXPECT_EQ(movimiento.GetTroncal(), esperados[i].troncal) << i;
    EXPECT_EQ(movimiento.GetDePrestamo(), esperados[i].prestamo) << i;
    EXPECT_EQ(movimiento.GetNombreProyecto(), "Obra \x80");
    for (const CapaMT& capa : movimiento.GetCapas()) {
      EXPECT_EQ(capa.GetMovimiento(), &movimiento);
    }
  }
  EXPECT_EQ(leido.GetMovimientos().at(2).DistanciaAcarreo(), 10.0);
  EXPECT_DOUBLE_EQ(leido.GetMovimientos().at(3).GetCapas().at(0).GetDistancia(), 2.0);
  EXPECT_TRUE(leido.GetMovimientos().at(0).DestinoEnVertedero());
}

TEST(MdtModeloTextoCompleto, SameBytesUnderADecimalCommaLocaleAndFromCarriageReturnLineEnds) {
  ModeloTextoMT modelo;
  LlenarModeloCompleto(modelo);
  const std::string golden = LeerTextoFichero(kGoldenCompleto);
  std::string crlf;
  for (const char c : golden) {
    if (c == '\n') {
      crlf += '\r';
    }
    crlf += c;
  }
  const DirectorioTemporal carpeta;
  EscribirTextoFichero("crlf.txt", crlf);
  ModeloTextoMT conRetorno;
  conRetorno.LeerFichero("crlf.txt");
  EXPECT_EQ(EscritoCompleto(conRetorno), golden);

  std::locale anterior;
  try {
    anterior = std::locale::global(std::locale("es_ES.UTF-8"));
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "no es_ES.UTF-8 locale";
  }
  std::ostringstream conComa;
  conComa.imbue(std::locale());
  EscribirModeloMT(conComa, modelo);
  ModeloTextoMT leido;
  leido.LeerFichero(kGoldenCompleto);
  const std::string releido = EscritoCompleto(leido);
  std::locale::global(anterior);
  EXPECT_EQ(conComa.str(), golden);
  EXPECT_EQ(releido, golden);
}

// The rows hold the volumes as read; only a movement's own volume is its computed one (the sum of
// its layers' adjusted volumes).
TEST(MdtModeloTextoCompleto, WrittenLayerVolumesAreTheVolumesRead) {
  ModeloTextoMT modelo;
  const MaterialMT tierra = MaterialCompleto("T1", 1, 1.25, 1);
  modelo.AnadirMaterial(tierra);
  modelo.AnadirMovimiento(MovimientoCompleto(
      {false, 5.0, 9.0, 100.0, {{"TR", 9.0}, {"TR", 5.0}}, {CapaCompleto(tierra, 100.0)}}));
  EjeMT eje(&modelo);
  DesmonteMT fila = DesmonteCompleto(1.0, "D", 5.0);
  fila.AnadirCapa(CapaCompleto(tierra, 50.0));
  eje.AnadirDesmonte(fila);
  modelo.AnadirEje(eje);
  const std::string texto = EscritoCompleto(modelo);
  EXPECT_NE(texto.find("|0|80.000000|"), std::string::npos) << texto;  // the movement's volume
  EXPECT_NE(texto.find("**CAPAS|1|T1|100.000000\n"), std::string::npos) << texto;
  EXPECT_NE(texto.find("*****Capas|1|T1|50.000000\n"), std::string::npos) << texto;
  ModeloTextoMT leido;
  LeerCompleto(texto, leido);
  EXPECT_EQ(leido.GetMovimientos().at(0).GetCapas().at(0).GetVolumen(), 100.0);
  EXPECT_EQ(leido.GetEjes().at(0).GetDesmontes().at(0).GetCapas().at(0).GetVolumen(), 50.0);
}

// A model file as a project writes it (volumes as moved), with an earth material of divisor 4, a
// rock of class 3 and tuning coefficients other than 1: written, read and written again it gives
// the same bytes, and the model read back costs as the model first read.
TEST(MdtModeloTextoCompleto, WriteReadCyclesKeepTheBytesAndTheCosting) {
  const std::string fichero =
      "*ModeloMT|\n*Version|1|1|0|\n*CatalogoMateriales|2\n|T1|1|1|0|0|0|4|0|0|1\n|R1|18|3|0|0|0|1.25|0|0|"
      "2\n|\n"
      "*DatosGenerales|Obra|0|0|0|0|0|0|0|0|0|\n"
      "*Ejes|1|**TR|Ejes|TR|0|0|0|0|0|0|0|0|0|0|***TRAMOS|0|***VOLINFOS|****TERRAPLENES|1|0|1|1|F|50|"
      "*****Capas|0|****DESMONTES|1|0|125|100|D|1250|*****Capas|2|T1|100|R1|25\n||\n"
      "*Movimientos|2\n"
      "|0|125|0|1200|1300|1250|0|100|50|1250|50|\n**CAMINO|1200|2|\n***NODOS|TR|50|TR|1250|\n**CAPAS|1|T1|"
      "125\n"
      "|1|25|0|1200|1300|1250|0|100|50|1250|50|\n**CAMINO|1200|2|\n***NODOS|P|0|TR|1250|\n**CAPAS|1|R1|25\n"
      "|\n|\n*AcarreoDistancias|0|\n*FIN\n";
  for (const double roca : {1.0, 0.8}) {
    SCOPED_TRACE(roca);
    SetCoeficienteRoca(roca);
    SetCoeficienteTierraDirecta(1.1);
    ModeloTextoMT primero;
    LeerCompleto(fichero, primero);
    const std::string escrito = EscritoCompleto(primero);
    ModeloTextoMT segundo;
    LeerCompleto(escrito, segundo);
    EXPECT_EQ(EscritoCompleto(segundo), escrito);
    EXPECT_EQ(segundo.GetMovimientos().at(0).GetCapas().at(0).GetVolumen(), 125.0);
    EXPECT_DOUBLE_EQ(segundo.GetMovimientos().at(0).VolumenCalculado(), 31.25);  // 125 / 4
    EXPECT_DOUBLE_EQ(segundo.GetMovimientos().at(1).VolumenCalculado(), 20.0 * roca);
    for (const ModeloTextoMT* modelo : {&primero, &segundo}) {
      EXPECT_DOUBLE_EQ(modelo->VolumenTierra(), 31.25);
      EXPECT_DOUBLE_EQ(modelo->VolumenRocaPrecorte(), 20.0 * roca);
      EXPECT_DOUBLE_EQ(modelo->ValorMTDTE(), primero.ValorMTDTE());
      EXPECT_DOUBLE_EQ(modelo->ValorMTDTT(), primero.ValorMTDTT());
      const MovimientoMT& tierra = modelo->GetMovimientos().at(0);
      EXPECT_EQ(tierra.NumeroCargas(), primero.GetMovimientos().at(0).NumeroCargas());
      EXPECT_DOUBLE_EQ(tierra.GetTiempoAcarreoCapas(),
                       primero.GetMovimientos().at(0).GetTiempoAcarreoCapas());
      const DesmonteMT& desmonte = modelo->GetEjes().at(0).GetDesmontes().at(0);
      EXPECT_DOUBLE_EQ(desmonte.GetCapas().at(0).VolumenAjustado(), 25.0);
    }
  }
  SetCoeficienteRoca(1.0);
  SetCoeficienteTierraDirecta(1.0);
}

// One small well-formed file, and broken variants of it made by named substitutions: each raises the
// incomplete-file error naming the line where the reading stopped, and reads nothing further.
const std::string kModeloLineas =
    "*Version|1|1|0|\n"                                                                         // 1
    "*CatalogoMateriales|2\n"                                                                   // 2
    "|T1|1|1|0|0|0|1.25|0|0|1\n"                                                                // 3
    "|T2|1|1|0|0|0|2|0|0|2\n"                                                                   // 4
    "|\n"                                                                                       // 5
    "*DatosGenerales|Obra|0|0|0|0|0|0|0|0|0|\n"                                                 // 6
    "*Movimientos|2\n"                                                                          // 7
    "|0|100|0|1200|1300|1250|0|100|50|1250|50|**CAMINO|100|1|***NODOS|TR|0|**CAPAS|1|T1|100\n"  // 8
    "|0|100|0|1200|1300|1250|0|100|50|1250|50|**CAMINO|100|1|***NODOS|TR|0|**CAPAS|1|T2|100\n"  // 9
    "|\n"                                                                                       // 10
    "*FIN\n";                                                                                   // 11

TEST(MdtModeloTextoCompleto, TruncatedOrMiscountedFilesRaiseNamingTheLine) {
  {
    ModeloTextoMT modelo;
    LeerCompleto(kModeloLineas, modelo);
    EXPECT_EQ(modelo.NumeroMateriales(), 2U);
    EXPECT_EQ(modelo.GetDatosGenerales().GetNombre(), "Obra");
    EXPECT_EQ(modelo.NumeroMovimientos(), 2U);
  }
  const auto sustituir = [](const std::string& de, const std::string& a) {
    std::string texto = kModeloLineas;
    texto.replace(texto.find(de), de.size(), a);
    return texto;
  };
  const auto cortar = [](const std::string& hasta) {
    return kModeloLineas.substr(0, kModeloLineas.find(hasta) + hasta.size());
  };
  const std::string incompleto = "Fichero de modelo incompleto en la linea ";
  struct Caso {
    const char* nombre;
    std::string texto;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {"catalogue count one too many", sustituir("*CatalogoMateriales|2", "*CatalogoMateriales|3"),
       incompleto + "6: la seccion *CatalogoMateriales anuncia 3 filas y la fila 3 no esta completa"},
      {"movement count one too many", sustituir("*Movimientos|2", "*Movimientos|3"),
       incompleto + "11: la seccion *Movimientos anuncia 3 filas y la fila 3 no esta completa"},
      {"huge movement count", sustituir("*Movimientos|2", "*Movimientos|2000000000"),
       incompleto + "11: la seccion *Movimientos anuncia 2000000000 filas y la fila 3 no esta completa"},
      {"cut inside a movement", cortar("|T1|100\n|0|100|0|1200|1300|1250|0|100|50|1250|50|**CAMINO|100|1|"),
       incompleto + "9: la seccion *Movimientos anuncia 2 filas y la fila 2 no esta completa"},
      // A row's last field ends at the next row's separator: a file cut after the row's line cuts it.
      {"cut after a movement's line", cortar("**CAPAS|1|T1|100\n"),
       incompleto + "8: la seccion *Movimientos anuncia 2 filas y la fila 1 no esta completa"},
      {"cut after a movement's last separator", cortar("**CAPAS|1|T1|100\n|"),
       incompleto + "9: la seccion *Movimientos anuncia 2 filas y la fila 2 no esta completa"},
      {"cut inside the catalogue", cortar("|T1|1|1|0|0|"),
       incompleto + "3: la seccion *CatalogoMateriales anuncia 2 filas y la fila 1 no esta completa"},
      {"no end field", cortar("|T2|100\n|\n"), incompleto + "11: el fichero termina antes de *FIN"},
      {"cut in the general data", cortar("*DatosGenerales|Obra|0|0|"),
       incompleto + "6: el fichero termina antes de *FIN"},
      {"empty file", "", incompleto + "1: el fichero termina antes de *FIN"},
  };
  for (const Caso& caso : casos) {
    ModeloTextoMT modelo;
    try {
      LeerCompleto(caso.texto, modelo);
      ADD_FAILURE() << caso.nombre << ": read without error";
    } catch (const mdt::ErrorModeloIncompletoMT& error) {
      EXPECT_EQ(error.what(), caso.mensaje) << caso.nombre;
    }
  }
  // A section written without its count (as a project writes the haul distances) is no error.
  ModeloTextoMT sinCuenta;
  LeerCompleto(sustituir("|\n*FIN", "|\n*AcarreoDistancias|\n*FIN"), sinCuenta);
  EXPECT_EQ(sinCuenta.NumeroMovimientos(), 2U);
}

// What a model read holds, for comparing two models: the bytes it writes, and what the writer does
// not carry but the reading derives (each movement's stored volume, flags, layers and names; the
// model's totals and "#MT" values), every number in its shortest exact form.
std::string DescripcionModelo(const ModeloTextoMT& modelo) {
  std::ostringstream texto;
  const auto numero = [&texto](double valor) { texto << mdt::TextoRealMT(valor) << ' '; };
  for (const MovimientoMT& m : modelo.GetMovimientos()) {
    texto << "movimiento " << m.GetDirecto() << m.GetDePrestamo() << m.GetTroncal() << ' '
          << m.GetNombreDesmonte() << '/' << m.GetNombreTerraplen() << ' ';
    // The stored volume of a movement with layers of its own is not used: the file carries the
    // computed one.
    if (m.GetCapas().empty() || m.GetCapaSupuesta()) numero(m.GetVolumen());
    for (const double valor : {m.VolumenCalculado(), m.GetTiempoAcarreoCapas(), m.DistanciaAcarreo()}) {
      numero(valor);
    }
    for (const CapaMT& capa : m.GetCapas()) {
      texto << capa.GetMaterial().GetCodigo() << ' ' << capa.GetDePrestamo() << ' ';
      numero(capa.GetVolumen());
      numero(capa.VolumenAjustado());
    }
    texto << '\n';
  }
  for (const double valor :
       {modelo.VolumenTotal(), modelo.VolumenTierra(), modelo.VolumenRocaPrecorte(), modelo.ValorMTDTE(),
        modelo.ValorMTDTT(), modelo.DistanciaMedia(), modelo.ValorMTHCPM(), modelo.ValorMTPML(),
        modelo.ValorMTPMLTIE(), modelo.ValorMTRON(), modelo.VolumenMovimientosMarcados(),
        modelo.ValorMTCE(1, false), modelo.ValorMTCC(3, true)}) {
    numero(valor);
  }
  return texto.str() + "\n" + EscritoCompleto(modelo);
}

// Every text model among the golden files, read, written and read again, gives the model it read:
// a movement read with a layer count of 0 came back with its layer's adjusted volume (500 -> 400)
// and no longer from a borrow pit (#MTDTT 4 -> 0, #MTDTE 0 -> 4); a value of more than six decimals
// came back rounded. A second write gives the bytes of the first.
TEST(MdtModeloTextoCompleto, EveryGoldenModelReadWrittenAndReadAgainIsTheModelRead) {
  const std::filesystem::path carpeta = KALVIO_SOURCE_DIR "/tests/mdt/golden";
  int modelos = 0;
  for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) {
    const std::string bytes = LeerTextoFichero(entrada.path().string());
    if (bytes.rfind("*ModeloMT|", 0) != 0) continue;
    SCOPED_TRACE(entrada.path().filename().string());
    ++modelos;
    ModeloTextoMT leido;
    LeerCompleto(bytes, leido);
    const std::string escrito = EscritoCompleto(leido);
    ModeloTextoMT releido;
    LeerCompleto(escrito, releido);
    EXPECT_EQ(DescripcionModelo(releido), DescripcionModelo(leido));
    EXPECT_EQ(EscritoCompleto(releido), escrito);
  }
  EXPECT_GE(modelos, 5);
}

// Movements without layers: read with a count of 0 (one borrow-pit layer made from the volume), and
// without the layers' field (as a project writes a direct movement without material). Each is
// written back as it was read and reads back to the same movement.
TEST(MdtModeloTextoCompleto, MovementsWithoutLayerRowsAreWrittenAsRead) {
  const std::string cabecera = "*ModeloMT|\n*CatalogoMateriales|1\n|T1|1|1|0|0.5|0.2|1.25|0|0|1\n|\n";
  const std::string conCero =
      "|0|500.000000|0.000000|90.000000|110.000000|100.000000|990.000000|1010.000000|1000.000000|"
      "100.000000|1000.000000|\n**CAMINO|4000.000000|1|\n***NODOS|TR|100.000000|\n**CAPAS|0\n";
  const std::string sinCampo =
      "|1|80.000000|0.000000|190.000000|210.000000|200.000000|190.000000|210.000000|200.000000|"
      "200.000000|200.000000|\n**CAMINO|0.000000|1|\n***NODOS|TR|200.000000|\n";
  for (const std::string& bloque : {conCero, sinCampo}) {
    ModeloTextoMT leido;
    LeerCompleto(cabecera + "*Movimientos|1\n" + bloque + "|\n*FIN\n", leido);
    const std::string escrito = EscritoCompleto(leido);
    EXPECT_NE(escrito.find("*Movimientos|1\n" + bloque + "|\n"), std::string::npos) << escrito;
    ModeloTextoMT releido;
    LeerCompleto(escrito, releido);
    EXPECT_EQ(DescripcionModelo(releido), DescripcionModelo(leido));
  }
}

// Reals of more than six decimals are written with as many as they need to read back exactly (a
// divisor 1e-7 was written 0.000000 and the model read back had an infinite total volume); those of
// at most six keep their bytes.
TEST(MdtModeloTextoCompleto, RealsAreWrittenToReadBackExactly) {
  ModeloTextoMT modelo;
  const MaterialMT diminuto = MaterialCompleto("T1", 1, 1e-7, 1);
  modelo.AnadirMaterial(diminuto);
  modelo.AnadirMovimiento(MovimientoCompleto(
      {false, 5.0, 9.0, 100.1234567, {{"TR", 9.0}, {"TR", 5.0}}, {CapaCompleto(diminuto, 0.3)}}));
  const std::string texto = EscritoCompleto(modelo);
  EXPECT_NE(texto.find("|T1|1|1|0.000000|0.250000|0.000000|0.0000001|0.000000|0.000000|1"), std::string::npos)
      << texto;
  EXPECT_NE(texto.find("**CAMINO|100.1234567|"), std::string::npos) << texto;
  ModeloTextoMT leido;
  LeerCompleto(texto, leido);
  EXPECT_EQ(leido.GetMateriales().at(0).GetCoeficiente(4), 1e-7);
  EXPECT_EQ(leido.GetMovimientos().at(0).GetCamino().distancia, 100.1234567);
  EXPECT_EQ(leido.VolumenTotal(), modelo.VolumenTotal());
  EXPECT_TRUE(std::isfinite(leido.VolumenTotal()));
  for (const double valor :
       {0.0, -0.0, 1.0, -1.0, 0.5, 1e15, -1e15, 1e-15, 0.1 + 0.2, 1.0 / 3.0, 123456.789}) {
    std::istringstream campo(mdt::TextoRealMT(valor) + "|");
    EXPECT_EQ(mdt::LeerRealMT(campo), valor) << mdt::TextoRealMT(valor);
  }
  EXPECT_EQ(mdt::TextoRealMT(-1.0), "-1.000000");

  // A movement's volume field holds its layers' adjusted volumes, which may pass the bound of the
  // values read (1e15 over a divisor of 0.001): it is written, and read back unused.
  ModeloTextoMT grande;
  const MaterialMT denso = MaterialCompleto("D", 1, 0.001, 1);
  grande.AnadirMaterial(denso);
  grande.AnadirMovimiento(
      MovimientoCompleto({false, 5.0, 9.0, 100.0, {{"TR", 9.0}}, {CapaCompleto(denso, 1e15)}}));
  const std::string escritoGrande = EscritoCompleto(grande);
  ModeloTextoMT releido;
  LeerCompleto(escritoGrande, releido);
  EXPECT_EQ(releido.VolumenTotal(), grande.VolumenTotal());
  EXPECT_EQ(EscritoCompleto(releido), escritoGrande);
  EXPECT_EQ(mdt::TextoRealMT(1e15), "1000000000000000.000000");
}

// A real that is not finite, one beyond 1e15 either side, and a fourth coefficient (the divisor of
// the material's volumes) other than 0 below 1e-15 either side are refused naming the line and the
// field, and so is a layer of a material whose divisor is 0: each made NaN or infinite totals.
TEST(MdtModeloTextoCompleto, NonFiniteAndOutOfRangeValuesAreRefusedNamingTheLine) {
  const auto sustituir = [](const std::string& de, const std::string& a) {
    std::string texto = kModeloLineas;
    texto.replace(texto.find(de), de.size(), a);
    return texto;
  };
  const std::string valor = "Valor no admitido en la linea ";
  struct Caso {
    std::string texto;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {sustituir("|T1|1|1|0|0|0|1.25|", "|T1|1|1|nan|0|0|1.25|"), valor + "3: nan (no es un numero finito)"},
      {sustituir("|T1|1|1|0|0|0|1.25|", "|T1|1|1|0|inf|0|1.25|"), valor + "3: inf (no es un numero finito)"},
      {sustituir("|T1|1|1|0|0|0|1.25|", "|T1|1|1|0|0|1e400|1.25|"),
       valor + "3: 1e400 (no es un numero finito)"},
      {sustituir("|T1|1|1|0|0|0|1.25|", "|T1|1|1|0|0|0|1e-320|"),
       valor + "3: 1e-320 (divisor de magnitud menor que 1e-15)"},
      {sustituir("|T2|1|1|0|0|0|2|", "|T2|1|1|0|0|0|-1e-16|"),
       valor + "4: -1e-16 (divisor de magnitud menor que 1e-15)"},
      {sustituir("|T2|1|1|0|0|0|2|", "|T2|1|1|0|0|0|0.0000000000000009|"),
       valor + "4: 0.0000000000000009 (divisor de magnitud menor que 1e-15)"},
      {sustituir("|0|100|0|1200|", "|0|-nan|0|1200|"), valor + "8: -nan (no es un numero finito)"},
      // The volume of a movement without layers is its volume.
      {sustituir("|0|100|0|1200|1300|1250|0|100|50|1250|50|**CAMINO|100|1|***NODOS|TR|0|**CAPAS|1|T1|100",
                 "|0|2e15|0|1200|1300|1250|0|100|50|1250|50|**CAMINO|100|1|***NODOS|TR|0|**CAPAS|0"),
       valor + "8: 2e15 (fuera del intervalo de -1e15 a 1e15)"},
      // A divisor of 0 is read (hand-made catalogues carry it), but not a layer that divides by it.
      {sustituir("|T2|1|1|0|0|0|2|", "|T2|1|1|0|0|0|0|"),
       valor + "9: T2 (el material divide su volumen por 0)"},
      {sustituir("**CAMINO|100|1|***NODOS|TR|0|**CAPAS|1|T2|100",
                 "**CAMINO|100|1|***NODOS|TR|0|**CAPAS|1|T2|3e15"),
       valor + "9: 3e15 (fuera del intervalo de -1e15 a 1e15)"},
      {sustituir("*DatosGenerales|Obra|0|", "*DatosGenerales|Obra|-2e15|"),
       valor + "6: -2e15 (fuera del intervalo de -1e15 a 1e15)"},
  };
  for (const Caso& caso : casos) {
    ModeloTextoMT modelo;
    try {
      LeerCompleto(caso.texto, modelo);
      ADD_FAILURE() << caso.mensaje << ": read without error";
    } catch (const mdt::ErrorValorModeloMT& error) {
      EXPECT_EQ(error.what(), caso.mensaje);
    }
  }
}

// A movement block: flag, ten numbers, path, layers.
std::string BloqueCompleto(const std::string& flag, const std::string& nodos, const std::string& capas) {
  return "|" + flag + "|100|0|1200|1300|1250|0|100|50|1250|50|**CAMINO|" + nodos + "|**CAPAS|" + capas;
}

const std::string kCatalogoCompleto =
    "*Version|1|1|0|*CatalogoMateriales|2|T1|1|1|0|0|0|1.25|0|0|1|T2|1|1|0|0|0|2|0|0|2|";
const std::string kEjesCompleto =
    "*Ejes|1|**EJE1|Ejes|EJE1|0|0|0|0|0|0|0|0|0|0|***TRAMOS|0|***VOLINFOS|****TERRAPLENES|1|0|1|1|F|50|*****"
    "Capas|0|"
    "****DESMONTES|1|0|1|1|D|1250.75||";

TEST(MdtModeloTextoCompleto, ReadingMovements) {
  {
    // A layer count of 0: one layer of the last class-1 material of the model's own catalogue with
    // the whole volume, from a borrow pit.
    ModeloTextoMT modelo;
    LeerCompleto(
        kCatalogoCompleto + "*Movimientos|1" + BloqueCompleto("0", "2000|1|***NODOS|TR|0", "0") + "|*FIN|",
        modelo);
    const MovimientoMT& movimiento = modelo.GetMovimientos().at(0);
    ASSERT_EQ(movimiento.NumeroCapas(), 1U);
    const CapaMT& capa = movimiento.GetCapas().at(0);
    EXPECT_EQ(capa.GetMaterial().GetCodigo(), "T2");
    EXPECT_EQ(capa.GetVolumen(), 100.0);
    EXPECT_TRUE(capa.GetDePrestamo());
    EXPECT_TRUE(movimiento.GetDePrestamo());
    EXPECT_DOUBLE_EQ(capa.GetDistancia(), 2.0);
    EXPECT_DOUBLE_EQ(movimiento.GetTiempoAcarreoCapas(), capa.TiempoAcarreo());
    EXPECT_GT(movimiento.GetTiempoAcarreoCapas(), 0.0);
    EXPECT_EQ(movimiento.VolumenCalculado(), 50.0);
  }
  {
    // A direct movement: haul distance 10, direct layers without distance, no haul time.
    ModeloTextoMT modelo;
    LeerCompleto(
        kCatalogoCompleto + "*Movimientos|1" + BloqueCompleto("1", "2000|0|***NODOS", "1|T1|100") + "|*FIN|",
        modelo);
    const MovimientoMT& movimiento = modelo.GetMovimientos().at(0);
    EXPECT_EQ(movimiento.DistanciaAcarreo(), 10.0);
    EXPECT_TRUE(movimiento.GetCapas().at(0).GetDirecto());
    EXPECT_EQ(movimiento.GetCapas().at(0).GetDistancia(), 0.0);
    EXPECT_EQ(movimiento.GetTiempoAcarreoCapas(), 0.0);
    EXPECT_FALSE(movimiento.GetDePrestamo());
  }
  {
    // A field other than "**CAPAS": no layers, the stored volume; a negative count adds none.
    ModeloTextoMT modelo;
    LeerCompleto(kCatalogoCompleto + "*Movimientos|2|0|7|0|0|0|0|0|0|0|0|0|**CAMINO|5|0|***NODOS|X" +
                     BloqueCompleto("0", "5|0|***NODOS", "-1") + "|*FIN|",
                 modelo);
    ASSERT_EQ(modelo.NumeroMovimientos(), 2U);
    EXPECT_EQ(modelo.GetMovimientos().at(0).NumeroCapas(), 0U);
    EXPECT_EQ(modelo.GetMovimientos().at(0).VolumenCalculado(), 7.0);
    EXPECT_EQ(modelo.GetMovimientos().at(1).NumeroCapas(), 0U);
    EXPECT_FALSE(modelo.GetMovimientos().at(1).GetDePrestamo());
  }
}

TEST(MdtModeloTextoCompleto, FixingUpUsesOnlyTheAxesReadBefore) {
  const std::string movimiento =
      "*Movimientos|1" + BloqueCompleto("0", "100|2|***NODOS|EJE1|0|EJE1|0", "1|T1|100") + "|";
  ModeloTextoMT antes;
  LeerCompleto(kCatalogoCompleto + kEjesCompleto + movimiento + "*FIN|", antes);
  EXPECT_EQ(antes.GetMovimientos().at(0).GetNombreDesmonte(), "D");
  EXPECT_EQ(antes.GetMovimientos().at(0).GetNombreTerraplen(), "F");
  ModeloTextoMT despues;
  LeerCompleto(kCatalogoCompleto + movimiento + kEjesCompleto + "*FIN|", despues);
  EXPECT_EQ(despues.GetMovimientos().at(0).GetNombreDesmonte(), "");
  EXPECT_EQ(despues.GetMovimientos().at(0).GetNombreTerraplen(), "");
  EXPECT_FALSE(despues.GetMovimientos().at(0).GetTroncal());
  for (const char* nodo : {"TR", "**TR"}) {
    ModeloTextoMT modelo;
    LeerCompleto(kCatalogoCompleto + "*Movimientos|1" +
                     BloqueCompleto("0", "100|1|***NODOS|" + std::string(nodo) + "|0", "1|T1|1") + "|" +
                     kEjesCompleto + "*FIN|",
                 modelo);
    EXPECT_TRUE(modelo.GetMovimientos().at(0).GetTroncal()) << nodo;
  }
  // A name names the trunk axis through the first axis whose code begins with it.
  ModeloTextoMT prefijo;
  std::string troncal = kEjesCompleto;
  troncal.replace(troncal.find("**EJE1"), 6, "**TR");
  LeerCompleto(kCatalogoCompleto + troncal + "*Movimientos|1" +
                   BloqueCompleto("0", "100|1|***NODOS|EJ|0", "1|T1|1") + "|*FIN|",
               prefijo);
  EXPECT_TRUE(prefijo.GetMovimientos().at(0).GetTroncal());
}

TEST(MdtModeloTextoCompleto, CutNamesFollowTheVersionRule) {
  struct Caso {
    const char* version;
    double estacion;
    const char* nombre;
  };
  for (const Caso& caso : {Caso{"1|1|0", 1250.0, "D"}, Caso{"1|0|0", 1250.0, ""}, Caso{"1|0|0", 1250.75, "D"},
                           Caso{"2|0|0", 1250.75, ""}, Caso{"1|1|0", 1251.0, ""}}) {
    ModeloTextoMT modelo;
    std::string texto = kCatalogoCompleto + kEjesCompleto + "*FIN|";
    texto.replace(texto.find("1|1|0"), 5, caso.version);
    LeerCompleto(texto, modelo);
    EXPECT_EQ(modelo.GetEjes().at(0).NombreDesmonteEnEstacion(caso.estacion), caso.nombre)
        << caso.version << " " << caso.estacion;
    // The fixing-up answers as the walk.
    LeerCompleto("*Movimientos|1" + BloqueCompleto("0", "100|1|***NODOS|EJE1|0", "1|T1|1") + "|*FIN|",
                 modelo);
    MovimientoMT& movimiento = modelo.GetMovimientos().at(0);
    EXPECT_EQ(movimiento.GetNombreDesmonte(), modelo.GetEjes().at(0).NombreDesmonteEnEstacion(1250.0));
  }
  // A version read after the axes rules the movements read after it.
  ModeloTextoMT cambiada;
  const std::string movimiento =
      "*Movimientos|1" + BloqueCompleto("0", "100|1|***NODOS|EJE1|0", "1|T1|1") + "|";
  LeerCompleto(kCatalogoCompleto + kEjesCompleto + movimiento + "*Version|1|0|0|" + movimiento + "*FIN|",
               cambiada);
  EXPECT_EQ(cambiada.GetMovimientos().at(0).GetNombreDesmonte(), "D");
  EXPECT_EQ(cambiada.GetMovimientos().at(1).GetNombreDesmonte(), "");
  ModeloTextoMT exacto;
  LeerCompleto(kCatalogoCompleto + kEjesCompleto + "*FIN|", exacto);
  EXPECT_EQ(exacto.GetEjes().at(0).NombreTerraplenEnEstacion(50.0), "F");
  EXPECT_EQ(exacto.GetEjes().at(0).NombreTerraplenEnEstacion(50.5), "");
}

TEST(MdtModeloTextoCompleto, ReadingTwiceDoublesTheListsAndSortsByOriginStation) {
  ModeloTextoMT modelo;
  modelo.LeerFichero(kGoldenCompleto);
  std::string otro = LeerTextoFichero(kGoldenCompleto);
  otro.replace(otro.find("Obra"), 4, "Otra");
  const DirectorioTemporal carpeta;
  EscribirTextoFichero("otro.txt", otro);
  modelo.LeerFichero("otro.txt");
  EXPECT_EQ(modelo.NumeroEjes(), 4U);
  EXPECT_EQ(modelo.NumeroMovimientos(), 8U);
  EXPECT_EQ(modelo.NumeroMateriales(), 6U);
  EXPECT_EQ(modelo.GetDatosGenerales().GetNombre(), "Otra \x80");
  double anterior = -1.0e300;
  for (const MovimientoMT& movimiento : modelo.GetMovimientos()) {
    EXPECT_LE(anterior, movimiento.GetEstacionOrigen());
    anterior = movimiento.GetEstacionOrigen();
    for (const CapaMT& capa : movimiento.GetCapas()) {
      EXPECT_EQ(capa.GetMovimiento(), &movimiento);
    }
  }
  // A station that is not a number sorts last.
  modelo.GetMovimientos().front().SetEstacionOrigen(std::nan(""));
  modelo.OrdenarMovimientos();
  EXPECT_TRUE(std::isnan(modelo.GetMovimientos().back().GetEstacionOrigen()));
}

TEST(MdtModeloTextoCompleto, BadInput) {
  // Counts beyond the input are refused after no more records than the input holds.
  ModeloTextoMT modelo;
  EXPECT_THROW(LeerCompleto("*Movimientos|2000000000|", modelo), mdt::ErrorModeloIncompletoMT);
  EXPECT_EQ(modelo.NumeroMovimientos(), 0U);
  EXPECT_THROW(LeerCompleto("*Ejes|2000000000|**TR|", modelo), mdt::ErrorModeloIncompletoMT);
  EXPECT_EQ(modelo.NumeroEjes(), 0U);
  EXPECT_THROW(
      LeerCompleto("*Movimientos|5" + BloqueCompleto("0", "1|1|***NODOS|A|1", "2000000000|T1|1"), modelo),
      mdt::ErrorModeloIncompletoMT);
  EXPECT_EQ(modelo.NumeroMovimientos(), 0U);

  // A model destroyed, then a file without catalogue read into a new one: default materials.
  {
    ModeloTextoMT primero;
    LeerCompleto(kCatalogoCompleto + "*FIN|", primero);
  }
  ModeloTextoMT segundo;
  LeerCompleto("*Movimientos|1" + BloqueCompleto("0", "1|0|***NODOS", "0") + "|*FIN|", segundo);
  EXPECT_EQ(segundo.GetMovimientos().at(0).GetCapas().at(0).GetMaterial(), MaterialMT{});

  // Every cut before the end field is refused; none holds more records than the file.
  const std::string bytes = LeerTextoFichero(kGoldenCompleto);
  const std::size_t fin = bytes.rfind("*FIN") + 4;
  for (std::size_t n = 0; n <= bytes.size(); ++n) {
    ModeloTextoMT cortado;
    if (n < fin) {
      EXPECT_THROW(LeerCompleto(bytes.substr(0, n), cortado), mdt::ErrorModeloIncompletoMT) << n;
    } else {
      EXPECT_NO_THROW(LeerCompleto(bytes.substr(0, n), cortado)) << n;
    }
    EXPECT_LE(cortado.NumeroMovimientos(), 4U);
    EXPECT_LE(cortado.NumeroEjes(), 2U);
  }
}

}  // namespace
