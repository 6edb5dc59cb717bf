// Every file type and every mode of the file selector: what the chooser is asked and which folder
// is read and remembered.
#include <map>
#include <optional>
#include <tuple>

#include "core/conversiones.h"
#include "tests/validator/dialogs/selector_prueba.h"
#include "validator/dialogs/selector_archivos.h"

namespace {

using Filtros = std::vector<std::pair<std::wstring, std::wstring>>;

// SiVacio uses the type's name only when no initial path is given. Siempre always uses the type's
// own name. Conserva keeps whatever name the caller gave.
enum class Nombre { SiVacio, Siempre, Conserva };

// One row per file type: the request the chooser should get, and the configuration keys it reads
// and writes.
struct TipoEsperado {
  int tipo;
  std::wstring titulo;
  Filtros filtros;  // before the all-files pair
  std::wstring nombre;
  Nombre regla;
  std::wstring extension;
  const wchar_t* leida;      // the folder key read, null: none
  const wchar_t* recordada;  // the folder key remembered, null: none
};

// These keys name entries in the "DIRECTORIOS" section, which is where CarpetasGuardadas writes
// them.
const wchar_t* const kProject = L"DIRECTORIO_PROJECT";
const wchar_t* const kFiebdc = L"DIRECTORIO_FIEBDC";
const wchar_t* const kRtf = L"DIRECTORIO_RTF";
const wchar_t* const kXml = L"DIRECTORIO_XML";
const wchar_t* const kVexo = L"DIRECTORIO_VEXO";
const wchar_t* const kJscript = L"DIRECTORIO_COLECCION_JSCRIPT";
const wchar_t* const kExcel = L"DIRECTORIO_FICHEROS_EXCEL";
// Many types share this title.
const std::wstring kNombres = L"Seleccionar nombres de fichero";

// clang-format off
const std::vector<TipoEsperado> kTipos = {
  {0, L"Seleccionar MSPROJECT", {{L"Programas (*.exe)", L"*.exe"}}, L"winproj.exe", Nombre::SiVacio, L"exe", kProject, kProject},
  {1, kNombres, {{L"Formato FDS (*.fds)", L"*.fds"}}, L"fichero.fds", Nombre::SiVacio, L"fds", nullptr, nullptr},
  {2, L"Seleccionar ficheros FIEBDC-3", {{L"Formato FIEBDC-3 (*.bc3)", L"*.bc3"}}, L".bc3", Nombre::SiVacio, L"bc3", kFiebdc, kFiebdc},
  {3, L"Seleccionar ficheros FIE-1", {{L"Formato FIE-1 (*.fi1)", L"*.fi1"}}, L"fi1", Nombre::Siempre, L"fi1", nullptr, nullptr},
  {4, kNombres, {{L"Formato ZIP (*.zip)", L"*.zip"}}, L"fichero.zip", Nombre::SiVacio, L"zip", nullptr, nullptr},
  {5, kNombres, {{L"Formato RTF (*.rtf)", L"*.rtf"}}, L"fichero.rtf", Nombre::SiVacio, L"rtf", kRtf, kRtf},
  {6, kNombres, {{L"Formato PDF (*.pdf)", L"*.pdf"}, {L"Formato PDF/A (*.pdf)", L"*.pdf"}}, L"fichero.pdf", Nombre::SiVacio, L"pdf", nullptr, nullptr},
  {7, kNombres, {{L"Formato ODT (*.odt)", L"*.odt"}}, L"fichero.odt", Nombre::SiVacio, L"odt", nullptr, nullptr},
  {8, kNombres, {{L"Partidas (*.prt)", L"*.prt"}}, L"fichero.prt", Nombre::SiVacio, L"prt", nullptr, nullptr},
  {9, kNombres, {{L"Formato XML (*.xml)", L"*.xml"}}, L"fichero.xml", Nombre::SiVacio, L"xml", kXml, kXml},
  {10, kNombres, {{L"Archivos de texto (*.txt)", L"*.txt"}}, L"fichero.txt", Nombre::SiVacio, L"txt", nullptr, nullptr},
  {11, kNombres, {{L"MPP (*.mpp)", L"*.mpp"}}, L".mpp", Nombre::Siempre, L"mpp", nullptr, nullptr},
  {12, kNombres, {{L"MPX (*.mpx)", L"*.mpx"}}, L".mpx", Nombre::Siempre, L"mpx", nullptr, nullptr},
  {13, kNombres, {{L"Ficheros de datos (*.dat)", L"*.dat"}}, L".dat", Nombre::Siempre, L"dat", nullptr, nullptr},
  {14, L"Seleccionar ficheros VEXO", {{L"Mediciones de VEXO (*.mvx)", L"*.mvx"}}, L".mvx", Nombre::Siempre, L"mvx", kVexo, kVexo},
  {15, L"Seleccionar Colecci\u00F3n c\u00F3digo JScript", {{L"Colecci\u00F3n c\u00F3digo JScript (*.cjs)", L"*.cjs"}}, L"fichero.cjs", Nombre::Siempre, L"cjs", kJscript, nullptr},
  {16, L"Seleccionar DLL Param\u00E9trica", {{L"DLL Param\u00E9trica (*.dll)", L"*.dll"}}, L".dll", Nombre::SiVacio, L"dll", nullptr, nullptr},
  {17, kNombres, {{L"Ficheros de Zinc (*.znc)", L"*.znc"}}, L".znc", Nombre::Siempre, L"znc", nullptr, nullptr},
  {18, kNombres, {{L"Formato HTML (*.htm)", L"*.htm"}}, L"fichero.htm", Nombre::SiVacio, L"htm", nullptr, nullptr},
  {19, L"Seleccionar ficheros CIVRANEX", {{L"Mediciones de CIVRANEX (*.cvx)", L"*.cvx"}}, L".cvx", Nombre::Siempre, L"cvx", kVexo, kVexo},
  {24, L"Seleccionar ficheros BORKAN MT", {{L"Ficheros VEXO (*.bmt)", L"*.bmt"}, {L"Ficheros MT (*.pmt)", L"*.pmt"}}, L"fichero", Nombre::SiVacio, L"pmt", kVexo, kVexo},
  {25, L"Seleccionar ficheros BORKAN MT", {{L"Ficheros MT (*.pmt)", L"*.pmt"}}, L".pmt", Nombre::Siempre, L"pmt", kVexo, kVexo},
  {26, L"Seleccionar ficheros VEXO", {{L"Perfiles (*.prf)", L"*.prf"}}, L".prf", Nombre::Siempre, L"prf", kVexo, kVexo},
  {27, kNombres, {{L"Archivos de Microsoft Excel (*.xls; *.xlsx)", L"*.xls; *.xlsx"}}, L"fichero.xls", Nombre::SiVacio, L"xls; *.xlsx", kExcel, kExcel},
  {28, L"Seleccionar configuracion", {{L"Archivos de configuracion (*.bkn)", L"*.bkn"}}, L"config.xls", Nombre::SiVacio, L"bkn", nullptr, nullptr},
  {30, kNombres, {{L"Formato DXF (*.dxf)", L"*.dxf"}}, L"fichero.dxf", Nombre::SiVacio, L"dxf", nullptr, nullptr},
  {32, kNombres, {{L"Ficheros AVI (*.avi)", L"*.avi"}}, L".avi", Nombre::Siempre, L"avi", nullptr, nullptr},
  {33, L"Seleccionar ficheros BORKAN MDT", {{L"Ficheros MT (*.cnx)", L"*.cnx"}}, L".cnx", Nombre::Siempre, L"cnx", kVexo, nullptr},
  {34, L"Seleccionar ficheros", {{L"Ficheros IFC (*.ifc)", L"*.ifc"}}, L".ifc", Nombre::Siempre, L"ifc", nullptr, nullptr},
  {35, L"Seleccionar ficheros", {{L"Ficheros Expresiones (*.exp)", L"*.exp"}}, L"expresiones.exp", Nombre::SiVacio, L"exp", nullptr, nullptr},
  // Types outside the table: only the all-files pair, the name unchanged, no folder.
  {20, L"Seleccionar", {}, L"", Nombre::Conserva, L"", nullptr, nullptr},
  {21, L"Seleccionar", {}, L"", Nombre::Conserva, L"", nullptr, nullptr},
  {22, L"Seleccionar", {}, L"", Nombre::Conserva, L"", nullptr, nullptr},
  {23, L"Seleccionar", {}, L"", Nombre::Conserva, L"", nullptr, nullptr},
  {29, L"Seleccionar", {}, L"", Nombre::Conserva, L"", nullptr, nullptr},
  {31, L"Seleccionar", {}, L"", Nombre::Conserva, L"", nullptr, nullptr},
  {36, L"Seleccionar", {}, L"", Nombre::Conserva, L"", nullptr, nullptr},
  {-1, L"Seleccionar", {}, L"", Nombre::Conserva, L"", nullptr, nullptr},
};
// clang-format on

class SelectorArchivosTiposTest : public SelectorPrueba {
 protected:
  // Every folder key holds "/leida/" + its name.
  static void CarpetasGuardadas() {
    // Each key's value carries its own name, so an opened folder shows which key was read. For
    // example, type 2 opens in "/leida/DIRECTORIO_FIEBDC".
    for (const std::wstring& clave : ClavesCarpetas())
      ObtenerConfiguracion()->EscribirTexto(L"DIRECTORIOS", clave,
                                            "/leida/" + ConvertirALocal(clave.c_str()));
  }
  // This is the wide form of the value CarpetasGuardadas writes for a key.
  static std::wstring Leida(const wchar_t* clave) { return std::wstring(L"/leida/") + clave; }
  // The folder keys that no longer hold what CarpetasGuardadas wrote, with what they hold.
  static std::map<std::wstring, std::string> Cambiadas() {
    std::map<std::wstring, std::string> cambiadas;
    for (const std::wstring& clave : ClavesCarpetas()) {
      const std::string valor = Carpeta(clave);
      // Any key whose value differs from what was written is reported, whether or not the value is
      // empty.
      if (valor != "/leida/" + ConvertirALocal(clave.c_str())) cambiadas[clave] = valor;
    }
    return cambiadas;
  }
};

TEST_F(SelectorArchivosTiposTest, EveryTypeGivesItsFiltersNameTitleAndFolders) {
  for (const TipoEsperado& t : kTipos) {
    SCOPED_TRACE(t.tipo);
    // Each type starts from a fresh configuration with every key written, so Cambiadas sees only
    // what this run stores.
    ConfiguracionNueva();
    CarpetasGuardadas();
    Filtros filtros = t.filtros;
    // Every type's filter list ends with the all-files pair, including types outside the table.
    filtros.emplace_back(L"Todos los archivos (*.*)", L"*.*");

    // No initial path: the default name, the folder read or the current one.
    Elige({L"/elegida/f.x"});
    // Mode 7 is an open that needs an existing single file, as the mode table below shows.
    SelectorArchivos vacio(t.tipo, 7, "");
    EXPECT_EQ(vacio.Ejecutar(), ZAF_DIALOG_OK);
    const ZafFileRequest& p = Peticiones().back();
    EXPECT_EQ(p.title, t.titulo);
    EXPECT_EQ(p.filters, filtros);
    EXPECT_EQ(p.name, t.nombre);
    EXPECT_EQ(p.defaultExtension, t.extension);
    EXPECT_EQ(p.folder, t.leida ? Leida(t.leida) : Aqui());
    std::map<std::wstring, std::string> recordadas;
    // The stored folder has no trailing slash. Types 15 and 33 read a key but write none, so they
    // expect no change.
    if (t.recordada) recordadas[t.recordada] = "/elegida";
    EXPECT_EQ(Cambiadas(), recordadas);

    // With an initial path: its name unless the type always puts its own, its folder unless the
    // type reads one. (Type 0 takes a given name as a program's: apart.)
    if (t.tipo == 0) continue;
    // The keys are written again, because the first run may have changed one.
    CarpetasGuardadas();
    SelectorArchivos dado(t.tipo, 7, "/dada/nombre.txt");
    // Only one answer was queued, so this second chooser cancels.
    EXPECT_EQ(dado.Ejecutar(), ZAF_DIALOG_CANCEL);
    EXPECT_EQ(Peticiones().back().name, t.regla == Nombre::Siempre ? t.nombre : L"nombre");
    // A key read by the type overrides the initial path's folder; otherwise the folder is
    // "/dada/".
    EXPECT_EQ(Peticiones().back().folder, t.leida ? Leida(t.leida) : L"/dada/");
  }
}

// For type 0 the initial path names a program, and the title shows that name in upper case without
// folder or extension.
TEST_F(SelectorArchivosTiposTest, AProgramNamedByTheCallerTitlesTheChooser) {
  CarpetasGuardadas();
  const struct {
    const char* inicial;
    std::wstring titulo;
    std::wstring carpeta;  // empty: the current one
  } casos[] = {
      {"excel", L"Seleccionar EXCEL", L""},
      {"/programas/WinWord.exe", L"Seleccionar WINWORD", Leida(kProject)},
      {"Excel", L"Seleccionar EXCEL", Leida(kProject)},  // names keep their case: only "excel" is excel
  };
  // Only exactly "excel" opens in the current folder; any other name, including "Excel", opens in
  // the DIRECTORIO_PROJECT folder.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.inicial);
    Elige({L"/elegida/excel.exe"});
    SelectorArchivos selector(0, 7, caso.inicial);
    EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_OK);
    EXPECT_EQ(Peticiones().back().title, caso.titulo);
    // The first filter's text is the title followed by " (*.exe)".
    EXPECT_EQ(Peticiones().back().filters[0], (std::pair{caso.titulo + L" (*.exe)", std::wstring(L"*.exe")}));
    EXPECT_EQ(Peticiones().back().folder, caso.carpeta.empty() ? Aqui() : caso.carpeta);
    // Whatever the title, the chosen folder is stored under DIRECTORIO_PROJECT, so the keys are
    // written again for the next case.
    EXPECT_EQ(Carpeta(kProject), "/elegida");
    CarpetasGuardadas();
  }
}

