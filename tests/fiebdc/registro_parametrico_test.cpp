// The ~P record reader: the joining, normalising, renaming and filing of description lines, the
// record read from a file (also cut short, and the library record), and the record applied to a
// bank, also after reopening the database, with the combinations counted by the bank's parametric
// library.
#include "fiebdc/registro_parametrico.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fiebdc/lector_fiebdc.h"
#include "platform/toolkit/window_manager.h"
#include "specs/concepto_parametrico.h"
#include "specs/interfaz_dll_parametrica.h"
#include "specs/sesion_parametrica.h"
#include "tests/bank/banco_prueba.h"
#include "tests/fiebdc/lector_prueba.h"
#include "tests/specs/dll_prueba.h"

namespace {

using Lineas = std::vector<std::string>;

// Copies a bounded list of PtString into narrow strings so it can be compared with a vector of
// expected lines.
std::vector<std::string> Textos(const ListaAcotada<PtString>& lista) {
  std::vector<std::string> textos;
  for (int i = 0; i < lista.Numero(); ++i) textos.push_back(lista[i].Narrow());
  return textos;
}

// Reads the first ~P record of the file with a fresh record; the errors go to `errores`.
void LeerPrimerRegistroP(const std::string& fichero, RegistroParametrico& registro,
                         ListaAcotada<std::string>& errores) {
  // The reader's errors and the record's errors go to the same list.
  LectorFiebdc lector(true);
  lector.PonerListaErrores(&errores);
  lector.Abrir(fichero, 1);
  lector.Rebobinar();
  lector.LeerCaracter();
  while (BuscarInicioRegistro(lector)) {
    // Records of any other letter are passed over; only the first ~P record is read, then the loop
    // ends. With none in the file the record stays as built.
    if (lector.LeerCaracter() != 'P') continue;
    // Skips the empty stretch between the letter and the first "|", so Leer starts at the code
    // field.
    lector.LeerCampo("|", RecorteAmbos);
    registro.Leer(lector, errores);
    break;
  }
  lector.Cerrar();
}

TEST(RegistroParametricoLineas, NormalisingKeepsQuotesAndDropsComments) {
  struct Caso {
    const char* linea;
    bool texto;
    const char* esperado;
  } casos[] = {
      {"A B = 1 +  2", false, "AB=1+2"},
      {"Un   texto\t con  blancos ", true, "Un texto con blancos"},
      {"\\T\\  texto  \\", true, "\\T\\texto\\"},
      {"X=\"a  b # c\" # comentario", false, "X=\"a  b # c\""},
      {"\\T\\texto # nota", true, "\\T\\texto "},
      {"# todo comentario", false, ""},
      {"S=\"sin cierre  x", false, "S=\"sin cierre  x"},
  };
  // Lines that are not text lose every blank, and text lines keep single blanks between words but
  // none by the backslashes. A "#" outside quotes cuts the rest. Text in quotes, or after an
  // unclosed quote, is kept as written.
  for (const Caso& c : casos)
    EXPECT_EQ(RegistroParametrico::NormalizarLinea(c.linea, c.texto), c.esperado) << c.linea;
  EXPECT_TRUE(RegistroParametrico::ComillasAbiertas("X=\"a"));
  EXPECT_FALSE(RegistroParametrico::ComillasAbiertas("X=\"a\""));
  EXPECT_FALSE(RegistroParametrico::ComillasAbiertas("\\T\\\"a"));
}

TEST(RegistroParametricoLineas, LinesThatGoOnAreJoined) {
  struct Caso {
    const char* que;
    Lineas entrada;
    Lineas salida;
  } casos[] = {
      {"an operator at the end joins the next, blanks removed",
       {"A = 1 +", " 2 * B", "C=3"},
       {"A=1+2*B", "C=3"}},
      {"a summary runs on with CR LF until a line ends in \\",
       {"\\RESUMEN\\ Viga de", "hormigon  armado", "de 30 cm\\", "X=1"},
       {"\\RESUMEN\\Viga de\r\nhormigon armado\r\nde 30 cm\\", "X=1"}},
      {"a parameter line ending in a comma", {"%A = 1,", "2"}, {"%A=1,2"}},
      {"open quotes join", {"T=\"uno", "dos\""}, {"T=\"unodos\""}},
      {"empty and comment lines vanish", {"", "  # nada", "A=1"}, {"A=1"}},
      {"a pending line at the end is kept", {"A=1+"}, {"A=1+"}},
      {"another named line joins without line breaks", {"\\ALTO\\ 1", "2\\"}, {"\\ALTO\\12\\"}},
  };
  // One record serves every case; UnirLineas rewrites the vector in place, and the line work is
  // done with a null base.
  RegistroParametrico registro(nullptr);
  for (const Caso& c : casos) {
    Lineas lineas = c.entrada;
    registro.UnirLineas(lineas);
    EXPECT_EQ(lineas, c.salida) << c.que;
  }
}

// A variable is the first two characters of an assignment's name. Each later assignment to it
// takes a new second letter, from F to N and then S to Z, skipping any candidate already used as a
// name. Every later use is renamed too; in the first case AB becomes AF, then AG.
TEST(RegistroParametricoLineas, VariablesAssignedAgainAreRenamed) {
  struct Caso {
    const char* que;
    Lineas entrada;
    Lineas salida;
  } casos[] = {
      {"three assignments: the name, then F, then G",
       {"AB=1", "X1=AB", "AB=AB+1", "X2=AB", "AB=AB*2", "X3=AB"},
       {"AB=1", "X1=AB", "AF=AF+1", "X2=AF", "AG=AG*2", "X3=AG"}},
      {"after N the next candidate is S",
       {"AF=0", "AG=0", "AH=0", "AI=0", "AJ=0", "AK=0", "AL=0", "AM=0", "AN=0", "AB=1", "AB=2"},
       {"AF=0", "AG=0", "AH=0", "AI=0", "AJ=0", "AK=0", "AL=0", "AM=0", "AN=0", "AB=1", "AS=2"}},
      {"a second character E is never renamed",
       {"%E=1", "%E=2", "$E=\"a\"", "$E=\"b\""},
       {"%E=1", "%E=2", "$E=\"a\"", "$E=\"b\""}},
      {"a one-character name is not renamed", {"A=1", "A=2"}, {"A=1", "A=2"}},
      {"conditions and named lines are not assignments",
       {"AB:1", "AB:2", "\\T\\AB=1\\", "AB=1", "C:AB"},
       {"AB:1", "AB:2", "\\T\\AB=1\\", "AB=1", "C:AB"}},
  };
  // Each case gets a fresh record, as the renames made are kept in the record (Renombres).
  for (const Caso& c : casos) {
    RegistroParametrico registro(nullptr);
    Lineas lineas = c.entrada;
    registro.RenombrarVariables(lineas);
    EXPECT_EQ(lineas, c.salida) << c.que;
  }

  // Every candidate taken: the variable keeps its name.
  Lineas lineas;
  // All seventeen candidates, F to N and S to Z, are taken, so the second assignment of "AB" finds
  // none.
  for (char letra : std::string("FGHIJKLMNSTUVWXYZ")) lineas.push_back(std::string("A") + letra + "=0");
  lineas.push_back("AB=1");
  lineas.push_back("AB=2");
  const Lineas antes = lineas;
  RegistroParametrico registro(nullptr);
  registro.RenombrarVariables(lineas);
  EXPECT_EQ(lineas, antes);
  // One rename is still recorded, its new name the old one, "AB".
  ASSERT_EQ(registro.Renombres().Numero(), 1);
  EXPECT_EQ(registro.Renombres()[0].nuevo.Narrow(), "AB");
}

TEST(RegistroParametricoLineas, LinesAreFiledByKind) {
  RegistroParametrico registro(nullptr);
  // Named lines are recognised whatever their case (\resumen\). A name that is not a known one
  // (Tipo) becomes a parameter whose values are the rest of the line. "::" is dropped from the
  // colon line. A line with "=" is an assignment even with a ":" after it; one with ":" alone is a
  // condition.
  registro.ClasificarLineas({"\\resumen\\Viga $A\\", "\\T\\Texto\\", "\\K\\claves\\", "\\PLIEGO\\pliego\\",
                             "\\C\\coment\\", "\\F\\marca\\", "\\Tipo\\Pilar\\Viga\\", "%:2*%A", "::PRECIO",
                             "BASE=1", "HA:0.5", "X=1:2", "$E=\"malo\""});
  EXPECT_EQ(registro.Resumen().Narrow(), "Viga $A");
  EXPECT_EQ(registro.Texto().Narrow(), "Texto");
  EXPECT_EQ(registro.Claves().Narrow(), "claves");
  EXPECT_EQ(registro.Pliego().Narrow(), "pliego");
  EXPECT_EQ(registro.Comentario().Narrow(), "coment");
  EXPECT_EQ(registro.Comercial().Narrow(), "marca");
  EXPECT_EQ(Textos(registro.Nombres()), (Lineas{"Tipo"}));
  EXPECT_EQ(Textos(registro.Valores()), (Lineas{"Pilar\\Viga\\"}));
  EXPECT_EQ(registro.LineaPorcentaje().Narrow(), "%:2*%A");
  EXPECT_EQ(registro.LineaDosPuntos().Narrow(), "PRECIO");
  EXPECT_EQ(Textos(registro.Asignaciones()), (Lineas{"BASE=1", "X=1:2", "$E=\"malo\""}));
  EXPECT_EQ(Textos(registro.Condiciones()), (Lineas{"HA:0.5"}));
}

class RegistroParametricoFichero : public BancoTest {
 protected:
  // The event manager is cleared after the bank fixture's set-up and before its tear-down.
  void SetUp() override {
    BancoTest::SetUp();
    zafEventManager->Clear();
  }
  void TearDown() override {
    zafEventManager->Clear();
    BancoTest::TearDown();
  }
};

TEST_F(RegistroParametricoFichero, RecordReadFromAFile) {
  // The comment after "+" is dropped, so the line ends in an operator and "  10*%A" joins it.
  EscribirTexto("p.bc3",
                "~V|A|FIEBDC-3/2016|\r\n"
                "~P|EHV$|\\RESUMEN\\Viga $A\\\r\n"
                "\\TIPO\\Pilar\\Viga\\\r\n"
                "BASE = 100 + # comentario\r\n"
                "  10*%A\r\n"
                "BASE=BASE*2\r\n"
                "HA$A:BASE\r\n"
                "|\r\n"
                "~C|X||\r\n");
  RegistroParametrico registro(nullptr);
  ListaAcotada<std::string> errores;
  LeerPrimerRegistroP("p.bc3", registro, errores);
  EXPECT_EQ(errores.Numero(), 0);
  EXPECT_TRUE(registro.Valido());
  EXPECT_EQ(registro.Codigo().Narrow(), "EHV$");
  EXPECT_EQ(registro.Resumen().Narrow(), "Viga $A");
  EXPECT_EQ(Textos(registro.Nombres()), (Lineas{"TIPO"}));
  // The variable is the name's first two characters: "BASE" assigned again is "BA" renamed.
  EXPECT_EQ(Textos(registro.Asignaciones()), (Lineas{"BASE=100+10*%A", "BFSE=BFSE*2"}));
  EXPECT_EQ(Textos(registro.Condiciones()), (Lineas{"HA$A:BFSE"}));
}

TEST_F(RegistroParametricoFichero, RecordCutShortEndsAtTheNextRecordOrTheEnd) {
  // Once followed by another record and once by the end of the file.
  for (const char* cola : {"~C|X||\r\n", ""}) {
    EscribirTexto("p.bc3",
                  std::string("~V|A|FIEBDC-3/2016|\r\n~P|EHV$|\\R\\Viga\\\r\nA1=2|") + "\r\n" + cola);
    // The same record without its closing bar.
    EscribirTexto("q.bc3", std::string("~V|A|FIEBDC-3/2016|\r\n~P|EHV$|\\R\\Viga\\\r\nA1=2\r\n") + cola);
    RegistroParametrico cerrado(nullptr), cortado(nullptr);
    ListaAcotada<std::string> errores;
    LeerPrimerRegistroP("p.bc3", cerrado, errores);
    // Both reads put their errors in one list that is not checked; only the assignments are
    // compared.
    LeerPrimerRegistroP("q.bc3", cortado, errores);
    EXPECT_EQ(cortado.Resumen().Narrow(), "Viga") << cola;
    EXPECT_EQ(Textos(cortado.Asignaciones()), Textos(cerrado.Asignaciones())) << cola;
  }
}

TEST_F(RegistroParametricoFichero, LibraryRecordNamesItsFile) {
  struct Caso {
    const char* nombre;
    const char* texto;
    const char* comentario;
    bool valido;
  } casos[] = {
      {"param.so", "param.so", "datos/param.so", true},
      {"/opt/lib/param.so", "param.so", "/opt/lib/param.so", true},
      {"", "", "", false},
  };
  // The record sits in datos, so a bare library name comes back with that folder in front, while
  // an absolute path stays as written.
  std::filesystem::create_directory("datos");
  for (const Caso& c : casos) {
    // An empty code field makes this the library record: its code comes out as "DLLDLL$" and the
    // field after the description names the file.
    EscribirTexto("datos/p.bc3", std::string("~V|A|FIEBDC-3/2016|\r\n~P||descripcion|") + c.nombre + "|\r\n");
    RegistroParametrico registro(nullptr);
    ListaAcotada<std::string> errores;
    LeerPrimerRegistroP("datos/p.bc3", registro, errores);
    EXPECT_EQ(registro.Codigo().Narrow(), "DLLDLL$");
    // Texto holds the file name alone, Comentario the path to use.
    EXPECT_EQ(registro.Texto().Narrow(), c.texto) << c.nombre;
    EXPECT_EQ(registro.Comentario().Narrow(), c.comentario) << c.nombre;
    EXPECT_EQ(registro.Valido(), c.valido) << c.nombre;
    // With no file name the record is invalid and reports exactly one error.
    if (!c.valido) {
      ASSERT_EQ(errores.Numero(), 1);
      EXPECT_EQ(errores[0], "No hay nombre de fichero param\xE9trico DLL.");
    }
  }
}

TEST_F(RegistroParametricoFichero, AppliedToABankCreatesThenUpdatesTheConcept) {
  // uno.bc3 fills every part of the concept, and dos.bc3 has only a summary, one parameter and one
  // assignment. mal.bc3 has an empty code and no file name, so it is an invalid library record.
  EscribirTexto("uno.bc3",
                "~P|EHV$|\\RESUMEN\\Viga $A\\\r\n\\T\\Texto $A\\\r\n\\TIPO\\Pilar\\Viga\\\r\n"
                "\\ACERO\\B400\\B500\\\r\nBASE=10*%A\r\n%E=(%A=2)\r\nHA:BASE\r\n%:2\r\n::BASE\r\n|\r\n");
  EscribirTexto("dos.bc3", "~P|EHV$|\\R\\Losa\\\r\n\\TIPO\\Losa\\\r\nBASE=5\r\n|\r\n");
  EscribirTexto("mal.bc3", "~P||x||\r\n");
  PtBase* base = CrearBase("banco");
  Banco* banco = CrearBanco(base);

  auto aplicar = [&](const char* fichero) {
    RegistroParametrico registro(base);
    ListaAcotada<std::string> errores;
    LeerPrimerRegistroP(fichero, registro, errores);
    registro.AplicarBanco(*banco);
  };
  auto concepto = [&]() {
    return static_cast<ConceptoParametrico*>(banco->BuscarConceptoParametricoPorCodigo("EHV$"));
  };

  aplicar("uno.bc3");
  ConceptoParametrico* c = concepto();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ObtenerResumen(), "Viga $A");
  EXPECT_EQ(c->TextoParametrico(), "Texto $A");
  EXPECT_EQ(Textos(c->Parametros()), (Lineas{"TIPO", "ACERO"}));
  EXPECT_EQ(Textos(c->Opciones()), (Lineas{"Pilar\\Viga\\", "B400\\B500\\"}));
  EXPECT_EQ(Textos(c->Definiciones()), (Lineas{"BASE=10*%A"}));
  EXPECT_EQ(Textos(c->LineasError()), (Lineas{"%E=(%A=2)"}));
  EXPECT_EQ(Textos(c->LineasDescomposicion()), (Lineas{"HA:BASE"}));
  EXPECT_EQ(c->LineaPorcentaje(), "%:2");
  EXPECT_EQ(c->LineaDosPuntos(), "BASE");
  c->Forget();

