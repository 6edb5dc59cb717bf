// The configuration's keys: their sections, defaults, rules and persistence across processes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/fichero_configuracion.h"
#include "core/literales.h"
#include "platform/os/files.h"
#include "platform/toolkit/i18n.h"
#include "tests/support/directorio_temporal.h"

namespace {

namespace fs = std::filesystem;

// The toolkit's running language and country, with the texts loaded for them.
void Idioma(const char* idioma, const char* pais) {
  // Called from SetUp, from TearDown and in the middle of a test, so every test starts and ends in
  // Spanish, Spain even when it switched the running language itself.
  ZafI18nSet(idioma, pais);
  CargarLiterales();
}

// Each test gets a fresh temporary directory in dir_. Relative names such as config.bkn resolve
// inside it, because tests create "otro" by a relative name and later reach it through
// dir_.Ruta().
class FicheroConfiguracionClavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The locale variables are cleared so that no inherited environment chooses the language or
    // country. Tests that need a locale set LANG themselves.
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
    Idioma("es", "ES");
  }
  void TearDown() override {
    // The blanks-in-codes flag is static and outlives the object, so it is put back to true, the
    // value a fresh process reports. This has to happen before the object is freed, so the next
    // test builds a new object over its own directory.
    FicheroConfiguracion::PonerBlancosCodigos(true);
    LiberarConfiguracion();
    Idioma("es", "ES");
    // CurrencyTextsInTheUsersLanguage sets LANG and may fail before it unsets it, so LANG is
    // cleared again here.
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
  }
  // This is the shared object that ObtenerConfiguracion hands out, built on first use and built
  // again after LiberarConfiguracion.
  static FicheroConfiguracion& C() { return *ObtenerConfiguracion(); }
  // The defaults of the folder keys are compared against this path.
  static std::string Aqui() { return fs::current_path().string(); }

  DirectorioTemporal dir_;
};

