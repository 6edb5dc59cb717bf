// The validator window on the headless toolkit: its menu and panes at start, the road from the
// selector through the options dialog and the run to the report's viewer and the end, and the
// events that arrive while a run is under way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "core/conversiones.h"
#include "core/decimales_fiebdc.h"
#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/table.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/controls/popup_item.h"
#include "validator/dialogs/dialogo_opciones.h"
#include "works/obra_gbd.h"

namespace {

namespace fs = std::filesystem;

// Records without a check: every one is "not valid" (the golden file sin_comprobacion.err).
const std::string kConFaltas = std::string(kCabecera) +
                               "~Z|ESPA\xD1"
                               "A|\r\n"
                               "~b|nada|\r\n"
                               "~h|dos\r\nlineas|\r\n"
                               "~U|a~X|b|\r\n"
                               "~9|cifra|\r\n";

ZafPopUpMenu* MenuArchivo(ZafWindow& ventana) {
  auto* item = dynamic_cast<ZafPullDownItem*>(ventana.GetObject(L"ARCHIVO"));
  return item ? item->Menu() : nullptr;
}

ZafMenuItem* Opcion(ZafWindow& ventana, ZafEventType valor) {
  ZafPopUpMenu* menu = MenuArchivo(ventana);
  for (int i = 0; menu && i < menu->Count(); ++i)
    if (auto* item = dynamic_cast<ZafMenuItem*>(menu->Get(i)); item && item->Value() == valor) return item;
  return nullptr;
}

// The twelve rows of the options dialog's decimals table as "description|count".
std::vector<std::wstring> FilasDecimales(DialogoOpciones& dialogo) {
  std::vector<std::wstring> filas;
  TablaFiebdc* tabla = dialogo.Tabla();
  if (!tabla) return filas;
  for (int fila = 0; fila <= tabla->LastRecord(); ++fila) {
    tabla->FillRow(fila);
    ZafTableRecord* r = tabla->Record();
    filas.push_back(std::wstring(r->GetObject(L"LITERAL")->Text()) + L"|" +
                    r->GetObject(L"DECIMALES")->Text());
  }
  return filas;
}

class VentanaValidadorTest : public VentanaPrueba {};

TEST_F(VentanaValidadorTest, StartShowsTheMenuAndPanesAndOpensTheSelectorAtOnce) {
  ValidarFiebdc* ventana = Abrir();
  G().elegir = [ventana](const ZafFileRequest&) {
    // Chosen after the selector: "Información BC3..." with no working database does nothing.
    zafEventManager->Put(ZafEventStruct(10003, ventana));
    return ZafFileAnswer{};
  };
  EXPECT_EQ(std::wstring(ventana->StringID()), L"VISUALIZADOR_FIEBDC");
  auto* archivo = dynamic_cast<ZafPullDownItem*>(ventana->GetObject(L"ARCHIVO"));
  ASSERT_NE(archivo, nullptr);
  EXPECT_EQ(std::wstring(archivo->Text()), L"Archivo");
  EXPECT_EQ(archivo->HotKeyChar(), L'A');
  EXPECT_EQ(archivo->HotKeyIndex(), 0);
  ZafPopUpMenu* menu = MenuArchivo(*ventana);
  ASSERT_NE(menu, nullptr);
  const std::vector<std::pair<std::wstring, ZafEventType>> esperado = {
      {L"Seleccionar", 10000}, {L"Información BC3...", 10003}, {L"Acerca de...", 10004}, {L"Salir", S_CLOSE}};
  ASSERT_EQ(menu->Count(), 4);
  for (int i = 0; i < 4; ++i) {
    auto* item = dynamic_cast<PopUpItem*>(menu->Get(i));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(std::wstring(item->Text()), esperado[i].first);
    EXPECT_EQ(item->Value(), esperado[i].second);
  }
  EXPECT_EQ(std::wstring(menu->Get(1)->StringID()), L"EDITAR_BASE");
  EXPECT_EQ(dynamic_cast<PopUpItem*>(menu->Get(0))->Mascara(), 1517);
  EXPECT_EQ(dynamic_cast<PopUpItem*>(menu->Get(1))->Imagen(), 0);

  auto* split = dynamic_cast<ZafSplitter*>(ventana->GetObject(L"SPLIT"));
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->Position(), 25);
  EXPECT_EQ(std::wstring(split->Pane(0)->StringID()), L"GRUPO_ORIGEN");
  EXPECT_EQ(std::wstring(split->Pane(1)->StringID()), L"GRUPO_DESTINO");
  EXPECT_NE(ventana->Arbol(), nullptr);
  EXPECT_NE(ventana->Tabla(), nullptr);
  EXPECT_TRUE(ventana->Centered());
  EXPECT_TRUE(ventana->Maximized());

