// The file selector on the headless toolkit: what the chooser is asked, what the user's answer
// gives, the replace questions, the refusals and the notices.
#include "validator/dialogs/selector_archivos.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/conversiones.h"
#include "tests/validator/dialogs/selector_prueba.h"

namespace {

namespace fs = std::filesystem;

using Filtros = std::vector<std::pair<std::wstring, std::wstring>>;

class SelectorArchivosTest : public SelectorPrueba {
 protected:
  // A file in the working directory (folders made as needed); answers its full path.
  static std::wstring Fichero(const std::string& nombre) {
    // The file is built under the working directory, so the paths these tests expect agree with
    // Aqui() and with the chooser's folders.
    const fs::path ruta = fs::current_path() / nombre;
    fs::create_directories(ruta.parent_path());
    // Any content will do. What matters is that the file exists, because the replace question is
    // asked only for an existing file; the unwritten "nuevo.exp" below never gets one.
    std::ofstream(ruta) << "~V|";
    return ruta.wstring();
  }
  // Ruta, Carpeta and the remembered folders are narrow strings in the local encoding, so expected
  // wide paths go through ConvertirALocal before comparing.
  static std::string Local(const std::wstring& ruta) { return ConvertirALocal(ruta.c_str()); }
};

// Each language runs two type-2 selectors in mode 1: one on a fresh configuration with no folder
// stored, and one after storing "/obras/fiebdc". That is why exactly two requests are checked per
// case.
TEST_F(SelectorArchivosTest, ValidatorSelectorOpensInTheRememberedFolderWithItsFiltersAndLabels) {
  const struct {
    const char* idioma;
    const char* pais;
    ZafFileLabels etiquetas;
  } casos[] = {
      {"es", "ES", {}},  // Spanish keeps the chooser's own labels
      {"es", "MX", {}},
      {"en", "GB", {L"File &name:", L"Look &in:", L"Files of &type:", L"&Open", L"Cancel"}},
      {"pt", "PT", {L"&Nome:", L"&Procurar em:", L"Tip&o:", L"&Abrir", L"Cancelar"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.idioma);
    Idioma(caso.idioma, caso.pais);
    // Clearing first makes indices 0 and 1 refer to this iteration's two requests only.
    Peticiones().clear();
    ConfiguracionNueva();
    {
      // No answer is scripted, so the chooser cancels; only the request it was sent matters here.
      SelectorArchivos sinCarpeta(2, 1, "");
      EXPECT_EQ(sinCarpeta.Ejecutar(), ZAF_DIALOG_CANCEL);
    }
    ObtenerConfiguracion()->PonerDirectorioFiebdc("/obras/fiebdc");
    SelectorArchivos selector(2, 1, "");
    EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_CANCEL);
    ASSERT_EQ(Peticiones().size(), 2u);
    EXPECT_EQ(Peticiones()[0].folder, Aqui());  // no folder stored: the current one
    const ZafFileRequest& p = Peticiones()[1];
    EXPECT_EQ(p.folder, L"/obras/fiebdc");
    // ".bc3" is type 2's default name when no initial path is given, and "bc3" its default
    // extension.
    EXPECT_EQ(p.name, L".bc3");
    EXPECT_EQ(p.defaultExtension, L"bc3");
    EXPECT_TRUE(p.multiple);
    EXPECT_TRUE(p.mustExist);
    EXPECT_FALSE(p.folderMustExist);
    // Filter 0 selects the first pair, the FIEBDC-3 one; only PDF/A for type 6 starts elsewhere.
    EXPECT_EQ(p.filter, 0);
    // Empty labels leave the chooser's own; English and Portuguese get every label set.
    EXPECT_EQ(p.labels.fileName, caso.etiquetas.fileName);
    EXPECT_EQ(p.labels.lookIn, caso.etiquetas.lookIn);
    EXPECT_EQ(p.labels.fileType, caso.etiquetas.fileType);
    EXPECT_EQ(p.labels.accept, caso.etiquetas.accept);
    EXPECT_EQ(p.labels.reject, caso.etiquetas.reject);
    // Both Spanish countries expect the same texts, so title and filters are checked once per
    // Spanish case.
    if (std::string(caso.idioma) == "es") {
      EXPECT_EQ(p.title, L"Seleccionar ficheros FIEBDC-3");
      EXPECT_EQ(p.filters,
                (Filtros{{L"Formato FIEBDC-3 (*.bc3)", L"*.bc3"}, {L"Todos los archivos (*.*)", L"*.*"}}));
    }
  }
  // The same selector in English gets translated title and filter names, so these texts follow the
  // language set with Idioma.
  Idioma("en", "GB");
  SelectorArchivos ingles(2, 1, "");
  ingles.Ejecutar();
  EXPECT_EQ(Peticiones().back().title, L"Select files FIEBDC-3");
  EXPECT_EQ(Peticiones().back().filters,
            (Filtros{{L"Format FIEBDC-3 (*.bc3)", L"*.bc3"}, {L"All files (*.*)", L"*.*"}}));
}

TEST_F(SelectorArchivosTest, SeveralChosenFilesJoinWithTheirCaseKeptAndTheFolderIsRemembered) {
  // The names differ in case, and the joined path must keep "A.BC3" and "b.bc3" exactly as chosen.
  const std::wstring a = Fichero("Obras/A.BC3");
  const std::wstring b = Fichero("Obras/b.bc3");
  const std::string obras = Local(fs::path(a).parent_path().wstring());
  Elige({a, b});
  SelectorArchivos selector(2, 1, "");
  EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_OK);
  // The full paths are joined with ";" in the order they were chosen. Nombre is the last file's
  // name, and Carpeta has no trailing separator.
  EXPECT_EQ(selector.Ruta(), obras + "/A.BC3;" + obras + "/b.bc3");
  EXPECT_EQ(selector.Carpeta(), obras);
  EXPECT_EQ(selector.Nombre(), "b.bc3");
  EXPECT_TRUE(Mensajes().empty());

