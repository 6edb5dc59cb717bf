// The configuration object over "config." + initials in the working directory.
#include "core/fichero_configuracion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/excepciones.h"
#include "core/perfil_familia.h"
#include "platform/toolkit/storage/zaf_path.h"
#include "platform/toolkit/storage/zaf_storage.h"
#include "tests/core/avisos_prueba.h"
#include "tests/platform/toolkit/storage/bytes_almacen.h"
#include "tests/support/directorio_temporal.h"

namespace {

namespace fs = std::filesystem;

class FicheroConfiguracionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
  }
  void TearDown() override {
    LiberarConfiguracion();
    // The initials and dictionary folder are static and outlive the object. They are put back to
    // the values the first test expects. This must come after LiberarConfiguracion, because the
    // setters throw domain_error while an object exists.
    FicheroConfiguracion::PonerSiglasUsuario("bkn");
    FicheroConfiguracion::PonerSiglasPropietario("vrn");
    FicheroConfiguracion::PonerDirectorioDiccionario("dict");
  }
  DirectorioTemporal dir_;
};

// A storage file of exactly `tamano` bytes holding one key "k" in the root.
void AlmacenDeTamano(const char* nombre, std::size_t tamano) {
  // The fixed overhead of 91 + 20 bytes is subtracted, so the saved file totals exactly tamano
  // bytes. The assertion below confirms the sum.
  const std::size_t datos = tamano - 91 - 20;
  {
    // The scope makes the storage save and close before the file's size is measured.
    ZafStorage s(L"./" + fs::path(nombre).wstring(), ZAF_FILE_CREATE);
    ZafStorageFile* o = s.AbrirObjeto(L"k", ZAF_FILE_CREATE, L"k");
    const std::vector<std::uint8_t> bytes(datos, 1);
    o->EscribirBloque(bytes.data(), static_cast<int>(bytes.size()));
    s.CerrarObjeto(o);
    s.Guardar();
  }
  ASSERT_EQ(fs::file_size(nombre), tamano);
}

TEST_F(FicheroConfiguracionTest, FirstUseCreatesAnEmptyStorageNamedByTheInitials) {
  EXPECT_EQ(FicheroConfiguracion::SiglasUsuario(), "bkn");
  EXPECT_EQ(FicheroConfiguracion::SiglasPropietario(), "vrn");
  EXPECT_EQ(FicheroConfiguracion::DirectorioDiccionario(), "dict");
  EXPECT_EQ(ObtenerConfiguracion()->NombreFichero(), "config.bkn");
  // A first use writes a new empty storage, and no ZTMP temporary file remains.
  EXPECT_EQ(LeerFichero("config.bkn"), AlmacenVacio());
  EXPECT_TRUE(FicherosQueEmpiezan("ZTMP").empty());
  // The object is freed, because while it exists the initials cannot be changed.
  LiberarConfiguracion();

  FicheroConfiguracion::PonerSiglasUsuario("ABC");
  EXPECT_EQ(ObtenerConfiguracion()->NombreFichero(), "config.ABC");
  EXPECT_EQ(LeerFichero("config.ABC"), AlmacenVacio());
}

TEST_F(FicheroConfiguracionTest, InitialsAreCheckedAndFixedOnceTheObjectExists) {
  try {
    // Four characters exceed the limit. The length check throws invalid_argument even before the
    // object exists.
    FicheroConfiguracion::PonerSiglasUsuario("ABCD");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Las siglas de usuario [ABCD] exceden la longitud m\xE1xima");  // máxima
  }
  EXPECT_THROW(FicheroConfiguracion::PonerSiglasPropietario("ABCD"), std::invalid_argument);
  ObtenerConfiguracion();
  try {
    FicheroConfiguracion::PonerSiglasUsuario("xy");
    FAIL();
  } catch (const std::domain_error& e) {
    // "No se puede asignar las siglas de usuario del fichero de configuración después de su instanciación"
    EXPECT_STREQ(e.what(),
                 "No se puede asignar las siglas de usuario del fichero de configuraci\xF3n despu\xE9s de su "
                 "instanciaci\xF3n");
  }
  // With the object alive, over-long initials still throw invalid_argument, so the length is
  // checked before instantiation. Valid initials get domain_error.
  EXPECT_THROW(FicheroConfiguracion::PonerSiglasUsuario("ABCD"), std::invalid_argument);
  EXPECT_THROW(FicheroConfiguracion::PonerSiglasPropietario("ab"), std::domain_error);
  // The dictionary folder cannot change once the object exists, whatever its length.
  EXPECT_THROW(FicheroConfiguracion::PonerDirectorioDiccionario(std::string(300, 'd')), std::domain_error);
  EXPECT_EQ(FicheroConfiguracion::SiglasUsuario(), "bkn");
  // The failed calls left the initials and the file name unchanged.
  EXPECT_EQ(ObtenerConfiguracion()->NombreFichero(), "config.bkn");
}

