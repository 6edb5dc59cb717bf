// The program's message box: own buttons and their captions, default buttons, answers, the
// option check box, the layout on a display, and the calculator's error window.
#include "validator/controls/mensaje_derivado.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "calculator/calculadora.h"
#include "calculator/expresion.h"
#include "core/globales.h"
#include "core/literales.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/file_chooser.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_storage.h"
#include "platform/toolkit/storage/zaf_storage.h"
#include "platform/toolkit/window_manager.h"
#include "tests/support/directorio_temporal.h"
#include "tests/support/display_medido.h"

namespace {

// What a test does with the box once its modal run has started.
std::function<void(MensajeDerivado&)> alEmpezar;

void Gancho(ZafDialogWindow& dialogo) {
  if (alEmpezar) alEmpezar(static_cast<MensajeDerivado&>(dialogo));
}

class MensajeDerivadoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZafI18nSet("es", "ES");
    CargarLiterales();
    anterior_ = zafDefaultPersistence;
    zafDefaultPersistence = &persistencia_;
    zafModalHook = &Gancho;
    zafEventManager->Clear();
  }
  void TearDown() override {
    alEmpezar = nullptr;
    zafModalHook = nullptr;
    zafDefaultPersistence = anterior_;
    zafEventManager->Clear();
    ZafI18nSet("es", "ES");
    CargarLiterales();
  }

  // The texts and values of the box's button row.
  static std::vector<std::pair<std::wstring, int>> Fila(const MensajeDerivado& caja) {
    std::vector<std::pair<std::wstring, int>> fila;
    for (int i = 0; i < caja.RowButtonCount(); ++i)
      fila.emplace_back(caja.RowButton(i)->Text(), caja.RowButton(i)->Value());
    return fila;
  }

  ZafStorage storage_{L"" KALVIO_BINARY_DIR "/ravuzaz.znc", ZAF_FILE_READ};
  ZafStorageResourceFile fichero_{storage_};
  ZafObjectPersistence persistencia_{fichero_};
  ZafObjectPersistence* anterior_ = nullptr;
};

TEST_F(MensajeDerivadoTest, OwnButtonsJoinTheRowWithTheirCaptionsAndValues) {
  struct Caso {
    const char* idioma;
    std::uint32_t propios;
    std::vector<std::pair<std::wstring, int>> fila;
  } casos[] = {
      {"es", 0, {{L"Aceptar", ZAF_DIALOG_OK}}},
      {"es", 0x300, {{L"Aceptar", ZAF_DIALOG_OK}, {L"S\u00ED a todo", -2499}, {L"No a todo", -2498}}},
      {"en", 0x80000100, {{L"OK", ZAF_DIALOG_OK}, {L"Yes to all", -2499}, {L"Quit", -2476}}},
      {"pt", 0x80000000, {{L"OK", ZAF_DIALOG_OK}, {L"Sair", -2476}}},
  };
  for (const Caso& c : casos) {
    ZafI18nSet(c.idioma, "ES");
    MensajeDerivado caja(L"T", ZafIconKind::None, ZAF_MSG_OK, ZAF_MSG_OK, c.propios, L"Texto");
    std::vector<std::pair<std::wstring, int>> fila;
    alEmpezar = [&](MensajeDerivado& m) {
      fila = Fila(m);
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &m));
    };
    EXPECT_EQ(caja.Control(), ZAF_DIALOG_OK);
    EXPECT_EQ(fila, c.fila) << c.idioma << " " << c.propios;
  }
  // "Sí a &todo": the hot key is the marked letter.
  ZafI18nSet("es", "ES");
  MensajeDerivado caja(L"T", ZafIconKind::None, ZAF_MSG_OK, 0, 0x100, L"x");
  alEmpezar = [](MensajeDerivado& m) {
    EXPECT_EQ(m.RowButton(1)->HotKeyChar(), L't');
    EXPECT_EQ(m.RowButton(1)->HotKeyIndex(), 5);
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &m));
  };
  caja.Control();
}