  Bucle();
  EXPECT_EQ(G().peticiones, 1);
  EXPECT_TRUE(G().dialogos.empty());
  ASSERT_EQ(Validador(), ventana);
  EXPECT_TRUE(ventana->GetObject(L"EDITAR_BASE")->Disabled());
  EXPECT_EQ(ventana->BaseLocal(), nullptr);
}

// The whole road for a file with faults: selector, options dialog with the working bank's
// decimals, the run, the report in the viewer (an argument vector, no shell), the file's data
// again from the menu, the about box, and "Salir", which leaves nothing behind.
TEST_F(VentanaValidadorTest, AFileWithFaultsGoesFromTheSelectorToTheViewerAndTheEndLeavesNothing) {
  VisorFalso visor;
  EscribirFichero("obra.bc3", kConFaltas);
  ValidarFiebdc* ventana = Abrir();
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
  std::vector<std::wstring> filas;
  std::vector<std::wstring> esperadas;
  std::wstring propietario;
  G().dialogo = [&](ZafDialogWindow& d) {
    if (auto* opciones = dynamic_cast<DialogoOpciones*>(&d)) {
      filas = FilasDecimales(*opciones);
      auto* banco = dynamic_cast<Banco*>(ventana->BaseLocal()->ObtenerBanco());
      esperadas.clear();
      for (int i = 0; i < kFilasDecimales; ++i)
        esperadas.push_back(std::wstring(ConvertirAUnicode(DescripcionesDecimales[i])) + L"|" +
                            std::to_wstring(banco->ObtenerDecimales().DecimalesDeFila(i)));
      propietario = opciones->GetObject(L"PROPIETARIO")->Text();
    }
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
  };
  Bucle();
  ASSERT_EQ(G().dialogos, std::vector<std::wstring>{L"DIALOGO_OPCIONES_FIEBDC"});
  ASSERT_EQ(filas.size(), 12U);
  EXPECT_EQ(filas, esperadas);
  EXPECT_EQ(filas.front().substr(0, 44), L"DN - Número de partes iguales de mediciones|");
  EXPECT_EQ(filas.back().substr(0, 42), L"DRC - Rendimiento y factor de presupuesto|");
  EXPECT_EQ(propietario, L"EMPRESA");
  EXPECT_EQ(LeerTexto("fiebdc.err"), LeerTexto(std::string(kGolden) + "sin_comprobacion.err"));
  EXPECT_EQ(VisorFalso::Lanzamientos(), "xdg-open\nfiebdc.err\n");
  EXPECT_FALSE(ventana->GetObject(L"EDITAR_BASE")->Disabled());

  Opcion(*ventana, 10003)->Press();
  Bucle();
  Opcion(*ventana, 10004)->Press();
  Bucle();
  EXPECT_EQ(G().dialogos, (std::vector<std::wstring>{L"DIALOGO_OPCIONES_FIEBDC", L"DIALOGO_OPCIONES_FIEBDC",
                                                     L"DIALOGO_ACERCA_DE"}));
  ASSERT_TRUE(fs::exists("RUROROVE"));
  Opcion(*ventana, S_CLOSE)->Press();
  Bucle();
  EXPECT_EQ(Validador(), nullptr);
  EXPECT_FALSE(fs::exists("fiebdc.err"));
  EXPECT_FALSE(fs::exists("RUROROVE"));
  EXPECT_EQ(VisorFalso::Lanzamientos(), "xdg-open\nfiebdc.err\n");
}