TEST_F(FicheroConfiguracionTest, AFileThatCannotBeCreatedIsReportedAndLeavesNothing) {
  // A directory holds the name, so no file of that name can be created.
  fs::create_directory("config.bkn");  // no file can take the name
  {
    AvisosPrueba avisos;
    try {
      ObtenerConfiguracion();
      FAIL();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "No se puede instanciar el fichero de configuraci\xF3n");  // configuración
    }
    // The cause is logged and shown once.
    ASSERT_EQ(AvisosPrueba::Lista().size(), 1u);
    EXPECT_EQ(AvisosPrueba::Lista()[0].texto, L"Error de apertura en fichero <config.bkn>");
    std::ifstream registro("error.err");
    std::stringstream texto;
    texto << registro.rdbuf();
    EXPECT_NE(texto.str().find("\n\nError de apertura en fichero <config.bkn>\n"), std::string::npos)
        << texto.str();
  }
  // Constructing directly reports error_fichero_apertura itself. ObtenerConfiguracion reports a
  // runtime_error with its own message.
  EXPECT_THROW(FicheroConfiguracion("config.bkn"), error_fichero_apertura);
  EXPECT_TRUE(FicherosQueEmpiezan("ZTMP").empty());
  EXPECT_TRUE(fs::is_directory("config.bkn"));
}

TEST_F(FicheroConfiguracionTest, MessagesAreComposedInFull) {
  ObtenerConfiguracion();
  try {
    FicheroConfiguracion::PonerDirectorioDiccionario("d");
    FAIL();
  } catch (const std::domain_error& e) {
    const std::string texto = e.what();
    // The message runs past 99 characters and must arrive whole.
    EXPECT_GT(texto.size(), 99u);
    EXPECT_EQ(
        texto,
        "No se puede asignar el directorio del Diccionario del fichero de configuraci\xF3n despu\xE9s de su "
        "instanciaci\xF3n");
  }
  LiberarConfiguracion();
  const std::string largas(120, 'S');
  try {
    FicheroConfiguracion::PonerSiglasUsuario(largas);
    FAIL();
  } catch (const std::invalid_argument& e) {
    // The rejected initials appear in full inside the message, all 120 of them.
    EXPECT_EQ(std::string(e.what()), "Las siglas de usuario [" + largas + "] exceden la longitud m\xE1xima");
  }
}