  // The second file replaces the whole concept, not only the parts it names, as the reopened
  // values show.
  aplicar("dos.bc3");
  aplicar("mal.bc3");  // invalid: nothing applied
  // The invalid record must not leave a library concept behind.
  EXPECT_EQ(banco->BuscarConceptoParametricoPorCodigo("DLLDLL$"), nullptr);
  banco->Forget();
  // What follows is read back from the reopened base, not from the bank used to apply.
  Reabrir(base);
  banco = static_cast<Banco*>(nullptr);
  {
    ConceptoParametricoAllSet conceptos(base);
    IteradorConceptoParametrico cursor(&conceptos);
    auto* leido = static_cast<ConceptoParametrico*>(cursor.Buscar("EHV$"));
    ASSERT_NE(leido, nullptr);
    leido->Remember();
    EXPECT_EQ(leido->ObtenerResumen(), "Losa");
    EXPECT_EQ(leido->TextoParametrico(), "");
    EXPECT_EQ(Textos(leido->Parametros()), (Lineas{"TIPO"}));
    EXPECT_EQ(Textos(leido->Opciones()), (Lineas{"Losa\\"}));
    EXPECT_EQ(Textos(leido->Definiciones()), (Lineas{"BASE=5"}));
    EXPECT_TRUE(Textos(leido->LineasError()).empty());
    EXPECT_TRUE(Textos(leido->LineasDescomposicion()).empty());
    leido->Forget();
  }
  CerrarBase(base);
}