TEST_F(MensajeDerivadoTest, DefaultButtonRules) {
  struct Caso {
    const wchar_t* id;
    int defecto;
    std::uint32_t propios;
    int valorDefecto;
  } casos[] = {
      {L"BANCO", ZAF_MSG_OK, 0x300000, -2487},  // button 13 in a "BANCO" box
      {L"OBRA", ZAF_MSG_OK, 0x300000, -2486},   // button 14 in an "OBRA" box
      {L"OTRA", ZAF_MSG_OK, 0x300000, ZAF_DIALOG_OK},
      {L"OTRA", 0x400, 0x600, -2497},  // the default flag names own button 3
  };
  for (const Caso& c : casos) {
    MensajeDerivado caja(L"T", ZafIconKind::None, ZAF_MSG_OK, c.defecto, c.propios, L"x");
    caja.SetStringID(c.id);
    std::vector<int> defectos;
    alEmpezar = [&](MensajeDerivado& m) {
      for (int i = 0; i < m.RowButtonCount(); ++i)
        if (m.RowButton(i)->IsDefault()) defectos.push_back(m.RowButton(i)->Value());
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &m));
    };
    caja.Control();
    EXPECT_EQ(defectos, std::vector<int>{c.valorDefecto}) << c.id;
  }
}

// A window that keeps the codes it is sent.
class Propietario : public ZafWindow {
 public:
  Propietario() : ZafWindow(0, 0, 10, 5) {}
  ZafEventType Event(const ZafEventStruct& event) override {
    recibidos.push_back(event.type);
    return ZafWindow::Event(event);
  }
  std::vector<int> recibidos;
};

TEST_F(MensajeDerivadoTest, AnswersOfOwnButtonsCancelAndTheOption) {
  Propietario propietario;
  zafWindowManager->Add(&propietario);
  propietario.recibidos.clear();
  {
    // Buttons 9 and 10 reach the owner and the box stays open; button 1 answers itself.
    MensajeDerivado caja(L"T", ZafIconKind::None, ZAF_MSG_OK, 0, 0x30100, L"x");
    EXPECT_EQ(caja.Owner(), &propietario);
    alEmpezar = [](MensajeDerivado& m) {
      m.RowButton(2)->Press();  // button 9
      m.RowButton(3)->Press();  // button 10
      m.RowButton(1)->Press();  // button 1
    };
    EXPECT_EQ(caja.Control(), -2499);
    EXPECT_EQ(propietario.recibidos, (std::vector<int>{-2491, -2490}));
  }
  {
    // Escape answers cancel; the ticked option stays readable after the run.
    MensajeDerivado caja(L"T", ZafIconKind::None, ZAF_MSG_OK, 0, 0, L"x");
    caja.PonerOpcion(true);
    alEmpezar = [](MensajeDerivado& m) {
      ASSERT_NE(m.Opcion(), nullptr);
      EXPECT_STREQ(m.Opcion()->Text(), L"No mostrar errores.");
      EXPECT_EQ(m.Opcion()->ButtonKind(), ZAF_CHECK_BOX);
      m.Opcion()->Press();
      ZafEventStruct tecla(E_KEY, &m);
      tecla.inputType = E_KEY;
      tecla.key.value = ZAF_KEY_ESCAPE;
      zafEventManager->Put(tecla);
    };
    EXPECT_EQ(caja.Control(), ZAF_DIALOG_CANCEL);
    EXPECT_TRUE(caja.OpcionMarcada());
  }
  {
    // A box run twice keeps one set of own buttons.
    MensajeDerivado caja(L"T", ZafIconKind::None, ZAF_MSG_OK, 0, 0x100, L"x");
    alEmpezar = [](MensajeDerivado& m) { m.FirstButton()->Press(); };
    caja.Control();
    caja.Control();
    EXPECT_EQ(caja.RowButtonCount(), 2);
  }
  MensajeDerivado sinOpcion(L"T", ZafIconKind::None, ZAF_MSG_OK, 0, 0, L"x");
  EXPECT_FALSE(sinOpcion.OpcionMarcada());
  zafWindowManager->Subtract(&propietario);
}