  // Another process reads the remembered folder back.
  const pid_t hijo = ::fork();
  // In the child a fresh FicheroConfiguracion is built, so a match proves the folder reached the
  // stored configuration. _exit ends the child without running atexit handlers or the test
  // framework's teardown.
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    FicheroConfiguracion otra;
    ::_exit(otra.DirectorioFiebdc() == obras ? 0 : 1);
  }
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  // If the child was killed rather than exiting, there is no exit status to read.
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);

  // One chosen file gives its full path; the next selector opens where the last one ended.
  const std::wstring c = Fichero("Otra/Uno.bc3");
  Elige({c});
  SelectorArchivos otro(2, 1, "");
  EXPECT_EQ(otro.Ejecutar(), ZAF_DIALOG_OK);
  // The new selector opens in the folder the previous run stored, not in "Otra", the folder of the
  // file it is about to be given.
  EXPECT_EQ(Peticiones().back().folder, fs::path(obras).wstring());
  EXPECT_EQ(otro.Ruta(), Local(c));
  // A successful run overwrites DIRECTORIO_FIEBDC with the folder of the newly chosen file.
  EXPECT_EQ(Carpeta(L"DIRECTORIO_FIEBDC"), Local(fs::path(c).parent_path().wstring()));
}

TEST_F(SelectorArchivosTest, InitialPathGivesFolderAndNameWithoutExtension) {
  const struct {
    const char* ruta;
    std::wstring carpeta;  // empty: the current folder
    std::wstring nombre;
  } casos[] = {
      {"/obras/presupuesto.bc3", L"/obras/", L"presupuesto"},
      {"/x.bc3", L"/", L"x"},
      {"x.bc3", L"", L"x"},
      {"obras/sub/", L"obras/sub/", L""},
      {"/obras/.bc3", L"/obras/", L""},
      {"/obras/Obra.Final.BC3", L"/obras/", L"Obra.Final"},
      {"/obras/sin extension", L"/obras/", L"sin extension"},
      {"/a\xF1o/pre\x80.bc3", L"/a\u00F1o/", L"pre\u20AC"},  // n with tilde and the euro sign
  };
  // The folder keeps its trailing slash and only the last extension is dropped. For example,
  // "/obras/Obra.Final.BC3" gives "/obras/" and "Obra.Final", ".bc3" alone gives an empty name,
  // and "x.bc3" has no folder part, so the chooser opens in Aqui().
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.ruta);
    SelectorArchivos selector(21, 7, caso.ruta);  // a type without folder or name of its own
    selector.Ejecutar();
    EXPECT_EQ(Peticiones().back().folder, caso.carpeta.empty() ? Aqui() : caso.carpeta);
    EXPECT_EQ(Peticiones().back().name, caso.nombre);
  }
  // For any file: the whole text is the name, in the current folder.
  SelectorArchivos cualquiera(7, "Mi obra.bc3");
  EXPECT_EQ(cualquiera.Tipo(), 20);
  EXPECT_EQ(cualquiera.Nombre(), "Mi obra.bc3");
  cualquiera.Ejecutar();
  EXPECT_EQ(Peticiones().back().name, L"Mi obra.bc3");
  EXPECT_EQ(Peticiones().back().folder, Aqui());
  // "Seleccionar" alone is the title expected for every type outside the table.
  EXPECT_EQ(Peticiones().back().title, L"Seleccionar");
}