TEST_F(FicheroConfiguracionClavesTest, ANewFileAnswersTheDefaults) {
  // A row pairs a label with a reader that turns the getter's result into a double. That way
  // integer, real and colour getters share one table, and the label names the key when a check
  // fails.
  struct Caso {
    const char* que;
    double (*leer)(const FicheroConfiguracion&);
    double esperado;
  };
  // A lambda converts to the function pointer only if it returns exactly double. Rows without "->
  // double" therefore rely on their getter already returning double, and the others convert int or
  // other results explicitly.
  const Caso numeros[] = {
      {"CON_TITULO", [](const FicheroConfiguracion& c) -> double { return c.ConTitulo(); }, 0},
      {"SALTO_LINEA", [](const FicheroConfiguracion& c) -> double { return c.SaltoLinea(); }, 1},
      {"DECIMALES", [](const FicheroConfiguracion& c) -> double { return c.Decimales(); }, 2},
      {"POSICION_MEDICIONES", [](const FicheroConfiguracion& c) -> double { return c.PosicionMediciones(); },
       75},
      {"DIAS SEMANA", [](const FicheroConfiguracion& c) -> double { return c.DiasSemana(); }, 7},
      {"ANCHO_PK", [](const FicheroConfiguracion& c) { return c.AnchoPk(); }, 100.0},
      {"ALTO_CELDA_0", [](const FicheroConfiguracion& c) { return c.AltoCelda(0); }, 100.0},
      {"ALTO_CELDA_1", [](const FicheroConfiguracion& c) { return c.AltoCelda(1); }, 14.0},
      {"ALTO_CELDA_2", [](const FicheroConfiguracion& c) { return c.AltoCelda(2); }, 4.3},
      {"ANCHO_ESCALA_7", [](const FicheroConfiguracion& c) { return c.AnchoEscala(7); }, 1.0},
      {"TIEMPO", [](const FicheroConfiguracion& c) -> double { return c.TiempoAvances(); }, 2},
      {"DECIMALES_RENDIMIENTOS",
       [](const FicheroConfiguracion& c) -> double { return c.DecimalesRendimientos(); }, 4},
      {"COLOR_IFC_1", [](const FicheroConfiguracion& c) -> double { return c.ColorIfc(1); }, 9},
      {"FORMATO ACTIVIDAD_NORMAL_SEGUIMIENTO",
       [](const FicheroConfiguracion& c) -> double { return c.ColorFormato(4); }, 0xFFA000},
      {"AJUSTES TRANSPORTE", [](const FicheroConfiguracion& c) -> double { return c.Ajuste(6); }, 1},
      {"EXPANSION_CAPITULOS_ACTIVIDADES",
       [](const FicheroConfiguracion& c) -> double { return c.ExpansionCapitulosActividades(L"a", L"b"); },
       1},
      {"EXPANSION_CAPITULOS_UNIDAD",
       [](const FicheroConfiguracion& c) -> double { return c.ExpansionCapitulosUnidad(L"a", L"b"); }, 0},
      {"IMPORTAR_EXCEL LINEA",
       [](const FicheroConfiguracion& c) -> double { return c.LineaImportarExcel(L"h", L"c"); }, 1},
      {"DIMENSIONES_DIALOGO_SELECCIONAR X",
       [](const FicheroConfiguracion& c) -> double { return c.DimensionesDialogoSeleccionarX("d"); }, 770},
      {"ANCHO (window)",
       [](const FicheroConfiguracion& c) -> double { return c.DimensionesVentana(L"v").ancho; }, -1},
      {"COLOR_TABLAS kind 8", [](const FicheroConfiguracion& c) -> double { return c.ColorTabla(8, 0x10); },
       4},
  };
  // Each row is checked on its own, so one wrong default is reported by its label and does not
  // stop the remaining rows.
  for (const Caso& caso : numeros) EXPECT_EQ(caso.leer(C()), caso.esperado) << caso.que;

  EXPECT_EQ(C().NumeroObra(), "0001");
  EXPECT_EQ(C().NumeroBanco(), "01");
  EXPECT_EQ(C().ServidorBanco(), "LOCAL");
  // An empty slot of the recent works list answers an empty server, not "LOCAL" like the work in
  // use.
  EXPECT_EQ(C().ServidorObra(3), "");
  EXPECT_EQ(C().FicheroExpresiones(), "EXPRESIONES.EXP");
  // The PERT expression default joins its two fields with a carriage return and a line feed.
  EXPECT_EQ(C().ExpresionPert(), "|CODIGO|\r\n|RESUMEN|");
  EXPECT_EQ(C().RangoImportarExcel(L"h"), L"1..1");
  // A font that was never written answers a 10-point Arial at weight 400, not italic and not
  // underlined.
  const FuenteLogica fuente = C().FuenteSpo(L"titulo");
  EXPECT_EQ(fuente.nombre, "Arial");
  EXPECT_EQ(fuente.alto, 10);
  EXPECT_EQ(fuente.peso, 400);
  EXPECT_EQ(fuente.cursiva, 0);
  EXPECT_EQ(fuente.subrayado, 0);
  // Folders default to the working directory, with "/" before a sub-folder.
  EXPECT_EQ(C().DirectorioVexo(), Aqui());
  EXPECT_EQ(C().DirectorioBanco(), Aqui());
  // With a slot number, DirectorioBanco reads the recent banks list, which is empty in a new file.
  // Without a slot it answers the bank in use, which defaults to the working directory.
  EXPECT_EQ(C().DirectorioBanco(1), "");
  EXPECT_EQ(C().DirectorioDocumentos(), Aqui() + "/DOCUMENTOS");
  EXPECT_EQ(C().DirectorioCopias(), Aqui() + "/COPIAS");
  // The Excel folder has no default folder: it stays empty instead of taking the working
  // directory.
  EXPECT_EQ(C().DirectorioExcel(), "");
  // The listings folder follows the templates folder whatever that resolves to.
  // TemplatesFolderFollowsLanguageCountryAndEarthworks checks both.
  EXPECT_EQ(C().DirectorioListados(), C().DirectorioPlantillas());
}