class RegistroParametricoDll : public DllPruebaTest {
 protected:
  void SetUp() override {
    DllPruebaTest::SetUp();
    zafEventManager->Clear();
  }
  void TearDown() override {
    zafEventManager->Clear();
    DllPruebaTest::TearDown();
  }
};

// A library record and then a family's record applied to a bank, as a price-bank file gives them:
// with the library loaded and the family known to it, its counts replace the keywords and the
// specification texts; otherwise the record's texts stay and nothing fails.
TEST_F(RegistroParametricoDll, TheLibraryCountsTheFamilysCombinations) {
  // A copy of the library outside the folder it is installed in, for the last case.
  const std::string fuera = (directorio_.Ruta() / "fuera").string();
  Copiar("completa.dll", fuera + "/fuera.dll");
  struct Caso {
    const char* que;
    std::string dll;     // as the library record names it
    const char* codigo;  // the family's record
    bool contada;        // 100 combinations, 75 valid
    bool aviso;          // the library did not load: the user was told
  } casos[] = {
      {"a library in the folder counts", "completa.dll", "CIEN$", true, false},
      {"a family the library does not know", "completa.dll", "OTRA$", false, false},
      {"a library that is not there", "falta.dll", "CIEN$", false, true},
      {"a path outside the folder loads nothing", fuera + "/fuera.dll", "CIEN$", false, true},
  };
  Instalar("completa.dll");
  int n = 0;
  for (const Caso& c : casos) {
    // Messages are cleared for each case so the warning check sees only this case's.
    Mensajes().clear();
    EscribirTexto("dll.bc3", "~P||biblioteca|" + c.dll + "|\r\n");
    EscribirTexto("familia.bc3", std::string("~P|") + c.codigo +
                                     "|\\R\\Viga\\\r\n\\K\\claves\\\r\n\\P\\pliego\\\r\n"
                                     "\\A\\uno\\dos\\\r\n|\r\n");
    // Each case gets a fresh base with its own name.
    PtBase* base = CrearBase("banco" + std::to_string(n++));
    Banco* banco = CrearBanco(base);
    // The library record goes first, then the family's record, the order a price-bank file gives
    // them.
    for (const char* fichero : {"dll.bc3", "familia.bc3"}) {
      RegistroParametrico registro(base);
      ListaAcotada<std::string> errores;
      LeerPrimerRegistroP(fichero, registro, errores);
      ASSERT_TRUE(registro.Valido()) << c.que;
      registro.AplicarBanco(*banco);
    }
    auto* concepto = static_cast<ConceptoParametrico*>(banco->BuscarConceptoParametricoPorCodigo(c.codigo));
    ASSERT_NE(concepto, nullptr) << c.que;
    EXPECT_EQ(concepto->ObtenerResumen(), "Viga") << c.que;
    if (c.contada) {
      EXPECT_EQ(concepto->NumeroCombinaciones(), 100) << c.que;
      EXPECT_EQ(concepto->CombinacionesValidas(), 75) << c.que;
    } else {
      EXPECT_EQ(concepto->Claves(), "claves") << c.que;
      EXPECT_EQ(concepto->TextoPliego(), "pliego") << c.que;
    }
    EXPECT_EQ(Mensajes().empty(), !c.aviso) << c.que;
    concepto->Forget();
    banco->Forget();
    CerrarBase(base);
  }
  // Nothing outside the folder was ever loaded.
  for (int i = 0; i < RegistroDllParametricas().Numero(); ++i)
    EXPECT_EQ(RegistroDllParametricas()[i]->Ruta().Narrow().find(fuera), std::string::npos);
}

}  // namespace