TEST_F(SelectorArchivosTest, ParametricLibraryOpensInTheInitialFolderWithItsName) {
  Elige({L"/bibliotecas/Muros.dll"});
  // Mode 1, yet the request below is not multiple: for type 16 the initial path, not a stored
  // folder, decides where the chooser opens.
  SelectorArchivos selector(16, 1, "/bibliotecas/Muros.dll");
  EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_OK);
  const ZafFileRequest& p = Peticiones().back();
  EXPECT_EQ(p.title, L"Seleccionar DLL Param\u00E9trica");
  EXPECT_EQ(p.filters,
            (Filtros{{L"DLL Param\u00E9trica (*.dll)", L"*.dll"}, {L"Todos los archivos (*.*)", L"*.*"}}));
  EXPECT_EQ(p.folder, L"/bibliotecas/");
  EXPECT_EQ(p.name, L"Muros");
  EXPECT_FALSE(p.multiple);
  EXPECT_EQ(selector.Ruta(), "/bibliotecas/Muros.dll");
  // Type 16 reads and writes no folder key, so after a successful choice every key stays empty.
  for (const std::wstring& clave : ClavesCarpetas()) EXPECT_EQ(Carpeta(clave), "") << clave;
}

TEST_F(SelectorArchivosTest, ReplaceQuestionsByMode) {
  const std::wstring existe = Fichero("datos/existe.exp");
  const std::wstring nuevo = (fs::current_path() / "datos" / "nuevo.exp").wstring();
  // The question quotes the wide full path of the existing file.
  const std::wstring pregunta = existe + L" ya existe. \u00BFDesea reemplazarlo?";
  const struct {
    int tipo;
    int modo;
    std::string inicial;
    std::wstring elegido;
    std::vector<ZafEventType> contesta;  // the user's answers to the question
    // These are ZAF_MSG_YES_NO for a yes/no question and ZAF_MSG_YES_NO_CANCEL when the user may
    // also cancel.
    int botones;                         // of the question; 0: not asked
    int respuesta;
  } casos[] = {
      {35, 0, "", existe, {ZAF_DIALOG_YES}, ZAF_MSG_YES_NO, ZAF_DIALOG_OK},
      {35, 0, "", existe, {ZAF_DIALOG_NO}, ZAF_MSG_YES_NO, ZAF_DIALOG_CANCEL},
      {35, 0, "", nuevo, {}, 0, ZAF_DIALOG_OK},
      {35, 8, "", existe, {ZAF_DIALOG_NO}, ZAF_MSG_YES_NO_CANCEL, ZAF_DIALOG_NO},
      {35, 8, "", existe, {ZAF_DIALOG_CANCEL}, ZAF_MSG_YES_NO_CANCEL, ZAF_DIALOG_CANCEL},
      {35, 8, "", existe, {ZAF_DIALOG_YES}, ZAF_MSG_YES_NO_CANCEL, ZAF_DIALOG_OK},
      {35, 2, Local(existe), existe, {}, 0, ZAF_DIALOG_OK},  // the initial path chosen again
      {35, 9, Local(existe), existe, {}, 0, ZAF_DIALOG_OK},
      {35, 2, Local(nuevo), existe, {ZAF_DIALOG_YES}, ZAF_MSG_YES_NO, ZAF_DIALOG_OK},
      {35, 3, "", existe, {ZAF_DIALOG_NO}, ZAF_MSG_YES_NO, ZAF_DIALOG_CANCEL},
      {2, 2, Local(existe), existe, {ZAF_DIALOG_YES}, ZAF_MSG_YES_NO, ZAF_DIALOG_OK},  // only type 35 keeps
                                                                                       // it
      {35, 1, "", existe, {}, 0, ZAF_DIALOG_OK},
      {35, 5, "", existe, {}, 0, ZAF_DIALOG_OK},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << "type " << caso.tipo << " mode " << caso.modo << " answers "
                                    << (caso.contesta.empty() ? 0 : caso.contesta[0]));
    Mensajes().clear();
    // The scripted answers are consumed by the message boxes in order; an empty list is used only
    // for cases where no question may be asked.
    RespuestasMensajes().assign(caso.contesta.begin(), caso.contesta.end());
    Elige({caso.elegido});
    SelectorArchivos selector(caso.tipo, caso.modo, caso.inicial);
    EXPECT_EQ(selector.Ejecutar(), caso.respuesta);
    if (caso.botones == 0) {
      EXPECT_TRUE(Mensajes().empty());
    } else {
      ASSERT_EQ(Mensajes().size(), 1u);
      EXPECT_EQ(Mensajes()[0].titulo, L"Aviso");
      EXPECT_EQ(Mensajes()[0].texto, pregunta);
      EXPECT_EQ(Mensajes()[0].botones, caso.botones);
    }
    // Ruta is filled whenever the result is not a cancel. That includes ZAF_DIALOG_NO in mode 8,
    // where declining to replace still hands the chosen path back.
    EXPECT_EQ(selector.Ruta(), caso.respuesta == ZAF_DIALOG_CANCEL ? "" : Local(caso.elegido));
  }

  // Declining to replace still remembers the folder; cancelling does not.
  const std::string datos = Local(fs::path(existe).parent_path().wstring());
  // Both runs use type 2 in mode 8 on a fresh configuration, so DIRECTORIO_FIEBDC starts empty and
  // only a non-cancel answer can fill it.
  for (const auto& [respuesta, recordada] :
       {std::pair{ZAF_DIALOG_CANCEL, std::string()}, std::pair{ZAF_DIALOG_NO, datos}}) {
    ConfiguracionNueva();
    RespuestasMensajes() = {respuesta};
    Elige({existe});
    SelectorArchivos selector(2, 8, "");
    EXPECT_EQ(selector.Ejecutar(), respuesta);
    EXPECT_EQ(Carpeta(L"DIRECTORIO_FIEBDC"), recordada);
  }
}