// Every fixed key of the catalogue: a new file answers its default, and what its setter writes is
// what its getter and the plain typed reader of its section and key read back.
TEST_F(FicheroConfiguracionClavesTest, EveryFixedKeyRoundTripsThroughItsSectionAndKey) {
  FicheroConfiguracion& c = C();
  // escritos counts the keys done and makes every written value distinct. A setter that writes to
  // another section or key then shows up in the typed read of its own key.
  int escritos = 0;
// Prefixing L"" turns the narrow literals from the .def file into wide literals by concatenation.
// For a logical key the negated default is written, and LeerEntero must read 1 for true or 0 for
// false, so logical values are stored as integers. The default 9 makes a missing key fail the
// check.
#define CLAVE_LOGICA(Nombre, PonerNombre, seccion, clave, defecto)                  \
  EXPECT_EQ(c.Nombre(), defecto) << #Nombre;                                        \
  c.PonerNombre(!(defecto));                                                        \
  EXPECT_EQ(c.Nombre(), !(defecto)) << #Nombre;                                     \
  EXPECT_EQ(c.LeerEntero(L"" seccion, L"" clave, 9), (defecto) ? 0 : 1) << #Nombre; \
  ++escritos;
// The first integer key written gets 40, the second 41, and so on. A missing key reads -9 and
// fails.
#define CLAVE_ENTERA(Nombre, PonerNombre, seccion, clave, defecto)               \
  EXPECT_EQ(c.Nombre(), defecto) << #Nombre;                                     \
  c.PonerNombre(40 + escritos);                                                  \
  EXPECT_EQ(c.Nombre(), 40 + escritos) << #Nombre;                               \
  EXPECT_EQ(c.LeerEntero(L"" seccion, L"" clave, -9), 40 + escritos) << #Nombre; \
  ++escritos;
// 0.5 plus an integer is exact in binary floating point, so exact equality is sound both for the
// getter and for the typed reader.
#define CLAVE_REAL(Nombre, PonerNombre, seccion, clave, defecto)                \
  EXPECT_EQ(c.Nombre(), defecto) << #Nombre;                                    \
  c.PonerNombre(0.5 + escritos);                                                \
  EXPECT_EQ(c.Nombre(), 0.5 + escritos) << #Nombre;                             \
  EXPECT_EQ(c.LeerReal(L"" seccion, L"" clave, -9), 0.5 + escritos) << #Nombre; \
  ++escritos;
// Text keys receive "v0", "v1", and so on, following the counter.
#define CLAVE_TEXTO(Nombre, PonerNombre, seccion, clave, defecto)                                \
  EXPECT_EQ(c.Nombre(), defecto) << #Nombre;                                                     \
  c.PonerNombre("v" + std::to_string(escritos));                                                 \
  EXPECT_EQ(c.Nombre(), "v" + std::to_string(escritos)) << #Nombre;                              \
  EXPECT_EQ(c.LeerTexto(L"" seccion, L"" clave, ""), "v" + std::to_string(escritos)) << #Nombre; \
  ++escritos;
// These keys have no setter. The value is written straight into the section and key, and the
// getter must see it, which proves the getter reads that place.
#define CLAVE_ENTERA_LECTURA(Nombre, seccion, clave, defecto) \
  EXPECT_EQ(c.Nombre(), defecto) << #Nombre;                  \
  c.EscribirEntero(L"" seccion, L"" clave, 40 + escritos);    \
  EXPECT_EQ(c.Nombre(), 40 + escritos) << #Nombre;            \
  ++escritos;
// A directory key defaults to the working directory, or to it plus "/" and the sub-folder when the
// .def names one. The "/" subcarpeta concatenation requires a literal. The written path is checked
// raw through LeerTexto only.
#define CLAVE_DIRECTORIO(Nombre, PonerNombre, seccion, clave, subcarpeta)                               \
  EXPECT_EQ(c.Nombre(), std::string(subcarpeta).empty() ? Aqui() : Aqui() + "/" subcarpeta) << #Nombre; \
  c.PonerNombre("/d" + std::to_string(escritos));                                                       \
  EXPECT_EQ(c.LeerTexto(L"" seccion, L"" clave, ""), "/d" + std::to_string(escritos)) << #Nombre;       \
  ++escritos;
#include "core/claves_configuracion.def"
#undef CLAVE_LOGICA
#undef CLAVE_ENTERA
#undef CLAVE_REAL
#undef CLAVE_TEXTO
#undef CLAVE_ENTERA_LECTURA
#undef CLAVE_DIRECTORIO
  // The count proves the .def expansion actually produced entries, more than 100 of them.
  EXPECT_GT(escritos, 100);
}