// Without a viewer (none on the program path, or one that finds no program for the file) the run
// names the report's full path in a notice, and "Salir" leaves the report where it said, until the
// program starts again in that folder.
TEST_F(VentanaValidadorTest, WithoutAViewerANoticeNamesTheReportAndTheEndKeepsIt) {
  struct Caso {
    const char* nombre;
    bool presente;
    const char* lanzamientos;
  };
  for (const Caso& caso : {Caso{"ninguno", false, ""}, Caso{"falla", true, "xdg-open\nfiebdc.err\n"}}) {
    SCOPED_TRACE(caso.nombre);
    GuionPrueba::TearDown();
    GuionPrueba::SetUp();
    // A viewer that finds no program says so on its outputs, as xdg-open does.
    VisorFalso visor(3, caso.presente, true);
    EscribirFichero("obra.bc3", kConFaltas);
    ValidarFiebdc* ventana = Abrir();
    G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
    // What reaches the terminal meanwhile: the notice says what happened, the viewer's lines do
    // not come before it.
    std::string visto;
    {
      SalidasCapturadas terminal;
      Bucle();
      visto = terminal.Leer();
    }
    for (const char* linea : {"not found", "no method", "El visor dice"})
      EXPECT_EQ(visto.find(linea), std::string::npos) << linea << " in: " << visto;
    const std::wstring ruta = (fs::current_path() / "fiebdc.err").wstring();
    ASSERT_EQ(G().dialogos.size(), 2U);
    EXPECT_EQ(G().dialogos[1],
              L"No se ha podido abrir ningún visor para el informe de errores.\nEl informe queda en la ruta "
              L"siguiente hasta la próxima validación\no el próximo arranque del programa en esa carpeta:\n" +
                  ruta);
    EXPECT_EQ(VisorFalso::Lanzamientos(), caso.lanzamientos);
    Opcion(*ventana, S_CLOSE)->Press();
    Bucle();
    EXPECT_EQ(Validador(), nullptr);
    EXPECT_EQ(LeerTexto("fiebdc.err"), LeerTexto(std::string(kGolden) + "sin_comprobacion.err"));
    EXPECT_FALSE(fs::exists("RUROROVE"));
    // Kept until the program starts again in that folder, as the notice says: its window empties it.
    Abrir();
    EXPECT_EQ(LeerTexto("fiebdc.err"), "");
  }
}

// The corpus file goes the same road to its end: the viewer on its report, or the notice that
// there are no errors.
TEST_F(VentanaValidadorTest, TheCorpusFileRunsToItsEndThroughTheWindow) {
  VisorFalso visor;
  ValidarFiebdc* ventana = Abrir();
  G().elegir = [](const ZafFileRequest&) {
    return Eleccion(L"" KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  };
  Bucle();
  ASSERT_EQ(Validador(), ventana);
  ASSERT_FALSE(G().dialogos.empty());
  EXPECT_EQ(G().dialogos.front(), L"DIALOGO_OPCIONES_FIEBDC");
  const bool informe = fs::exists("fiebdc.err") && fs::file_size("fiebdc.err") > 0;
  if (informe) {
    EXPECT_EQ(VisorFalso::Lanzamientos(), "xdg-open\nfiebdc.err\n");
    EXPECT_EQ(G().dialogos.size(), 1U);
  } else {
    EXPECT_EQ(G().dialogos.back(), L"No se han encontrado errores");
  }
  EXPECT_FALSE(ventana->GetObject(L"EDITAR_BASE")->Disabled());
}

// Events queued while the run polls its progress: the menu and view events start nothing, and a
// close request cancels the run; the window stays until it is closed again.
TEST_F(VentanaValidadorTest, EventsDuringARunStartNothingAndACloseCancelsItWithoutClosing) {
  VisorFalso visor;
  EscribirFichero("obra.bc3", kConFaltas);
  ValidarFiebdc* ventana = Abrir();
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
  G().dialogo = [ventana](ZafDialogWindow& d) {
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d));
    for (ZafEventType e : {10000, 10003, 10004, 12000, S_CLOSE})
      zafEventManager->Put(ZafEventStruct(e, ventana));
  };
  Bucle();
  EXPECT_EQ(G().peticiones, 1);
  EXPECT_EQ(G().dialogos, std::vector<std::wstring>{L"DIALOGO_OPCIONES_FIEBDC"});
  EXPECT_EQ(VisorFalso::Lanzamientos(), "");
  ASSERT_EQ(Validador(), ventana);
  EXPECT_FALSE(ventana->Ocupada());

  zafEventManager->Put(ZafEventStruct(S_CLOSE, ventana));
  Bucle();
  EXPECT_EQ(Validador(), nullptr);
  EXPECT_FALSE(fs::exists("fiebdc.err"));
  EXPECT_FALSE(fs::exists("RUROROVE"));
}