TEST_F(MensajeDerivadoTest, MessageArgumentsAreShownAsTheyAre) {
  const std::wstring largo(3000, L'a');
  const std::wstring conPorcentaje = L"100% de %s y %n";
  MensajeDerivado caja(L"T", ZafIconKind::None, ZAF_MSG_OK, 0, 0, L"%ls|%ls|%d", conPorcentaje.c_str(),
                       largo.c_str(), 7);
  EXPECT_EQ(std::wstring(caja.Message()), conPorcentaje + L"|" + largo + L"|7");
}

// The box's pixel layout is worked out on cells of 8 x 23 pixels.
class DisplayRegistro : public DisplayMedido {
 public:
  DisplayRegistro() : DisplayMedido(23) {}
};

TEST_F(MensajeDerivadoTest, OptionLayoutOnTheDisplaysMeasures) {
  DisplayRegistro display;
  zafDisplay = &display;
  MensajeDerivado caja(L"T", ZafIconKind::Error, ZAF_MSG_OK, 0, 0x100, L"%ls", L"uno\r\ndos dos\r\ntres");
  caja.PonerOpcion(true);
  std::vector<ZafRegionStruct> regiones;
  alEmpezar = [&](MensajeDerivado& m) {
    for (ZafWindowObject* o :
         {static_cast<ZafWindowObject*>(&m), static_cast<ZafWindowObject*>(m.MessageObject()),
          static_cast<ZafWindowObject*>(m.Opcion()), static_cast<ZafWindowObject*>(m.RowButton(0)),
          static_cast<ZafWindowObject*>(m.RowButton(1))})
      regiones.push_back(o->Region());
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &m));
  };
  caja.Control();
  zafDisplay = nullptr;
  ASSERT_EQ(regiones.size(), 5u);
  // Text: widest line 7 characters = 49 + 10; three lines of 14 + 10. Buttons: "Sí a todo" is
  // 9 characters = 63 + 16, less than the least width of 10 cells; two of them. Icon part 32 + 16.
  const int T = 59, H = 52, B = 80, I = 48, cw = 8, ch = 23;
  const int W = std::max(T + 4 * cw + I, (B + cw) * 2 + 3 * cw);
  auto igual = [](const ZafRegionStruct& r, int l, int t, int rr, int b) {
    return r.left == l && r.top == t && r.right == rr && r.bottom == b &&
           r.coordinateType == ZafCoordinate::Pixel;
  };
  EXPECT_TRUE(igual(regiones[0], 0, 0, W - 1 + cw, H + 4 * ch - 1 + ch));
  EXPECT_TRUE(igual(regiones[1], I + 2 * cw, ch, I + 2 * cw + T - 1, ch + H - 1));
  EXPECT_TRUE(igual(regiones[2], I + 2 * cw, ch + H - 1 + 6, I + 2 * cw + T - 1, ch + H - 1 + 12));
  const int x0 = (W + cw - (B + cw) * 2) / 2;
  const int y = std::max(H, 32) + 2 * ch;
  const int fondo = y + ch - 3 - 1;
  EXPECT_TRUE(igual(regiones[3], x0, fondo - ch + 1, x0 + B - 1, fondo));
  EXPECT_TRUE(igual(regiones[4], x0 + B + cw, fondo - ch + 1, x0 + 2 * B + cw - 1, fondo));
}