TEST_F(FicheroConfiguracionClavesTest, RulesOfSingleKeys) {
  FicheroConfiguracion& c = C();
  // Positions are at most 100, whoever wrote them.
  c.PonerPosicionMediciones(150);
  // The setter stores 150 as 100, as the raw read shows. For the budget position, a raw 120
  // written past the setter still reads 100 through the getter, so the cap holds on both writing
  // and reading.
  EXPECT_EQ(c.LeerEntero(L"OPCIONES", L"POSICION_MEDICIONES", 0), 100);
  c.EscribirEntero(L"OPCIONES", L"POSICION_MEDICIONES_PRESUPUESTO", 120);
  EXPECT_EQ(c.PosicionMedicionesPresupuesto(), 100);
  c.PonerPosicionMedicionesPresupuesto(99);
  EXPECT_EQ(c.PosicionMedicionesPresupuesto(), 99);

  c.PonerUtilizarExcel(true);
  EXPECT_EQ(c.LeerEntero(L"OPCIONES", L"UTILIZAR_EXCEL", 0), 1);
  // The stored key reads 1 while UtilizarExcel answers false, so this getter does not simply
  // return the stored key.
  EXPECT_FALSE(c.UtilizarExcel());

  // Table colours: kind and state (or'ed with C4) as eight hexadecimal digits each.
  EXPECT_EQ(c.ColorTabla(3, 1), 253);
  c.PonerColorTabla(3, 1, 17);
  // Kind 3 and state 1 give the key "00000003 000000C5", because 1 | 0xC4 = 0xC5.
  EXPECT_EQ(c.LeerEntero(L"COLOR_TABLAS", L"00000003 000000C5", 0), 17);
  EXPECT_EQ(c.ColorTabla(3, 1), 17);
  // State 0xC5 already carries the C4 bits, so or'ing them again reaches the same key as state 1.
  EXPECT_EQ(c.ColorTabla(3, 0xC5), 17);
  c.PonerColorTabla(0xABCD, 0x1000, 5);
  // Kind 0xABCD pads to "0000ABCD", and state 0x1000 | 0xC4 = 0x10C4 pads to "000010C4".
  EXPECT_EQ(c.LeerEntero(L"COLOR_TABLAS", L"0000ABCD 000010C4", 0), 5);
  // Kind 8 stored as "none chosen" answers the validator's text colour of that state.
  c.PonerColorTabla(8, 0x20, 253);
  EXPECT_EQ(c.ColorTabla(8, 0x20), 2);

  // The column width falls back to the older layout until the new one is written.
  c.EscribirEntero(L"TABLA", L"CODIGO", 80);
  // In the older layout the width is the key named after the column inside the table's own
  // section.
  EXPECT_EQ(c.AnchoColumna(L"TABLA", L"CODIGO"), 80);
  c.PonerAnchoColumna(L"TABLA", L"CODIGO", 120);
  // The newer layout joins table and column with "~" into a nested section that holds an ANCHO
  // key.
  EXPECT_EQ(c.LeerEntero(L"TABLA~CODIGO", L"ANCHO", 0), 120);
  EXPECT_EQ(c.AnchoColumna(L"TABLA", L"CODIGO"), 120);
  // A column with no width in either layout answers -1.
  EXPECT_EQ(c.AnchoColumna(L"TABLA", L"OTRA"), -1);
  // An older width is kept when another setting of its column is written.
  c.EscribirEntero(L"TABLA", L"PRECIO", 60);
  c.PonerColorColumna(L"TABLA", L"PRECIO", 4);
  EXPECT_EQ(c.ColorColumna(L"TABLA", L"PRECIO"), 4);
  // Writing the colour creates the column's newer section, yet the width still comes from the
  // older key. The new section existing does not by itself switch the width over.
  EXPECT_EQ(c.AnchoColumna(L"TABLA", L"PRECIO"), 60);

  // Column titles are kept per language, Spanish without a suffix.
  c.PonerTituloColumna(L"TABLA", L"CODIGO",
                       "C\xF3"
                       "digo");  // Código
  // In Spanish the title sits in "TABLA~CODIGO" itself.
  EXPECT_EQ(c.LeerTexto(L"TABLA~CODIGO", L"TITULO", ""),
            "C\xF3"
            "digo");
  c.PonerIdioma("pt");
  // Portuguese has no title stored, and the Spanish one is not used in its place.
  EXPECT_EQ(c.TituloColumna(L"TABLA", L"CODIGO"), "");
  c.PonerTituloColumna(L"TABLA", L"CODIGO", "Codigo pt");
  // For other languages, "_" and the language code are appended to the column part of the section.
  EXPECT_EQ(c.LeerTexto(L"TABLA~CODIGO_pt", L"TITULO", ""), "Codigo pt");

  // Fonts: bit 1 bold, 2 underline, 4 italic; the face name is cut to what a font holds.
  FuenteLogica f;
  f.nombre = std::string(40, 'F');
  f.alto = 12;
  f.peso = 700;
  f.cursiva = 1;
  c.PonerFuenteGraficoLsm(L"leyenda", f);
  // Weight 700 sets bit 1 and cursiva sets bit 4, so the format is 1 + 4 = 5.
  EXPECT_EQ(c.LeerEntero(L"GRAFICO_LSM~leyenda", L"FORMATO", 0), 5);
  const FuenteLogica leida = c.FuenteGraficoLsm(L"leyenda");
  // The 40-character name comes back as its first 31 characters.
  EXPECT_EQ(leida.nombre, std::string(31, 'F'));
  EXPECT_EQ(leida.alto, 12);
  EXPECT_EQ(leida.peso, 700);
  EXPECT_EQ(leida.cursiva, 1);
  EXPECT_EQ(leida.subrayado, 0);
  f.peso = 600;  // only 700 is bold
  f.subrayado = 1;
  c.PonerFuente(L"X", f);
  // Weight 600 adds nothing, underline adds 2, and cursiva is still 1 from before, adding 4, so
  // the format is 2 + 4 = 6.
  EXPECT_EQ(c.LeerEntero(L"X", L"FORMATO", 0), 6);

  c.PonerDimensionesVentana(L"principal", 800, 600, true);
  EXPECT_EQ(c.DimensionesVentana(L"principal").ancho, 800);
  EXPECT_EQ(c.DimensionesVentana(L"principal").alto, 600);
  // After this setter the stored coordinate type reads 2, and the maximised flag is read
  // separately through MaximizadaVentana.
  EXPECT_EQ(c.DimensionesVentana(L"principal").tipoCoordenadas, 2);
  EXPECT_TRUE(c.MaximizadaVentana(L"principal"));
  c.PonerDimensionesDialogoPaginas("listado", 1, 2, true);
  // Page dialog sizes are keyed by the dialog name followed by "X" or "Y" inside
  // DIMENSIONES_DIALOGO_PAGINAS.
  EXPECT_EQ(c.LeerEntero(L"DIMENSIONES_DIALOGO_PAGINAS", L"listadoY", 0), 2);
  EXPECT_TRUE(c.DimensionesDialogoPaginasM("listado"));

  c.PonerRangoImportarExcel(L"hoja", L"2..9");
  // The setter's range reads back unchanged, in place of the "1..1" default.
  EXPECT_EQ(c.RangoImportarExcel(L"hoja"), L"2..9");
  c.PonerObligatorioImportarExcel(L"hoja", L"codigo", true);
  // Sheet and column join with "~" into a section under IMPORTAR_EXCEL that holds the OBLIGATORIO
  // flag.
  EXPECT_TRUE(c.LeerLogico(L"IMPORTAR_EXCEL~hoja~codigo", L"OBLIGATORIO", false));
  c.PonerAjusteRendimiento(1, false);
  // Performance adjustment 1 is stored under the key MANO_DE_OBRA.
  EXPECT_FALSE(c.LeerLogico(L"AJUSTE_RENDIMIENTO", L"MANO_DE_OBRA", true));
  c.PonerAjuste(7, false);  // no such kind: nothing to write
  EXPECT_TRUE(c.Ajuste(7));
  c.PonerFormatoMovimiento("CARGA", 3);
  // A movement format is keyed by the movement's name.
  EXPECT_EQ(c.LeerEntero(L"FORMATO_MOVIMIENTO", L"CARGA", 0), 3);
}