TEST_F(FicheroConfiguracionTest, NestedSectionsAreCreatedAndAnotherProcessReadsThem) {
  ObtenerConfiguracion()->EscribirEntero(L"A~B~C", L"k", 42);
  {
    ZafStorage s(L"config.bkn", ZAF_FILE_READ);
    // "A~B~C" becomes three nested directories of the storage, and CambiarDirectorio answers 0 for
    // an existing one.
    EXPECT_EQ(s.CambiarDirectorio(L"A~B~C"), 0);
  }
  EXPECT_EQ(ObtenerConfiguracion()->LeerEntero(L"A~B~C", L"k", 0), 42);
  GTEST_FLAG_SET(death_test_style, "fast");
  // The child frees its copy of the object and builds a new one from the file, so it reads what
  // the parent saved.
  EXPECT_EXIT(
      {
        LiberarConfiguracion();
        std::exit(ObtenerConfiguracion()->LeerEntero(L"A~B~C", L"k", 0) == 42 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(FicherosQueEmpiezan("ZTMP").empty());
}

TEST_F(FicheroConfiguracionTest, EmptyOversizedAndForeignFilesAreReplaced) {
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
  };
  const Caso casos[] = {
      {"zero bytes", [] { EscribirFichero("config.bkn", {}); }},
      {"200001 bytes", [] { AlmacenDeTamano("config.bkn", 200001); }},
      {"another format", [] { EscribirFichero("config.bkn", Bytes(300, 'Z')); }},
      {"shorter than a header",
       [] {
         EscribirFichero("config.bkn", {'P', 'K'});
       }},
      {"damaged directory",
       [] {
         Bytes b = AlmacenPequeno();
         b.resize(b.size() - 5);
         EscribirFichero("config.bkn", b);
       }},
  };
  for (const Caso& c : casos) {
    c.preparar();
    // Each damaged file reads as empty, so the default -5 answers. The file is then rewritten as
    // an empty storage.
    EXPECT_EQ(ObtenerConfiguracion()->LeerEntero(L"", L"k", -5), -5) << c.nombre;
    EXPECT_EQ(LeerFichero("config.bkn"), AlmacenVacio()) << c.nombre;
    LiberarConfiguracion();
  }
  AlmacenDeTamano("config.bkn", 200000);
  ObtenerConfiguracion();
  // 200000 bytes is kept as it is, while 200001 was replaced, so the size limit includes 200000.
  EXPECT_EQ(fs::file_size("config.bkn"), 200000u);

  // The size check runs on every use: a file emptied meanwhile brings a fresh object and file.
  ObtenerConfiguracion()->EscribirEntero(L"S", L"k", 3);
  EscribirFichero("config.bkn", {});
  // The emptied file is replaced on the next use, so the value 3 written before is gone.
  EXPECT_EQ(ObtenerConfiguracion()->LeerEntero(L"S", L"k", 0), 0);
  EXPECT_EQ(LeerFichero("config.bkn"), AlmacenVacio());
}

TEST_F(FicheroConfiguracionTest, ValuesRoundTripAndWhatCannotBeStoredReadsTheDefault) {
  FicheroConfiguracion* c = ObtenerConfiguracion();
  EXPECT_EQ(c->EscribirEntero(L"S", L"entero", -7), 0);
  EXPECT_EQ(c->EscribirReal(L"S", L"real", -3.0), 0);
  EXPECT_EQ(c->EscribirLogico(L"S", L"logico", true), 0);
  c->EscribirEntero(L"S", L"cinco", 5);
  EXPECT_EQ(c->EscribirTexto(L"S", L"enie", "a\xF1o"), 0);  // "año"
  c->EscribirTexto(L"S", L"vacio", "");
  EXPECT_EQ(c->LeerEntero(L"S", L"entero", 0), -7);
  EXPECT_EQ(c->LeerReal(L"S", L"real", 0), -3.0);
  EXPECT_TRUE(c->LeerLogico(L"S", L"logico", false));
  // The integer 5 reads as logical true, and a stored logical reads as the integer 1.
  EXPECT_TRUE(c->LeerLogico(L"S", L"cinco", false));
  EXPECT_EQ(c->LeerEntero(L"S", L"logico", 0), 1);
  EXPECT_EQ(c->LeerTexto(L"S", L"enie", "d"), "a\xF1o");
  // An empty text is stored as a key but reads as the default; the storage check below shows the
  // key exists.
  EXPECT_EQ(c->LeerTexto(L"S", L"vacio", "d"), "d");
  EXPECT_EQ(c->Texto(L"S", L"falta"), "");
  // Wrong sizes: an int read of a double takes its high word, a double read of an int fails.
  EXPECT_EQ(c->LeerEntero(L"S", L"real", 0), static_cast<int>(0xC0080000u));
  // A four-byte integer cannot be read as a double, so the default 1.5 answers.
  EXPECT_EQ(c->LeerReal(L"S", L"entero", 1.5), 1.5);
  EXPECT_EQ(c->LeerEntero(L"NO", L"entero", 9), 9);
  ZafStorage s(L"config.bkn", ZAF_FILE_READ);
  s.CambiarDirectorio(L"S");
  ASSERT_NE(s.AbrirObjeto(L"vacio", ZAF_FILE_READ, L"vacio"), nullptr);
}

// Every Windows-1252 text reads back byte for byte, also those whose characters 0x80-0x9F widen
// beyond U+00FF (typographic quotes and dashes, the euro sign) and the five undefined bytes.
TEST_F(FicheroConfiguracionTest, EveryWindows1252TextReadsBackExactly) {
  std::string todos;
  // The texts start at byte 1, because a NUL cuts a text and fails the write.
  for (int b = 1; b < 256; ++b) todos += static_cast<char>(b);
  const std::string casos[] = {
      "Obra \x91nueva\x92 \x96 5 \x80",  // Obra ‘nueva’ – 5 €
      "\x80\x82\x84\x85\x96\x97\x91\x92\x93\x94\x8A\x8C\x8E\x9F",
      "\x81\x8D\x8F\x90\x9D",  // undefined in the code page
      "a\xF1o \xFF",
      todos,
  };
  FicheroConfiguracion* c = ObtenerConfiguracion();
  for (const std::string& texto : casos) {
    ASSERT_EQ(c->EscribirTexto(L"S", L"t", texto), 0) << texto;
    EXPECT_EQ(c->LeerTexto(L"S", L"t", "d"), texto);
  }
  // The fixed text keys go the same way.
  EXPECT_EQ(c->PonerPropietario(casos[0]), 0);
  EXPECT_EQ(c->Propietario(), casos[0]);
  LiberarConfiguracion();
  // The text survives rebuilding the object from the file.
  EXPECT_EQ(ObtenerConfiguracion()->Propietario(), casos[0]);
}

// A text that cannot be stored answers the storage's status and leaves the stored value as it was.
TEST_F(FicheroConfiguracionTest, ATextThatCannotBeStoredAnswersTheStatus) {
  FicheroConfiguracion* c = ObtenerConfiguracion();
  ASSERT_EQ(c->EscribirTexto(L"S", L"t", "antes"), 0);
  const auto archivo = LeerFichero("config.bkn");
  // Both failed writes leave the stored text and the file's bytes as they were.
  EXPECT_EQ(c->EscribirTexto(L"S", L"t", std::string(40000, 'x')), ZAF_ERROR_READ);  // over 32767
  EXPECT_EQ(c->EscribirTexto(L"S", L"t", std::string("a\0b", 3)), ZAF_ERROR_WRITE);  // a NUL cuts it
  EXPECT_EQ(c->LeerTexto(L"S", L"t", "d"), "antes");
  EXPECT_EQ(LeerFichero("config.bkn"), archivo);
  fs::remove("config.bkn");
  // After the file is removed, text and integer writes both answer ZAF_ERROR_OPEN.
  EXPECT_EQ(c->EscribirTexto(L"S", L"t", "despues"), ZAF_ERROR_OPEN);
  EXPECT_EQ(c->EscribirEntero(L"S", L"k", 1), ZAF_ERROR_OPEN);
}

TEST_F(FicheroConfiguracionTest, AFileRemovedMeanwhileGivesDefaultsAndIsNotRecreated) {
  FicheroConfiguracion* c = ObtenerConfiguracion();
  c->EscribirEntero(L"S", L"k", 1);
  fs::remove("config.bkn");
  // Unlike an emptied file, a removed one is not replaced: reads give defaults and writes fail
  // without recreating it.
  EXPECT_EQ(c->LeerEntero(L"S", L"k", 7), 7);
  c->EscribirEntero(L"S", L"k", 2);
  EXPECT_FALSE(fs::exists("config.bkn"));
  EXPECT_TRUE(FicherosQueEmpiezan("ZTMP").empty());
}

TEST_F(FicheroConfiguracionTest, TheSearchPathIsNeverUsed) {
  fs::create_directory("otro");
  {
    ZafStorage s(L"otro/config.bkn", ZAF_FILE_CREATE);
    ZafStorageFile* o = s.AbrirObjeto(L"k", ZAF_FILE_CREATE, L"k");
    o->EscribirEntero(99);
    s.CerrarObjeto(o);
    s.Guardar();
  }
  const ZafPath anterior = ZafPath::Defecto();
  // The default search path points at "otro", which holds k = 99. The bare name still reads 0 and
  // creates an empty storage in the working directory.
  ZafPath::Defecto() = ZafPath::Construir((dir_.Ruta() / "otro").wstring(), L"", L"");
  EXPECT_EQ(FicheroConfiguracion("config.bkn").LeerEntero(L"", L"k", 0), 0);
  EXPECT_EQ(LeerFichero("config.bkn"), AlmacenVacio());
  // The search path is global, so it is put back for later tests.
  ZafPath::Defecto() = anterior;
}

TEST_F(FicheroConfiguracionTest, LanguageAndCountryComeFromProfileLocaleThenFile) {
  struct Caso {
    const char* perfil;    // IDIOMA and PAIS in BORKAN.CFG, or null
    const char* locale;    // LANG, or null
    const char* guardado;  // stored OPCIONES keys, or null
    const char* idioma;
    const char* pais;
  };
  // A profile value wins over everything and is written to both keys. A stored value beats LANG.
  // es_MX without ".UTF-8", fr_FR and no LANG all give Spanish, Spain.
  const Caso casos[] = {
      {"en", "pt_BR.UTF-8", "gl", "en", "en"},       {nullptr, "pt_BR.UTF-8", nullptr, "pt", "BR"},
      {nullptr, "es_MX.UTF-8", nullptr, "es", "MX"}, {nullptr, "ca_ES.1252", nullptr, "es", "ES"},
      {nullptr, "es_MX", nullptr, "es", "ES"},       {nullptr, "fr_FR.UTF-8", nullptr, "es", "ES"},
      {nullptr, nullptr, nullptr, "es", "ES"},       {nullptr, "pt_BR.UTF-8", "gl", "gl", "gl"},
  };
  for (const Caso& c : casos) {
    // Profile, object and file are all removed so each case starts from nothing. The profile is
    // written before the object is built.
    fs::remove("BORKAN.CFG");
    LiberarConfiguracion();
    fs::remove("config.bkn");
    if (c.perfil) {
      PerfilFamilia(false).EscribirTexto(L"BORKAN", L"IDIOMA", c.perfil);
      PerfilFamilia(false).EscribirTexto(L"BORKAN", L"PAIS", c.perfil);
    }
    if (c.locale) {
      setenv("LANG", c.locale, 1);
    } else {
      unsetenv("LANG");
    }
    if (c.guardado) {
      ObtenerConfiguracion()->EscribirTexto(L"OPCIONES", L"IDIOMA", c.guardado);
      ObtenerConfiguracion()->EscribirTexto(L"OPCIONES", L"PAIS", c.guardado);
    }
    EXPECT_EQ(ObtenerConfiguracion()->Idioma(), c.idioma) << (c.locale ? c.locale : "-");
    EXPECT_EQ(ObtenerConfiguracion()->Pais(), c.pais) << (c.locale ? c.locale : "-");
  }
  fs::remove("BORKAN.CFG");
  ObtenerConfiguracion()->PonerIdioma("pt");
  ObtenerConfiguracion()->PonerPais("BR");
  // The language goes to the profile's BORKAN section, while the country is stored in OPCIONES of
  // the configuration.
  EXPECT_EQ(PerfilFamilia(false).LeerTexto(L"BORKAN", L"IDIOMA", ""), "pt");
  EXPECT_EQ(ObtenerConfiguracion()->LeerTexto(L"OPCIONES", L"PAIS", ""), "BR");
}

TEST_F(FicheroConfiguracionTest, ImportReplacesSectionsAndCopiesKeysWithTheirIds) {
  {
    // The scope closes the source file before it is imported.
    FicheroConfiguracion otro("otro.cfg");
    otro.EscribirEntero(L"A~B", L"n", 5);
    otro.EscribirReal(L"A", L"r", 2.5);
    otro.EscribirTexto(L"OPCIONES", L"IDIOMA", "en");
    otro.EscribirEntero(L"", L"raiz", 8);
  }
  FicheroConfiguracion* c = ObtenerConfiguracion();
  c->EscribirEntero(L"A~viejo", L"v", 1);
  c->EscribirEntero(L"Propia", L"p", 2);
  c->Importar("otro.cfg");
  EXPECT_EQ(c->LeerEntero(L"A~B", L"n", 0), 5);
  EXPECT_EQ(c->LeerReal(L"A", L"r", 0), 2.5);
  EXPECT_EQ(c->LeerEntero(L"", L"raiz", 0), 8);
  // Section A is replaced as a whole, so A~viejo disappears. Propia, absent from the source,
  // stays.
  EXPECT_EQ(c->LeerEntero(L"A~viejo", L"v", 0), 0);  // the section was replaced
  EXPECT_EQ(c->LeerEntero(L"Propia", L"p", 0), 2);
  // The imported language also reaches the profile.
  EXPECT_EQ(PerfilFamilia(false).LeerTexto(L"BORKAN", L"IDIOMA", ""), "en");
  EXPECT_EQ(c->Idioma(), "en");
}

TEST_F(FicheroConfiguracionTest, SaveAsAndRemovingSections) {
  FicheroConfiguracion* c = ObtenerConfiguracion();
  c->EscribirEntero(L"A~B", L"n", 5);
  c->GuardarComo("copia");
  // GuardarComo appends ".znc" to the name and writes a copy, while the object keeps working on
  // config.bkn.
  EXPECT_EQ(FicheroConfiguracion("copia.znc").LeerEntero(L"A~B", L"n", 0), 5);
  EXPECT_EQ(c->NombreFichero(), "config.bkn");
  const auto antes = LeerFichero("config.bkn");
  // Removing a missing section answers true and leaves the file unchanged.
  EXPECT_TRUE(c->BorrarSeccion(L"NoHay"));
  EXPECT_EQ(LeerFichero("config.bkn"), antes);
  EXPECT_TRUE(c->BorrarSeccion(L"A"));
  // Removing A also removes A~B, which leaves an empty storage.
  EXPECT_EQ(LeerFichero("config.bkn"), AlmacenVacio());
  fs::remove("config.bkn");
  // With the file gone, removal answers false.
  EXPECT_FALSE(c->BorrarSeccion(L"A"));
}

}  // namespace