// A close request that reaches the window itself while it is busy (here through the options
// dialog's own loop) is ignored: the run ends normally and the window stays.
TEST_F(VentanaValidadorTest, ACloseThatReachesTheBusyWindowIsIgnored) {
  VisorFalso visor;
  EscribirFichero("obra.bc3", kConFaltas);
  ValidarFiebdc* ventana = Abrir();
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
  G().dialogo = [ventana](ZafDialogWindow& d) {
    zafEventManager->Put(ZafEventStruct(S_CLOSE, ventana));
    zafEventManager->Put(ZafEventStruct(10004, ventana));
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d));
  };
  Bucle();
  ASSERT_EQ(Validador(), ventana);
  EXPECT_EQ(G().dialogos, std::vector<std::wstring>{L"DIALOGO_OPCIONES_FIEBDC"});
  EXPECT_EQ(VisorFalso::Lanzamientos(), "xdg-open\nfiebdc.err\n");
}

// A file without a header: the options dialog opens with no version and no information type, an
// accept is refused with the notice, and the choices of 2016 and a budget carry the run on with
// them.
TEST_F(VentanaValidadorTest, AFileWithoutHeaderTakesTheVersionAndTypeChosenInTheDialog) {
  VisorFalso visor;
  EscribirFichero("obra.bc3", "~Z|nada|\r\n");
  ValidarFiebdc* ventana = Abrir();
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
  DialogoOpciones* opciones = nullptr;
  bool vacias = false;
  G().dialogo = [&](ZafDialogWindow& d) {
    if (auto* dialogo = dynamic_cast<DialogoOpciones*>(&d)) {
      opciones = dialogo;
      vacias = dialogo->Version() == 0 && dialogo->Informacion() == 0;
      zafEventManager->Put(ZafEventStruct(10000, dialogo));
      return;
    }
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
    if (opciones && !opciones->Version()) {
      for (auto [lista, elemento] :
           {std::pair{L"VERSION", L"2016"}, std::pair{L"INFORMACION", L"PRESUPUESTO"}}) {
        auto* combo = dynamic_cast<ZafComboBox*>(opciones->GetObject(lista));
        combo->Choose(combo->ItemNamed(elemento));
      }
      zafEventManager->Put(ZafEventStruct(10000, opciones));
    }
  };
  Bucle();
  EXPECT_TRUE(vacias);
  ASSERT_GE(G().dialogos.size(), 2U);
  EXPECT_EQ(G().dialogos[1], L"Debe seleccionar un tipo de informacion y una version de FIEBDC.");
  EXPECT_EQ(ventana->Cabecera().version, 2016);
  EXPECT_EQ(ventana->Cabecera().tipoInformacion, InformacionPresupuesto);
  EXPECT_EQ(VisorFalso::Lanzamientos(), "xdg-open\nfiebdc.err\n");
}