TEST_F(FicheroConfiguracionClavesTest, BlanksInCodesFlagIsHeldInMemory) {
  EXPECT_TRUE(FicheroConfiguracion::BlancosCodigos());
  FicheroConfiguracion::PonerBlancosCodigos(false);
  // The setter changes the value in memory and also writes the stored key.
  EXPECT_FALSE(C().LeerLogico(L"OPCIONES", L"BLANCOS_CODIGOS", true));
  C().EscribirLogico(L"OPCIONES", L"BLANCOS_CODIGOS", true);
  // A direct write to the stored key does not reach the value held in memory.
  EXPECT_FALSE(FicheroConfiguracion::BlancosCodigos());
  FicheroConfiguracion::CargarBlancosCodigos();
  // CargarBlancosCodigos rereads the stored key, which was just set to true, into memory.
  EXPECT_TRUE(FicheroConfiguracion::BlancosCodigos());
}

TEST_F(FicheroConfiguracionClavesTest, TemplatesFolderFollowsLanguageCountryAndEarthworks) {
  const std::string programa = os::ProgramPath().value();
  // The templates folders hang from the folder of the running program, which is its path cut at
  // the last '/'.
  const std::string carpeta = programa.substr(0, programa.rfind('/'));
  struct Caso {
    const char* idioma;
    const char* pais;
    bool mdt;
    const char* sub;
  };
  const Caso casos[] = {
      {"en", "ES", false, "TEMPLATES"},        {"pt", "BR", false, "MODELOS"},
      {"es", "ES", false, "PLANTILLAS"},       {"gl", "ES", false, "PLANTILLAS"},
      {"en", "MX", true, "plantillas_mdt_mx"}, {"es", "ES", true, "plantillas_mdt"},
  };
  for (const Caso& caso : casos) {
    // All three settings are written in every case, so nothing from the previous case carries
    // over. English in Spain gives TEMPLATES, so the language decides the plain folder. The
    // earthworks flag picks "plantillas_mdt", with "_mx" added for Mexico even in English.
    C().PonerIdioma(caso.idioma);
    C().PonerPais(caso.pais);
    C().PonerPlantillasMdt(caso.mdt);
    EXPECT_EQ(C().DirectorioPlantillas(), carpeta + "/" + caso.sub) << caso.idioma << caso.pais << caso.mdt;
  }
  // A listings folder set explicitly is kept as given instead of following the templates folder.
  C().PonerDirectorioListados("/listados");
  EXPECT_EQ(C().DirectorioListados(), "/listados");
}

