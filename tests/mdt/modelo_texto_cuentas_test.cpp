// The counts of the text model file against the rows that follow them: every count, of a section or
// inside a row, one too large, one too small or 0, is refused naming the line where the reading
// stopped; and values spelt like a section or a row marker are values, so a model holding them
// reads back as written.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/proyecto.h"

namespace {

// Feeds the text to LeerModeloMT through a string stream. Whatever the reader throws reaches the
// caller unchanged, which is how EsperarErrores sees the error of each case.
void LeerCuentas(const std::string& texto, ModeloTextoMT& modelo) {
  std::istringstream entrada(texto);
  LeerModeloMT(entrada, modelo);
}

// Returns exactly the text EscribirModeloMT produces, so the round-trip test can compare two
// writes of a model as plain strings.
std::string EscritoCuentas(const ModeloTextoMT& modelo) {
  std::ostringstream salida;
  EscribirModeloMT(salida, modelo);
  return salida.str();
}

// Every count of the format, each with two rows where the format allows (the axes section has one
// axis), laid out as the writer lays it out.
const std::string kModeloCuentas =
    "*ModeloMT|\n"                                   // 1
    "*Version|1|1|0|\n"                              // 2
    "*CatalogoMateriales|2\n"                        // 3
    "|T1|1|1|0|0|0|1|0|0|1\n"                        // 4
    "|R1|18|3|0|0|0|1|0|0|2\n"                       // 5
    "|\n"                                            // 6
    "*DatosGenerales|Obra|0|0|0|0|0|0|0|1|0|\n"      // 7
    "*Ejes|1|\n"                                     // 8
    "**TR|Ejes|TR|0|0|0|0|0|0|0|0|0|0|\n"            // 9
    "***TRAMOS|2|TR|TR2|\n"                          // 10
    "***VOLINFOS|\n"                                 // 11
    "****TERRAPLENES|2|0|100|80|T_1|50|\n"           // 12
    "*****Capas|0\n"                                 // 13
    "|0|60|60|T_2|70|\n"                             // 14
    "*****Capas|0\n"                                 // 15
    "|\n"                                            // 16
    "****DESMONTES|2|0|120|120|D_1|10|\n"            // 17
    "*****Capas|2|T1|100\n"                          // 18
    "|R1|20\n"                                       // 19
    "|0|30|30|D_2|20|\n"                             // 20
    "*****Capas|1|T1|30\n"                           // 21
    "|\n"                                            // 22
    "*ConexionesCortes|\n"                           // 23
    "**CONEXIONES|2|TR|0|P_1|0|350||10|V_1|0|75|\n"  // 24
    "**CORTES|2|TR|1450|TR|1500|\n"                  // 25
    "*Movimientos|2\n"                               // 26
    "|0|100|0|0|20|10|40|60|50|10|50|\n"             // 27
    "**CAMINO|350|2|\n"                              // 28
    "***NODOS|TR|50|TR|10|\n"                        // 29
    "**CAPAS|2|T1|80|R1|20\n"                        // 30
    "|0|50|0|10|30|20|50|70|60|20|60|\n"             // 31
    "**CAMINO|100|2|\n"                              // 32
    "***NODOS|TR|60|TR|20|\n"                        // 33
    "**CAPAS|2|T1|30|R1|20\n"                        // 34
    "|\n"                                            // 35
    "*AcarreoDistancias|2|100|2.5|200|3|\n"          // 36
    "*FIN\n";                                        // 37

// Replaces only the first occurrence of `de`, so each pattern carries enough text around its count
// to be unique. For example, "*****Capas|2|T1|100" reaches the first cut's layers, while
// "*****Capas|1|T1|30" reaches the second cut's. A pattern that is absent is reported as a failure
// that names it.
std::string SustituidoCuentas(const std::string& texto, const std::string& de, const std::string& a) {
  const std::size_t donde = texto.find(de);
  EXPECT_NE(donde, std::string::npos) << de;
  std::string nuevo = texto;
  nuevo.replace(donde, de.size(), a);
  return nuevo;
}

// One text to read and the error it must raise. mensaje is what follows "Fichero de modelo
// incompleto en la linea ", starting with the line number of the text, and nombre labels the case
// in failure output.
struct CasoCuenta {
  std::string nombre;
  std::string texto;
  std::string mensaje;
};

// Reads each case into a fresh model, so no case sees what an earlier one read. A case passes only
// when the reading throws mdt::ErrorModeloIncompletoMT with exactly the expected text; any other
// exception escapes the catch and fails the test. A failing case does not stop the cases after it.
void EsperarErrores(const std::vector<CasoCuenta>& casos) {
  for (const CasoCuenta& caso : casos) {
    ModeloTextoMT modelo;
    try {
      LeerCuentas(caso.texto, modelo);
      // Reached only when the reader accepted a text with a wrong count.
      ADD_FAILURE() << caso.nombre << ": read without error";
    } catch (const mdt::ErrorModeloIncompletoMT& error) {
      EXPECT_EQ(error.what(), "Fichero de modelo incompleto en la linea " + caso.mensaje) << caso.nombre;
    }
  }
}

// Reads the unaltered fixture to show that every count in it agrees with its rows, so each failure
// in the next test comes from the one count that test changes.
TEST(MdtModeloTextoCuentas, TheFixtureReadsWhole) {
  ModeloTextoMT modelo;
  LeerCuentas(kModeloCuentas, modelo);
  EXPECT_EQ(modelo.NumeroMateriales(), 2U);
  ASSERT_EQ(modelo.NumeroEjes(), 1U);
  const EjeMT& eje = modelo.GetEjes().front();
  EXPECT_EQ(eje.GetTramos().size(), 2U);
  EXPECT_EQ(eje.GetTerraplenes().size(), 2U);
  ASSERT_EQ(eje.GetDesmontes().size(), 2U);
  EXPECT_EQ(eje.GetDesmontes().at(0).GetCapas().size(), 2U);
  EXPECT_EQ(eje.GetDesmontes().at(1).GetCapas().size(), 1U);
  EXPECT_EQ(modelo.NumeroConexiones(), 2U);
  EXPECT_EQ(modelo.NumeroCortes(), 2U);
  ASSERT_EQ(modelo.NumeroMovimientos(), 2U);
  for (const MovimientoMT& movimiento : modelo.GetMovimientos()) {
    EXPECT_EQ(movimiento.GetCamino().nodos.size(), 2U);
    EXPECT_EQ(movimiento.NumeroCapas(), 2U);
  }
  EXPECT_EQ(modelo.NumeroAcarreosDistancia(), 2U);
  // 150 is 80 + 20 + 30 + 20, the volumes on the fixture's two **CAPAS lines.
  EXPECT_EQ(modelo.VolumenTotal(), 150.0);
}

// Each count of the fixture made one larger, one smaller and 0 by a named substitution. A row that
// runs into a marker that starts a line is not complete; rows left over after a section's count
// are more than it announced; inside a row, the reading stops where the rows stop lining up.
TEST(MdtModeloTextoCuentas, EveryCountTooLargeOrTooSmallNamesTheLine) {
  // antes + valor + despues spells the fixture's text around one count exactly, so
  // SustituidoCuentas can find it and put another number in its place. mensajes follow the order
  // of valores below.
  struct Cuenta {
    const char* nombre;
    std::string antes;    // the text up to the count
    std::string despues;  // the text after it, up to the next field
    int valor;
    std::vector<std::string> mensajes;  // count + 1, count - 1, 0
  };
  // Counts nested inside an axis are reported against the *Ejes section and its single row. A bad
  // count of stretches, fills, cuts or layers therefore names row 1 of *Ejes, not a row of its
  // own.
  const std::string ejes = ": la seccion *Ejes anuncia 1 filas y ";
  // This prefix stops before the number because the **CONEXIONES and **CORTES messages carry their
  // own changed count, 3, 1 or 0, as the announced rows.
  const std::string conexiones = ": la seccion *ConexionesCortes anuncia ";
  // Counts of a movement's nodes and layers are reported against *Movimientos and its 2 rows,
  // naming row 1 or 2, whichever movement row the reading stopped in.
  const std::string movimientos = ": la seccion *Movimientos anuncia 2 filas y ";
  const std::vector<Cuenta> cuentas = {
      {"catalogue",
       "*CatalogoMateriales|",
       "\n|T1",
       2,
       {"7: la seccion *CatalogoMateriales anuncia 3 filas y la fila 3 no esta completa",
        "5: la seccion *CatalogoMateriales anuncia 1 filas y tiene mas",
        "4: la seccion *CatalogoMateriales anuncia 0 filas y tiene mas"}},
      {"axes",
       "*Ejes|",
       "|\n**TR",
       1,
       {"23: la seccion *Ejes anuncia 2 filas y la fila 2 no esta completa",
        "9: la seccion *Ejes anuncia 0 filas y tiene mas"}},
      {"stretches",
       "***TRAMOS|",
       "|TR|",
       2,
       {"11" + ejes + "la fila 1 no esta completa", "11" + ejes + "tiene mas", "10" + ejes + "tiene mas"}},
      {"fills",
       "****TERRAPLENES|",
       "|0|100",
       2,
       {"17" + ejes + "la fila 1 no esta completa", "14" + ejes + "tiene mas", "12" + ejes + "tiene mas"}},
      {"cuts",
       "****DESMONTES|",
       "|0|120",
       2,
       {"23" + ejes + "la fila 1 no esta completa", "20" + ejes + "tiene mas", "17" + ejes + "tiene mas"}},
      {"first cut's layers",
       "*****Capas|",
       "|T1|100",
       2,
       {"21" + ejes + "la fila 1 no esta completa", "20" + ejes + "tiene mas", "20" + ejes + "tiene mas"}},
      {"second cut's layers",
       "*****Capas|",
       "|T1|30",
       1,
       {"23" + ejes + "la fila 1 no esta completa", "21" + ejes + "tiene mas"}},
      {"connections",
       "**CONEXIONES|",
       "|TR|",
       2,
       {"25" + conexiones + "3 filas y la fila 3 no esta completa", "24" + conexiones + "1 filas y tiene mas",
        "24" + conexiones + "0 filas y tiene mas"}},
      {"cuts of the paths",
       "**CORTES|",
       "|TR|1450",
       2,
       {"26" + conexiones + "3 filas y la fila 3 no esta completa", "25" + conexiones + "1 filas y tiene mas",
        "25" + conexiones + "0 filas y tiene mas"}},
      {"movements",
       "*Movimientos|",
       "\n|0|100",
       2,
       {"36: la seccion *Movimientos anuncia 3 filas y la fila 3 no esta completa",
        "31: la seccion *Movimientos anuncia 1 filas y tiene mas",
        "27: la seccion *Movimientos anuncia 0 filas y tiene mas"}},
      {"first path's nodes",
       "**CAMINO|350|",
       "|\n***NODOS|TR|50",
       2,
       {"30" + movimientos + "la fila 1 no esta completa", "30" + movimientos + "la fila 2 no esta completa",
        "30" + movimientos + "la fila 2 no esta completa"}},
      {"second path's nodes",
       "**CAMINO|100|",
       "|\n***NODOS|TR|60",
       2,
       {"34" + movimientos + "la fila 2 no esta completa", "33" + movimientos + "tiene mas",
        "33" + movimientos + "tiene mas"}},
      {"first movement's layers",
       "**CAPAS|",
       "|T1|80",
       2,
       {"32" + movimientos + "la fila 2 no esta completa", "31" + movimientos + "la fila 2 no esta completa",
        "31" + movimientos + "la fila 2 no esta completa"}},
      {"second movement's layers",
       "**CAPAS|",
       "|T1|30",
       2,
       {"36" + movimientos + "la fila 2 no esta completa", "34" + movimientos + "tiene mas",
        "34" + movimientos + "tiene mas"}},
      {"haul distances",
       "*AcarreoDistancias|",
       "|100|",
       2,
       {"37: la seccion *AcarreoDistancias anuncia 3 filas y la fila 3 no esta completa",
        "36: la seccion *AcarreoDistancias anuncia 1 filas y tiene mas",
        "36: la seccion *AcarreoDistancias anuncia 0 filas y tiene mas"}},
  };
  // Each Cuenta yields up to three cases named like "catalogue 3". All are built from the
  // unaltered fixture, so each case differs from it in one count only.
  std::vector<CasoCuenta> casos;
  for (const Cuenta& cuenta : cuentas) {
    const std::string de = cuenta.antes + std::to_string(cuenta.valor) + cuenta.despues;
    // The index k pairs each value with the message at the same place. For a count of 1, valor - 1
    // is already 0, so such entries list two messages.
    const int valores[3] = {cuenta.valor + 1, cuenta.valor - 1, 0};
    for (std::size_t k = 0; k < cuenta.mensajes.size(); ++k) {  // a count of 1 has no third case
      casos.push_back(
          {std::string(cuenta.nombre) + " " + std::to_string(valores[k]),
           SustituidoCuentas(kModeloCuentas, de, cuenta.antes + std::to_string(valores[k]) + cuenta.despues),
           cuenta.mensajes[k]});
    }
  }
  // All cases are checked in one call, so one failing count does not hide the others.
  EsperarErrores(casos);
}

// The model of eleven lines with a movement on each line (markers inside lines).
const std::string kOnceLineas =
    "*Version|1|1|0|\n"                                                                               // 1
    "*CatalogoMateriales|2\n"                                                                         // 2
    "|T1|1|1|0|0|0|1.25|0|0|1\n"                                                                      // 3
    "|T2|1|1|0|0|0|2|0|0|2\n"                                                                         // 4
    "|\n"                                                                                             // 5
    "*DatosGenerales|Obra|0|0|0|0|0|0|0|0|0|\n"                                                       // 6
    "*Movimientos|2\n"                                                                                // 7
    "|0|100|0|1200|1300|1250|0|100|50|1250|50|**CAMINO|100|1|***NODOS|TR|0|**CAPAS|1|T1|100\n"        // 8
    "|0|100|0|1200|1300|1250|0|100|50|1250|50|**CAMINO|100|1|***NODOS|TR|0|**CAPAS|2|T2|100|T1|40\n"  // 9
    "|\n"                                                                                             // 10
    "*FIN\n";                                                                                         // 11

TEST(MdtModeloTextoCuentas, CountsInsideRowsOfOneLineMovements) {
  ModeloTextoMT modelo;
  LeerCuentas(kOnceLineas, modelo);
  // 162 is 100 / 1.25 + 100 / 2 + 40 / 1.25 = 80 + 50 + 32: each layer volume divided by the 1.25
  // or 2 in its material's catalogue row.
  EXPECT_EQ(modelo.VolumenTotal(), 162.0);
  const std::string movimientos = ": la seccion *Movimientos anuncia ";
  EsperarErrores({
      {"first movement's layers 2", SustituidoCuentas(kOnceLineas, "**CAPAS|1|T1", "**CAPAS|2|T1"),
       "9" + movimientos + "2 filas y la fila 2 no esta completa"},
      {"first movement's layers 0", SustituidoCuentas(kOnceLineas, "**CAPAS|1|T1", "**CAPAS|0|T1"),
       "9" + movimientos + "2 filas y la fila 2 no esta completa"},
      {"first movement's nodes 2",
       SustituidoCuentas(kOnceLineas, "|1|***NODOS|TR|0|**CAPAS|1", "|2|***NODOS|TR|0|**CAPAS|1"),
       "9" + movimientos + "2 filas y la fila 2 no esta completa"},
      {"first movement's nodes 0",
       SustituidoCuentas(kOnceLineas, "|1|***NODOS|TR|0|**CAPAS|1", "|0|***NODOS|TR|0|**CAPAS|1"),
       "9" + movimientos + "2 filas y la fila 2 no esta completa"},
      {"catalogue 1", SustituidoCuentas(kOnceLineas, "*CatalogoMateriales|2", "*CatalogoMateriales|1"),
       "4: la seccion *CatalogoMateriales anuncia 1 filas y tiene mas"},
      {"movements 1", SustituidoCuentas(kOnceLineas, "*Movimientos|2", "*Movimientos|1"),
       "9" + movimientos + "1 filas y tiene mas"},
      {"last movement's layers 1", SustituidoCuentas(kOnceLineas, "**CAPAS|2|T2", "**CAPAS|1|T2"),
       "9" + movimientos + "2 filas y tiene mas"},
      {"last movement's layers 3", SustituidoCuentas(kOnceLineas, "**CAPAS|2|T2", "**CAPAS|3|T2"),
       "11" + movimientos + "2 filas y la fila 2 no esta completa"},
      {"last movement's nodes 2",
       SustituidoCuentas(kOnceLineas, "|1|***NODOS|TR|0|**CAPAS|2", "|2|***NODOS|TR|0|**CAPAS|2"),
       "9" + movimientos + "2 filas y tiene mas"},
      {"last movement's nodes 0",
       SustituidoCuentas(kOnceLineas, "|1|***NODOS|TR|0|**CAPAS|2", "|0|***NODOS|TR|0|**CAPAS|2"),
       "9" + movimientos + "2 filas y tiene mas"},
  });
}

// Every name a section or a row marker has.
const std::vector<std::string> kMarcasCuentas = {"*ModeloMT",
                                                 "*Version",
                                                 "*CatalogoMateriales",
                                                 "*DatosGenerales",
                                                 "*Ejes",
                                                 "*ConexionesCortes",
                                                 "*Movimientos",
                                                 "*AcarreoDistancias",
                                                 "*FIN",
                                                 "**CONEXIONES",
                                                 "**CORTES",
                                                 "**CAMINO",
                                                 "***NODOS",
                                                 "**CAPAS",
                                                 "***TRAMOS",
                                                 "***VOLINFOS",
                                                 "****TERRAPLENES",
                                                 "****DESMONTES",
                                                 "*****Capas"};

// A model whose every text field is `texto`: a material and the layers of it, the general data's
// name, an axis's tag, kind, code and stretch, a flagged fill and a flagged cut with their names and
// texts, a connection, a cut of the paths, a movement's nodes.
void LlenarConTexto(ModeloTextoMT& modelo, const std::string& texto) {
  // The material is set up first because the layer below takes it, and that layer goes into a cut
  // and into every movement. As a result, the material's code appears in each layer written.
  MaterialMT material;
  material.SetCodigo(texto);
  material.SetClase(1);
  material.SetCoeficiente(4, 1.0);
  material.SetNumero(1);
  modelo.AnadirMaterial(material);
  DatosGeneralesMT datos;
  datos.SetNombre(texto);
  modelo.SetDatosGenerales(datos);
  // One layer with volume 10 serves the flagged cut and both movements.
  CapaMT capa;
  capa.SetMaterial(material);
  capa.SetVolumen(10.0);

  // The axis holds a flagged fill and a flagged cut, each with its text, alongside plain ones.
  // This way both the flagged and the plain forms of these rows are written carrying the text.
  EjeMT eje(&modelo);
  eje.SetCabecera(texto);
  eje.SetTipo(texto);
  eje.SetCodigo(texto);
  eje.AnadirTramo(texto);
  TerraplenMT relleno;
  relleno.SetNombre(texto);
  relleno.SetEstacion(50.0);
  relleno.SetEsVertedero(true);
  DatosVertederoMT vertedero;
  vertedero.SetTexto(texto);
  relleno.SetDatosVertedero(vertedero);
  eje.AnadirTerraplen(relleno);
  TerraplenMT plano;
  plano.SetNombre(texto);
  eje.AnadirTerraplen(plano);
  DesmonteMT corte;
  corte.SetNombre(texto);
  corte.SetEstacion(10.0);
  corte.SetEsPrestamo(true);
  DatosPrestamoMT prestamo;
  prestamo.SetTexto(texto);
  corte.SetDatosPrestamo(prestamo);
  corte.AnadirCapa(capa);
  eje.AnadirDesmonte(corte);
  // A cut without layers makes the writer emit a layer count of 0 next to text-valued fields.
  DesmonteMT sinCapas;
  sinCapas.SetNombre(texto);
  eje.AnadirDesmonte(sinCapas);
  // The same axis is added twice, so the model has two axes and the reading is checked on the
  // second.
  modelo.AnadirEje(eje);
  modelo.AnadirEje(eje);

  ConexionMT conexion;
  conexion.SetCodigo1(texto);
  conexion.SetCodigo2(texto);
  modelo.AnadirConexion(conexion);
  CorteMT corteCamino;
  corteCamino.SetCodigo(texto);
  modelo.AnadirCorte(corteCamino);

  // Builds two movements, each with a path of two nodes named by the text and two layers.
  for (int i = 0; i < 2; ++i) {
    MovimientoMT movimiento;
    CaminoMT camino{100.0, {}};
    for (int n = 0; n < 2; ++n) {
      NodoMT nodo;
      nodo.SetNombre(texto);
      camino.nodos.push_back(nodo);
    }
    movimiento.SetCamino(camino);
    capa.SetMovimiento(&movimiento);
    movimiento.AnadirCapa(capa);
    movimiento.AnadirCapa(capa);
    modelo.AnadirMovimiento(movimiento);
  }
  // One haul-distance row with only its first value set, which gives the last section a count of
  // 1.
  AcarreoDistanciaMT acarreo;
  acarreo.SetValor1(1.0);
  modelo.AnadirAcarreoDistancia(acarreo);
}

// For each marker, a model whose text fields all hold that marker is written, read and written
// again. The two writes must match and the counts must stay as built, which shows that no
// marker-like value was taken as a section or row boundary.
TEST(MdtModeloTextoCuentas, ValuesSpeltLikeMarkersReadBackAsWritten) {
  for (const std::string& marca : kMarcasCuentas) {
    SCOPED_TRACE(marca);
    ModeloTextoMT modelo;
    LlenarConTexto(modelo, marca);
    const std::string escrito = EscritoCuentas(modelo);
    ModeloTextoMT leido;
    // An ASSERT failure returns from the whole test, so the markers after the failing one are not
    // tried.
    ASSERT_NO_THROW(LeerCuentas(escrito, leido));
    EXPECT_EQ(EscritoCuentas(leido), escrito);
    EXPECT_EQ(leido.NumeroMateriales(), 1U);
    ASSERT_EQ(leido.NumeroEjes(), 2U);
    // Values are checked on the second axis and the second movement, which the reader reaches only
    // after the earlier marker-like fields have been read.
    EXPECT_EQ(leido.GetEjes().at(1).GetCabecera(), marca);
    EXPECT_EQ(leido.GetEjes().at(1).GetDesmontes().at(0).GetCapas().at(0).GetMaterial().GetCodigo(), marca);
    EXPECT_EQ(leido.NumeroConexiones(), 1U);
    EXPECT_EQ(leido.NumeroCortes(), 1U);
    ASSERT_EQ(leido.NumeroMovimientos(), 2U);
    EXPECT_EQ(leido.GetMovimientos().at(1).GetCamino().nodos.at(1).GetNombre(), marca);
    EXPECT_EQ(leido.NumeroAcarreosDistancia(), 1U);
    EXPECT_EQ(leido.GetDatosGenerales().GetNombre(), marca);
  }
}

// A project whose material and axes are coded like a section writes a model its reader takes.
TEST(MdtModeloTextoCuentas, ProjectCodesSpeltLikeSectionsReadBack) {
  // Runs the same check through the project's own writer. The project name, its one element and
  // its second axis all carry the marker, and the reader must return one material and two axes
  // with the marker as their codes.
  for (const std::string& marca : kMarcasCuentas) {
    SCOPED_TRACE(marca);
    mdt::Proyecto proyecto(marca, "");
    proyecto.AgregarElemento(mdt::Elemento(marca, &proyecto, true));
    // The "TR" axis is added first, so the axis coded with the marker is read back second.
    proyecto.AgregarArea(std::make_shared<mdt::Eje>("TR", "Troncal", 0, 1000, true));
    proyecto.AgregarArea(std::make_shared<mdt::Eje>(marca, marca, 0, 1000, false));
    std::ostringstream salida;
    proyecto.EscribirModeloMT(salida);
    ModeloTextoMT leido;
    ASSERT_NO_THROW(LeerCuentas(salida.str(), leido));
    EXPECT_EQ(leido.NumeroMateriales(), 1U);
    ASSERT_EQ(leido.NumeroEjes(), 2U);
    EXPECT_EQ(leido.GetEjes().at(1).GetCodigo(), marca);
    EXPECT_EQ(leido.GetMateriales().at(0).GetCodigo(), marca);
  }
}

}  // namespace