TEST_F(SelectorArchivosTest, PdfaChoiceIsTypeSixsOwn) {
  ObtenerConfiguracion()->PonerEsPdfa(true);
  // The second argument is the filter index the user ends on; 1 is the PDF/A pair.
  Elige({L"/informes/obra.pdf"}, 1);
  SelectorArchivos pdfa(6, 0, "");
  EXPECT_EQ(pdfa.Ejecutar(), ZAF_DIALOG_OK);
  // The stored PDF/A choice makes the next type-6 request start on the PDF/A filter.
  EXPECT_EQ(Peticiones().back().filter, 1);
  EXPECT_EQ(Peticiones().back().filters[1],
            (std::pair<std::wstring, std::wstring>{L"Formato PDF/A (*.pdf)", L"*.pdf"}));
  // Choosing the PDF/A filter turns the selector's type into 29 and keeps EsPdfa set.
  EXPECT_EQ(pdfa.Tipo(), 29);
  EXPECT_TRUE(ObtenerConfiguracion()->EsPdfa());

  // The PDF/A choice does not move the filter of other types.
  SelectorArchivos fiebdc(2, 1, "");
  fiebdc.Ejecutar();
  EXPECT_EQ(Peticiones().back().filter, 0);

  // Ending on filter 0 gives type 6 back and clears EsPdfa, so the next type-6 request opens on
  // filter 0.
  Elige({L"/informes/obra.pdf"}, 0);
  SelectorArchivos pdf(6, 0, "");
  EXPECT_EQ(pdf.Ejecutar(), ZAF_DIALOG_OK);
  EXPECT_EQ(pdf.Tipo(), 6);
  EXPECT_FALSE(ObtenerConfiguracion()->EsPdfa());
  SelectorArchivos otra(6, 0, "");
  otra.Ejecutar();
  EXPECT_EQ(Peticiones().back().filter, 0);
}