TEST_F(FicheroConfiguracionClavesTest, CurrencyCodesPairWithStoredNames) {
  struct Caso {
    const char* codigo;
    const char* nombre;  // stored
    const char* leido;   // code read back
  };
  const Caso casos[] = {
      {"EUR", "EURO", "EUR"}, {"CL", "PESO", "CL"}, {"MXN", "PESO MEXICANO", "MXN"},
      {"XYZ", "", ""},        {"", "", ""},
  };
  for (const Caso& caso : casos) {
    // A known code stores its currency name, for example "CL" stores "PESO". An unknown code such
    // as "XYZ", or an empty code, stores an empty name and reads back an empty code.
    C().PonerCodigoMoneda(caso.codigo);
    EXPECT_EQ(C().Moneda(), caso.nombre) << caso.codigo;
    EXPECT_EQ(C().CodigoMoneda(), caso.leido) << caso.codigo;
  }
  C().PonerMoneda("EURO");
  C().PonerMoneda("ALGO");
  // The later name "ALGO", which has no code, replaces "EURO", and so the code reads back empty.
  EXPECT_EQ(C().CodigoMoneda(), "");
}

TEST_F(FicheroConfiguracionClavesTest, CurrencyTextsInTheUsersLanguage) {
  FicheroConfiguracion& c = C();
  // By currency name, in the running language.
  NombresMoneda euro = c.TextosMoneda("EURO");
  // The Spanish row for "EURO" has no country, lower-case names, mark 0 and language index 0.
  EXPECT_EQ(euro.pais, "");
  EXPECT_EQ(euro.moneda, "euro");
  EXPECT_EQ(euro.codigo, "EUR");
  EXPECT_EQ(euro.centesima, "c\xE9ntimo");  // céntimo
  EXPECT_EQ(euro.milesima, "mil\xE9sima");
  EXPECT_EQ(euro.marca, 0);
  EXPECT_EQ(euro.idioma, 0);
  Idioma("en", "US");
  euro = c.TextosMoneda("EURO");
  EXPECT_EQ(euro.centesima, "cent");
  // Switching the running language to English changes the language texts and sets the language
  // index to 3.
  EXPECT_EQ(euro.idioma, 3);
  // An unknown currency keeps the first row's keys.
  const NombresMoneda nada = c.TextosMoneda("NINGUNA");
  // An unknown name gives the first row's upper-case keys with mark 1, and not the texts of any
  // language.
  EXPECT_EQ(nada.moneda, "PESETA");
  EXPECT_EQ(nada.centesima, "CENTIMO");
  EXPECT_EQ(nada.marca, 1);

  // Without a currency: the stored one, else the toolkit's country; Catalan and Galician Spain.
  Idioma("es", "ES");
  // With no currency stored and Spain as the country, the peseta row answers, in lower-case
  // Spanish.
  EXPECT_EQ(c.TextosMoneda("").moneda, "peseta");
  EXPECT_EQ(c.TextosMoneda("").marca, 1);
  setenv("LANG", "ca_ES.UTF-8", 1);
  // With the toolkit still in Spanish, LANG ca_ES picks the Catalan texts and language index 1.
  const NombresMoneda catalan = c.TextosMoneda("");
  EXPECT_EQ(catalan.moneda, "pessete");
  EXPECT_EQ(catalan.milesima, "mil\xB7l\xE8sima");  // mil·lèsima
  EXPECT_EQ(catalan.idioma, 1);
  // A stored hundredth for the language wins.
  c.PonerNombreCentimo("PESETA", "ca", "cts");
  // The hundredth stored for PESETA in "ca" replaces the built-in Catalan "c\xE9ntim".
  EXPECT_EQ(c.TextosMoneda("").centesima, "cts");
  setenv("LANG", "gl_ES.UTF-8", 1);
  EXPECT_EQ(c.TextosMoneda("").millonesima, "millon\xE9sima");
  unsetenv("LANG");
  c.PonerMoneda("DOLAR");
  // With LANG cleared, the stored DOLAR currency answers its own code.
  EXPECT_EQ(c.TextosMoneda("").codigo, "USD");

  EXPECT_EQ(c.NombreCentimo("DOLAR", "es"), "centavo");
  // An unknown currency gives the first row's upper-case hundredth.
  EXPECT_EQ(c.NombreCentimo("NINGUNA", "es"), "CENTIMO");
  c.PonerMoneda("");
  EXPECT_EQ(c.NombreCentimo("", "ca"), "c\xE9ntim");
  EXPECT_EQ(c.NombreCentimo("", "gl"), "c\xE9ntimo");
  c.PonerNombreCentimo("DOLAR", "es", "centavito");
  EXPECT_EQ(c.LeerTexto(L"MONEDAS~DOLAR", L"es", ""), "centavito");
  // The stored hundredth lives in section "MONEDAS~" plus the currency name, keyed by the language
  // code, and it wins over the built-in "centavo".
  EXPECT_EQ(c.NombreCentimo("DOLAR", "es"), "centavito");
}