// Declining the options dialog ends the run silently: no report is shown.
TEST_F(VentanaValidadorTest, DecliningTheOptionsDialogEndsTheRunSilently) {
  VisorFalso visor;
  EscribirFichero("obra.bc3", kConFaltas);
  Abrir();
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
  G().dialogo = [](ZafDialogWindow& d) {
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_CANCEL, &d), Q_BEGIN);
  };
  Bucle();
  EXPECT_EQ(G().dialogos, std::vector<std::wstring>{L"DIALOGO_OPCIONES_FIEBDC"});
  EXPECT_EQ(VisorFalso::Lanzamientos(), "");
}

// Every road into a run lets the views go before the run lets its database go: when the run asks
// for its options (its new working database made) the window shows no tree, no rows and no name of
// the file shown before, whether the run came from the menu, from the window's own entry or
// straight from the run it owns; the record checks alone, which keep no file to show, leave the
// views empty too.
TEST_F(VentanaValidadorTest, EveryRoadIntoARunLetsTheViewsGoFirst) {
  VisorFalso visor;
  const std::string obra = std::string(kCabecera) + kRegistroK +
                           "~C|R##||Obra|10|010116|0|\r\n~C|C1#||Uno|10|010116|0|\r\n"
                           "~C|U1|m2|Unidad uno|2|010116|0|\r\n~C|U2|m2|Unidad dos|3|010116|0|\r\n"
                           "~D|R##|C1#\\1\\1\\|\r\n~D|C1#|U1\\1\\2\\U2\\1\\2\\|\r\n";
  EscribirFichero("obra.bc3", obra);
  struct Camino {
    const char* nombre;
    void (*correr)(ValidarFiebdc&);
    bool confirma;  // the run asks for its options
  };
  const Camino caminos[] = {
      {"menu",
       [](ValidarFiebdc& v) {
         zafEventManager->Put(ZafEventStruct(10000, &v));
         Bucle();
       },
       true},
      {"window", [](ValidarFiebdc& v) { v.ValidarFichero("obra.bc3"); }, true},
      {"run", [](ValidarFiebdc& v) { v.Ejecucion().ValidarFichero("obra.bc3"); }, true},
      {"checks", [](ValidarFiebdc& v) { v.ComprobarRegistros("obra.bc3", true); }, false},
  };
  for (const Camino& camino : caminos) {
    SCOPED_TRACE(camino.nombre);
    G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
    ValidarFiebdc* ventana = Abrir();
    Bucle();
    // C1 picked: its two item rows.
    auto* raiz = dynamic_cast<ZafWindow*>(ventana->Arbol()->Get(0));
    ASSERT_NE(raiz, nullptr);
    auto* c1 = dynamic_cast<ZafTreeItem*>(raiz->Get(0));
    ASSERT_NE(c1, nullptr);
    c1->SetSelected(true);
    ventana->MostrarImportes();
    ASSERT_EQ(ventana->Tabla()->LastRecord(), 1);
    std::vector<std::string> vistos;
    auto visto = [&vistos](const ValidarFiebdc& v) {
      const ZafWindowObject* fichero = v.GetObject(L"FICHERO");
      vistos.push_back(std::to_string(v.Arbol()->Count()) + " nodes, last row " +
                       std::to_string(v.Tabla()->LastRecord()) + ", name '" +
                       ConvertirALocal(fichero ? fichero->Text() : nullptr) + "'");
    };
    ventana->PonerConfirmarOpciones([&visto](const ValidarFiebdc& v, OpcionesValidacion&) {
      visto(v);
      return true;
    });
    camino.correr(*ventana);
    if (!camino.confirma) visto(*ventana);
    EXPECT_EQ(vistos, std::vector<std::string>{"0 nodes, last row -1, name ''"});
    zafWindowManager->Subtract(ventana);
    delete ventana;
  }
}

}  // namespace