TEST_F(SelectorArchivosTest, RefusedNamesKeepTheChooserOpenWithTheirMessage) {
  const struct {
    const char* que;
    std::wstring ruta;
    std::wstring mensaje;  // empty: refused without a word
  } casos[] = {
      {"; in the name", L"/obras/a;b.bc3",
       L"El nombre de un fichero o de una carpeta no puede contener el car\u00E1cter ;\n/obras/a;b.bc3"},
      {"; in the folder", L"/ob;ras/a.bc3",
       L"El nombre de un fichero o de una carpeta no puede contener el car\u00E1cter ;\n/ob;ras/a.bc3"},
      {"outside the code page", L"/obras/\u0141\u00F3d\u017A.bc3",
       L"El nombre del fichero o de su carpeta tiene caracteres que el programa no puede usar\n/obras/"
       L"\u0141\u00F3d\u017A.bc3"},
      {"1024 characters", L"/" + std::wstring(1023, L'a'), L""},
      {"empty", L"", L""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    Mensajes().clear();
    Peticiones().clear();
    // This is one answer with two paths, so one bad path refuses the whole answer. No second
    // answer is queued, so the reopened chooser cancels.
    Elige({L"/obras/bien.bc3", caso.ruta});
    SelectorArchivos selector(2, 1, "");
    // Refused, the chooser stays open: the user cancels then.
    EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_CANCEL);
    // Two requests are expected: the refused answer, then the reopened chooser.
    EXPECT_EQ(Peticiones().size(), 2u);
    EXPECT_EQ(selector.Ruta(), "");
    if (caso.mensaje.empty()) {
      EXPECT_TRUE(Mensajes().empty());
    } else {
      ASSERT_EQ(Mensajes().size(), 1u);
      EXPECT_EQ(Mensajes()[0].titulo, L"Aviso");
      EXPECT_EQ(Mensajes()[0].texto, caso.mensaje);
    }
    // A refused answer remembers no folder under any key.
    for (const std::wstring& clave : ClavesCarpetas()) EXPECT_EQ(Carpeta(clave), "");
  }
  // After a refusal the user may choose again.
  Elige({L"/obras/a;b.bc3"});
  Elige({L"/obras/ab.bc3"});
  SelectorArchivos selector(2, 1, "");
  EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_OK);
  EXPECT_EQ(selector.Ruta(), "/obras/ab.bc3");
  // The euro sign and accented letters are in the code page.
  Elige({L"/a\u00F1o/\u20AC.bc3"});
  SelectorArchivos euro(2, 1, "");
  EXPECT_EQ(euro.Ejecutar(), ZAF_DIALOG_OK);
  // Ruta comes back in the local encoding, so the accepted wide characters appear as their local
  // bytes.
  EXPECT_EQ(euro.Ruta(), "/a\xF1o/\x80.bc3");
}