TEST_F(FicheroConfiguracionClavesTest, RecentBanksKeepTenNewestFirst) {
  FicheroConfiguracion& c = C();
  auto anadir = [&](int i) {
    // Entry i becomes path "/bi", number "ni" and server "si".
    c.AnadirBancoReciente("/b" + std::to_string(i), "n" + std::to_string(i), "s" + std::to_string(i));
  };
  anadir(1);
  EXPECT_EQ(c.NumeroBanco(1), "n1");
  EXPECT_EQ(c.NumeroBanco(2), "");
  EXPECT_EQ(c.NumeroBanco(0), "01");  // the bank in use is apart
  for (int i = 2; i <= 11; ++i) anadir(i);
  // After banks 1 to 11 were added, slot k holds entry 12 - k: slot 1 holds 11 and slot 10 holds
  // 2.
  for (int slot = 1; slot <= 10; ++slot) {
    const std::string i = std::to_string(12 - slot);
    EXPECT_EQ(c.DirectorioBanco(slot), "/b" + i);
    EXPECT_EQ(c.NumeroBanco(slot), "n" + i);
    EXPECT_EQ(c.ServidorBanco(slot), "s" + i);
  }
  EXPECT_EQ(c.NumeroBanco(11), "");  // n1 is gone

  // Works: removing slot 2 of three moves slot 3 up; an absent entry changes nothing.
  c.AnadirObraReciente("/o3", "3", "L");
  c.AnadirObraReciente("/o2", "2", "L");
  // Adding o3, o2 and o1 in that order leaves o1 in slot 1, o2 in slot 2 and o3 in slot 3.
  c.AnadirObraReciente("/o1", "1", "L");
  const auto antes = LeerFichero("config.bkn");
  c.QuitarObraReciente("/o2", "2", "OTRO");
  // Removal needs path, number and server all to match. With the server "OTRO" nothing matches,
  // and the file stays the same byte for byte.
  EXPECT_EQ(LeerFichero("config.bkn"), antes);
  c.QuitarObraReciente("/o2", "2", "L");
  EXPECT_EQ(c.NumeroObra(1), "1");
  EXPECT_EQ(c.DirectorioObra(2), "/o3");
  EXPECT_EQ(c.NumeroObra(2), "3");
  EXPECT_EQ(c.ServidorObra(2), "L");
  EXPECT_EQ(c.NumeroObra(3), "");
  EXPECT_EQ(c.DirectorioObra(3), "");
  c.QuitarObraReciente("/o1", "1", "L");
  // Removing slot 1 moves the remaining work, o3, from slot 2 up to slot 1.
  EXPECT_EQ(c.NumeroObra(1), "3");
  EXPECT_EQ(c.NumeroObra(2), "");
}

TEST_F(FicheroConfiguracionClavesTest, ValuesWrittenByOneProcessAreReadByAnother) {
  // These writes happen in the parent before the child starts, so the child can only see them by
  // reading the file.
  C().PonerDecimales(4);
  C().PonerAltoCelda(1, 9.5);
  // The "fast" style forks the running process directly. The child's exit code carries whether it
  // saw the parent's values.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        LiberarConfiguracion();
        const bool visto = C().Decimales() == 4 && C().AltoCelda(1) == 9.5;
        C().PonerNumeroObra("0042");
        C().PonerColorTabla(3, 1, 7);
        std::exit(visto ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // The other process's writes reach this process's existing object: nothing is cached.
  EXPECT_EQ(C().NumeroObra(), "0042");
  EXPECT_EQ(C().ColorTabla(3, 1), 7);
}

}  // namespace