// A box laid out for a text wider and taller than the screen keeps inside the screen with all it
// holds: the line of 200 characters and then the rest wrap as wide as the screen lets them, the
// lines that still do not fit are left out (the last shown ends in "..."), and the option and the
// button stay below the text, inside the box.
TEST_F(MensajeDerivadoTest, TheLayoutKeepsToTheScreen) {
  struct Pantalla : DisplayRegistro {
    ZafTextSize ScreenSize() const override { return {400, 300}; }
  } display;
  zafDisplay = &display;
  std::wstring texto(200, L'a');
  for (int i = 0; i < 30; ++i) texto += L"\nlinea";
  MensajeDerivado caja(L"T", ZafIconKind::None, ZAF_MSG_OK, 0, 0, L"%ls", texto.c_str());
  caja.PonerOpcion(true);
  std::vector<ZafRegionStruct> regiones;
  alEmpezar = [&](MensajeDerivado& m) {
    for (ZafWindowObject* o :
         {static_cast<ZafWindowObject*>(&m), static_cast<ZafWindowObject*>(m.MessageObject()),
          static_cast<ZafWindowObject*>(m.Opcion()), static_cast<ZafWindowObject*>(m.RowButton(0))})
      regiones.push_back(o->Region());
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &m));
  };
  caja.Control();
  zafDisplay = nullptr;
  ASSERT_EQ(regiones.size(), 4u);
  const ZafRegionStruct& box = regiones[0];
  EXPECT_EQ(box.left, 0);
  EXPECT_LE(box.right, 399);
  EXPECT_LE(box.bottom, 299);
  for (std::size_t i = 1; i < regiones.size(); ++i) {
    EXPECT_LE(regiones[i].right, box.right - 8) << i;
    EXPECT_LE(regiones[i].bottom, box.bottom - 23) << i;
  }
  EXPECT_GT(regiones[3].top, regiones[2].bottom);
  EXPECT_GT(regiones[2].top, regiones[1].bottom - 8);
  // Lines of 7 pixels a character as wide as the text's room on this screen; the first 200
  // characters whole, over five lines.
  const std::vector<std::wstring>& lineas = caja.ShownLines();
  ASSERT_GE(lineas.size(), 6u);
  std::wstring principio;
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_LE(7 * static_cast<int>(lineas[i].size()), regiones[1].Width() - 10) << i;
    principio += lineas[i];
  }
  EXPECT_EQ(principio, std::wstring(200, L'a'));
  EXPECT_EQ(lineas.back().back(), L'\u2026');
  EXPECT_EQ(std::wstring(caja.MessageObject()->Text()).find(L'\r'), std::wstring::npos);
  EXPECT_TRUE(caja.Centered());
}

class CalculadoraErrorTest : public MensajeDerivadoTest {
 protected:
  void TearDown() override {
    PonerModoAplicacion(0);
    Calculadora::PonerMostrarErrores(true);
    PonerVentanaErrorExpresion(nullptr);
    MensajeDerivadoTest::TearDown();
  }
  DirectorioTemporal directorio_;
};

TEST_F(CalculadoraErrorTest, AnExpressionErrorShowsOneBoxUntilTheOptionIsTicked) {
  InstalarVentanaErrorExpresion();
  PonerModoAplicacion(1);
  Calculadora::PonerMostrarErrores(true);
  std::vector<std::wstring> mostrados;
  alEmpezar = [&](MensajeDerivado& m) {
    mostrados.push_back(m.Text());
    mostrados.push_back(m.Message());
    mostrados.push_back(m.Opcion() ? m.Opcion()->Text() : L"");
    m.Opcion()->Press();
    m.FirstButton()->Press();
  };
  Calculadora calculadora;
  calculadora.Evaluar(L"(10%s+2");
  ASSERT_EQ(mostrados.size(), 3u);
  EXPECT_EQ(mostrados[0], L"Error");
  EXPECT_NE(mostrados[1].find(L"(10%s+2"), std::wstring::npos) << mostrados[1];
  EXPECT_EQ(mostrados[2], L"No mostrar errores.");
  EXPECT_FALSE(Calculadora::MostrarErrores());
  calculadora.Evaluar(L"(3+4");
  EXPECT_EQ(mostrados.size(), 3u);
  EXPECT_TRUE(std::filesystem::exists("expresion.err"));
}

}  // namespace