namespace {

// The layers of a reading find their materials in the catalogue as it stands when they are read:
// the first material of their code, and (for a layer count of 0) the last material of class 1,
// also after a second catalogue section appended to it.
TEST(MdtModeloTextoCatalogo, LayersTakeTheirMaterialsFromTheCatalogueReadSoFar) {
  // Each movement row here has path distance 0 and 0 nodes and ends at the **CAPAS field. The
  // caller appends the layer count and, for a count of 1, the material code and volume.
  const std::string bloque = "|0|100|0|0|0|0|0|0|0|0|0|**CAMINO|0|0|***NODOS|**CAPAS|";
  ModeloTextoMT modelo;
  // Two *CatalogoMateriales sections and two *Movimientos sections alternate, and *Ejes comes
  // after them. Each catalogue's rows follow one another on a single line.
  LeerCuentas(
      "*CatalogoMateriales|3|A|1|1|0|0|0|1|0|0|1|B|1|1|0|0|0|2|0|0|2|A|1|3|0|0|0|4|0|0|3|\n"
      "*Movimientos|2" +
          bloque + "1|A|10" + bloque + "0|\n" +
          "*CatalogoMateriales|2|C|1|1|0|0|0|5|0|0|4|B|1|1|0|0|0|1|0|0|5|\n" + "*Movimientos|2" + bloque +
          "1|B|10" + bloque + "0|\n" + "*Ejes|1|\n**TR|Ejes|TR|0|0|0|0|0|0|0|0|0|0|\n" +
          "***TRAMOS|0|\n***VOLINFOS|\n****TERRAPLENES|0|\n****DESMONTES|1|0|1|1|D|5|\n*****Capas|1|C|10\n|"
          "\n*FIN\n",
      modelo);
  // Both *Movimientos sections add to one list: 2 + 2.
  ASSERT_EQ(modelo.NumeroMovimientos(), 4U);
  // The material of movement i's first layer, as the reader picked it.
  const auto material = [&](std::size_t i) {
    return modelo.GetMovimientos().at(i).GetCapas().at(0).GetMaterial();
  };
  EXPECT_EQ(material(0).GetNumero(), 1);  // the first "A", not the later one
  EXPECT_EQ(material(1).GetNumero(), 2);  // the last of class 1 then: "B"
  EXPECT_EQ(material(2).GetNumero(), 2);  // the first "B" still
  EXPECT_EQ(material(3).GetNumero(), 5);  // the last of class 1 now: the second "B"
  // The cut's layer names "C" and is read after both catalogues, so it takes number 4 from the
  // appended section.
  EXPECT_EQ(modelo.GetEjes().at(0).GetDesmontes().at(0).GetCapas().at(0).GetMaterial().GetNumero(), 4);
}

}  // namespace