TEST_F(SelectorArchivosTiposTest, FdsFolderOnlyOutsideApplicationModesZeroAndFive) {
  for (const auto& [modo, usada] :
       {std::pair{0, false}, std::pair{5, false}, std::pair{1, true}, std::pair{3, true}}) {
    SCOPED_TRACE(modo);
    ConfiguracionNueva();
    CarpetasGuardadas();
    // This sets the application mode, which is separate from the selector's own mode 7 below. In
    // modes 0 and 5, DIRECTORIO_FDS is neither read nor written.
    PonerModoAplicacion(modo);
    Elige({L"/elegida/f.fds"});
    SelectorArchivos selector(1, 7, "");
    EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_OK);
    EXPECT_EQ(Peticiones().back().folder, usada ? Leida(L"DIRECTORIO_FDS") : Aqui());
    EXPECT_EQ(Cambiadas(), usada ? (std::map<std::wstring, std::string>{{L"DIRECTORIO_FDS", "/elegida"}})
                                 : (std::map<std::wstring, std::string>{}));
  }
}

// Type 12 normally always uses ".mpx". Mode 2 follows the SiVacio rule instead, while mode 3 still
// uses ".mpx" despite the initial path.
TEST_F(SelectorArchivosTiposTest, MpxNameIsKeptWhenSaving) {
  for (const auto& [modo, inicial, nombre] :
       {std::tuple{2, "", L"fichero.mpx"}, std::tuple{2, "/p/plan.mpx", L"plan"},
        std::tuple{3, "/p/plan.mpx", L".mpx"}}) {
    SCOPED_TRACE(modo);
    SelectorArchivos selector(12, modo, inicial);
    selector.Ejecutar();
    EXPECT_EQ(Peticiones().back().name, nombre);
  }
}