// Worked lengths: each path is 502 characters plus its name, so the joined list has 1005 + a + b
// characters. That gives 9 and 9 → 1023 (kept), 10 and 9 → 1024 (refused), and 400 and 400 → 1805
// (refused).
TEST_F(SelectorArchivosTest, AJoinedListOf1024CharactersIsRefusedAfterAcceptance) {
  // Two paths that each pass the chooser's check; joined by ";" they stay under the limit or
  // reach it: 2 * 502 + 1 + the two names' lengths.
  const std::wstring carpeta = L"/" + std::wstring(500, L'c') + L"/";
  const struct {
    std::size_t a, b;
    std::size_t largo;
    int respuesta;
  } casos[] = {
      {9, 9, 1023, ZAF_DIALOG_OK}, {10, 9, 1024, ZAF_DIALOG_CANCEL}, {400, 400, 1805, ZAF_DIALOG_CANCEL}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.largo);
    Mensajes().clear();
    // A fresh configuration for each case lets the refused cases show that nothing was stored.
    ConfiguracionNueva();
    Elige({carpeta + std::wstring(caso.a, L'a'), carpeta + std::wstring(caso.b, L'b')});
    SelectorArchivos selector(2, 1, "");
    EXPECT_EQ(selector.Ejecutar(), caso.respuesta);
    if (caso.respuesta == ZAF_DIALOG_CANCEL) {
      ASSERT_EQ(Mensajes().size(), 1u);
      EXPECT_EQ(Mensajes()[0].titulo, L"Aviso");
      EXPECT_EQ(Mensajes()[0].texto, L"El nombre del fichero y su carpeta es demasiado largo");
      EXPECT_EQ(selector.Ruta(), "");
      EXPECT_EQ(Carpeta(L"DIRECTORIO_FIEBDC"), "");
    } else {
      EXPECT_TRUE(Mensajes().empty());
      EXPECT_EQ(selector.Ruta().size(), caso.largo);
      // The remembered folder is the common folder without its trailing "/", hence the substr.
      EXPECT_EQ(Carpeta(L"DIRECTORIO_FIEBDC"), Local(carpeta.substr(0, carpeta.size() - 1)));
    }
  }
}

TEST_F(SelectorArchivosTest, CancelGivesNothing) {
  SelectorArchivos selector(2, 1, "/obras/x.bc3");
  // No answer is queued, so the chooser cancels. The initial path then yields no Ruta, no message
  // and no stored folder.
  EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_CANCEL);
  EXPECT_EQ(selector.Ruta(), "");
  EXPECT_TRUE(Mensajes().empty());
  for (const std::wstring& clave : ClavesCarpetas()) EXPECT_EQ(Carpeta(clave), "");
}

// Counts the events sent to the input devices.
class DispositivoPrueba : public ZafDevice {
 public:
  // Its device type is E_KEY.
  ZafDeviceType DeviceType() const override { return E_KEY; }
  ZafEventType Event(const ZafEventStruct& event) override {
    // Only events of type kEventoDispositivos with value 0 are counted; every event is returned
    // with its own type.
    if (event.type == SelectorArchivos::kEventoDispositivos && event.value == 0) ++recibidos;
    return event.type;
  }
  // The counter is static so the captureless hook below can read it.
  static int recibidos;
};
int DispositivoPrueba::recibidos = 0;

TEST_F(SelectorArchivosTest, EveryTenThousandNoticesTheDevicesHearOnce) {
  DispositivoPrueba dispositivo;
  zafEventManager->Add(&dispositivo);
  DispositivoPrueba::recibidos = 0;
  // The hook stands in for the chooser and sends notices itself. The shared counter LlamadasGancho
  // starts wherever earlier notices left it, so the number still missing is computed, not assumed.
  zafFileChooserHook = [](const ZafFileRequest& peticion) {
    ZafFileNotice carpeta;
    carpeta.kind = ZafFileNoticeKind::FolderChange;
    const int faltan = SelectorArchivos::kLlamadasPorEvento - SelectorArchivos::LlamadasGancho();
    // This sends one notice fewer than needed, so the devices must not have heard anything yet.
    for (int i = 1; i < faltan; ++i) peticion.callback(carpeta);
    EXPECT_EQ(DispositivoPrueba::recibidos, 0);
    EXPECT_EQ(SelectorArchivos::LlamadasGancho(), SelectorArchivos::kLlamadasPorEvento - 1);
    ZafFileNotice tipo;
    tipo.kind = ZafFileNoticeKind::TypeChange;
    // A type-change notice completes the count, so every notice kind counts. Reaching
    // kLlamadasPorEvento sends one event to the devices and sets the counter back to 0.
    peticion.callback(tipo);
    EXPECT_EQ(DispositivoPrueba::recibidos, 1);
    EXPECT_EQ(SelectorArchivos::LlamadasGancho(), 0);
    // A default answer is a cancel.
    return ZafFileAnswer{};
  };
  SelectorArchivos selector(2, 1, "");
  EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_CANCEL);
  EXPECT_EQ(DispositivoPrueba::recibidos, 1);
  // The notice sent when the chooser closes is counted after the hook returns, leaving the counter
  // at 1.
  EXPECT_EQ(SelectorArchivos::LlamadasGancho(), 1);  // the closing notice
  zafEventManager->Subtract(&dispositivo);
}