TEST_F(SelectorArchivosTiposTest, EveryModeGivesItsChecksSelectionAndLabels) {
  struct Etiquetas {
    std::wstring carpeta;
    std::wstring aceptar;
  };
  const Etiquetas guardar{L"Guar&dar en:", L"&Guardar"};
  const Etiquetas open{L"Look &in:", L"&Open"}, create{L"Look &in:", L"&Create"},
      save{L"Save &in:", L"&Save"};
  const struct {
    int modo;
    bool existe;                       // the file must exist, else only its folder
    bool varios;                       // several files for type 2
    bool variosTipo5;                  // several files for type 5
    std::optional<Etiquetas> espanol;  // labels set in Spanish (only the accept button when no folder label)
    Etiquetas ingles;
  } casos[] = {
      {0, false, false, false, Etiquetas{L"", L"&Crear"}, create},
      {1, true, true, false, std::nullopt, open},
      {2, false, false, false, guardar, save},
      {3, false, false, false, guardar, save},
      {4, true, true, true, std::nullopt, open},
      {5, false, false, false, Etiquetas{L"", L"&Crear"}, create},
      {6, false, false, false, Etiquetas{L"", L"&Crear"}, create},
      {7, true, false, false, std::nullopt, open},
      {8, false, false, false, Etiquetas{L"", L"&Crear"}, create},
      {9, false, false, false, guardar, save},
      {10, false, false, false, std::nullopt, save},
      {-2, false, false, false, std::nullopt, save},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.modo);
    // Spanish is set again on each pass, because the end of each pass switches to English.
    Idioma("es", "ES");
    SelectorArchivos fiebdc(2, caso.modo, "");
    fiebdc.Ejecutar();
    const ZafFileRequest& p = Peticiones().back();
    EXPECT_EQ(p.mustExist, caso.existe);
    // mustExist and folderMustExist are always opposite: when the file need not exist, its folder
    // must.
    EXPECT_EQ(p.folderMustExist, !caso.existe);
    EXPECT_EQ(p.multiple, caso.varios);
    // The four other Spanish labels are filled only when the mode sets a folder label. Modes 0, 5,
    // 6 and 8 set only the accept button to "&Crear".
    const bool todas = caso.espanol && !caso.espanol->carpeta.empty();
    EXPECT_EQ(p.labels.accept, caso.espanol ? caso.espanol->aceptar : L"");
    EXPECT_EQ(p.labels.lookIn, todas ? caso.espanol->carpeta : L"");
    EXPECT_EQ(p.labels.fileName, todas ? L"&Nombre:" : L"");
    EXPECT_EQ(p.labels.fileType, todas ? L"Tip&o:" : L"");
    EXPECT_EQ(p.labels.reject, todas ? L"Cancelar" : L"");

    SelectorArchivos rtf(5, caso.modo, "");
    rtf.Ejecutar();
    // Type 5 allows several files only in mode 4, while type 2 also allows them in mode 1.
    EXPECT_EQ(Peticiones().back().multiple, caso.variosTipo5);

    // In English every label is always set. Only the look-in and accept labels vary by mode, and
    // modes 10 and -2 get the save labels.
    Idioma("en", "US");
    SelectorArchivos ingles(2, caso.modo, "");
    ingles.Ejecutar();
    const ZafFileLabels& e = Peticiones().back().labels;
    EXPECT_EQ(e.lookIn, caso.ingles.carpeta);
    EXPECT_EQ(e.accept, caso.ingles.aceptar);
    EXPECT_EQ(e.fileName, L"File &name:");
    EXPECT_EQ(e.fileType, L"Files of &type:");
    EXPECT_EQ(e.reject, L"Cancel");
  }
}

}  // namespace