// A selector of the suite that adds controls: its extension points hear the chooser.
class SelectorConOyentes : public SelectorArchivos {
 public:
  using SelectorArchivos::SelectorArchivos;
  // This records each notice the selector hears, in order.
  std::vector<std::string> oidos;

 protected:
  void AlCerrar(const ZafFileNotice& /*dialogo*/) override { oidos.emplace_back("cerrar"); }
  void AlCambiarSeleccion(const ZafFileNotice& d) override {
    // at(0) throws if a selection notice carries no paths.
    oidos.push_back("seleccion " + fs::path(d.paths.at(0)).string());
  }
  void AlCambiarTipo() override { oidos.emplace_back("tipo"); }
  void AlCambiarCarpeta(const ZafFileNotice& d) override {
    oidos.push_back("carpeta " + fs::path(d.folder).string());
  }
};

TEST_F(SelectorArchivosTest, NoticesReachTheRunningSelector) {
  // The user looks around, accepts a name that is refused, looks around again and cancels.
  static int veces;
  veces = 0;
  zafFileChooserHook = [](const ZafFileRequest& peticion) {
    ZafFileNotice aviso;
    aviso.kind = ZafFileNoticeKind::FolderChange;
    aviso.folder = L"/obras";
    peticion.callback(aviso);
    aviso.kind = ZafFileNoticeKind::TypeChange;
    peticion.callback(aviso);
    aviso.kind = ZafFileNoticeKind::SelectionChange;
    aviso.paths = {L"/obras/a.bc3"};
    peticion.callback(aviso);
    ZafFileAnswer r;
    // The first run accepts a name containing ";", which is refused and reopens the chooser. The
    // second run returns the default cancel.
    if (++veces == 1) {
      r.answer = ZAF_DIALOG_OK;
      r.paths = {L"/obras/a;b.bc3"};
    }
    return r;
  };
  SelectorConOyentes primero(2, 1, "");
  {
    // A selector made and destroyed meanwhile does not take the chooser's notices from the one
    // that runs.
    SelectorArchivos otro(2, 1, "");
    // Each new selector becomes SelectorActual, and destroying it leaves the pointer null rather
    // than pointing back at the older one.
    EXPECT_EQ(SelectorArchivos::SelectorActual(), &otro);
  }
  EXPECT_EQ(SelectorArchivos::SelectorActual(), nullptr);
  EXPECT_EQ(primero.Ejecutar(), ZAF_DIALOG_CANCEL);
  // Ejecutar makes the running selector current again.
  EXPECT_EQ(SelectorArchivos::SelectorActual(), &primero);
  // Folder, type and selection are heard once per chooser run, so twice here, while the closing
  // notice comes only once, at the end.
  EXPECT_EQ(primero.oidos,
            (std::vector<std::string>{"carpeta /obras", "tipo", "seleccion /obras/a.bc3", "carpeta /obras",
                                      "tipo", "seleccion /obras/a.bc3", "cerrar"}));
  EXPECT_EQ(Mensajes().size(), 1u);  // the refused ";" was checked by the running selector
}

}  // namespace
