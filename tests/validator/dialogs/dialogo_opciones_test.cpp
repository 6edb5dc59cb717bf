// The options dialog's lists on the headless toolkit: what the file's header selects, the choices
// the user must make before accepting, the character set that only the version 1995 lets choose,
// and the two ways to cancel.
#include "validator/dialogs/dialogo_opciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/decimales_fiebdc.h"
#include "core/literales.h"
#include "core/traduccion_ventanas.h"
#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/controls.h"
#include "tests/validator/ventana_prueba.h"

namespace {

class DialogoOpcionesTest : public VentanaPrueba {
 protected:
  static ZafComboBox& Lista(const DialogoOpciones& d, const wchar_t* nombre) {
    auto* lista = dynamic_cast<ZafComboBox*>(d.GetObject(nombre));
    EXPECT_NE(lista, nullptr) << std::string(nombre, nombre + std::wcslen(nombre));
    return *lista;
  }
  static std::wstring Elegido(const DialogoOpciones& d, const wchar_t* nombre) {
    const ZafButton* elegido = Lista(d, nombre).Current();
    return elegido ? elegido->StringID() : L"";
  }
};

// The header's information type, version and character set select the lists' items; a list the
// header leaves empty (type or year 0) can take the focus, so the user chooses.
TEST_F(DialogoOpcionesTest, TheHeaderSelectsTheItemsOfTheLists) {
  struct Caso {
    int32_t tipo;
    int32_t version;
    const char* juego;
    const wchar_t* informacion;
    bool informacionAbierta;
    const wchar_t* versionElegida;
    bool versionAbierta;
    const wchar_t* juegoElegido;
  };
  const Caso casos[] = {
      {10000, 2016, "ANSI", L"PRESUPUESTO", false, L"2016", false, L"WINDOWS"},
      {2, 2020, "850", L"PRESUPUESTO", false, L"2020", false, L"DOS"},
      {0, 0, "437", L"", true, L"", true, L"DOS"},
      {3, 2021, "", L"CERTIFICACION", false, L"2021", false, L"DOS"},
      {10010, 1998, "ansi", L"CERTIFICACION", false, L"1998", false, L"DOS"},
      {1, 2016, "ANSI", L"BANCO", false, L"2016", false, L"WINDOWS"},
      {4, 2016, "ANSI", L"BANCO", false, L"2016", false, L"WINDOWS"},
      {10001, 2016, "ANSI", L"BANCO", false, L"2016", false, L"WINDOWS"},
      // An unknown type and a year without an item select nothing and leave the lists closed.
      {7, 2019, "ANSI", L"", false, L"", false, L"WINDOWS"},
  };
  DecimalesFiebdc decimales(true);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.tipo) + " " + std::to_string(c.version) + " " + c.juego);
    DialogoOpciones d(c.tipo, PtString("EMPRESA"), PtString("PROGRAMA"), c.version, PtString(c.juego),
                      &decimales, false);
    EXPECT_EQ(Elegido(d, L"INFORMACION"), c.informacion);
    EXPECT_EQ(!Lista(d, L"INFORMACION").Noncurrent(), c.informacionAbierta);
    EXPECT_EQ(Elegido(d, L"VERSION"), c.versionElegida);
    EXPECT_EQ(!Lista(d, L"VERSION").Noncurrent(), c.versionAbierta);
    EXPECT_EQ(Elegido(d, L"JUEGO"), c.juegoElegido);
    EXPECT_EQ(d.Version(), *c.versionElegida ? std::stoi(c.versionElegida) : 0);
    const int informacion = std::wstring(c.informacion) == L"BANCO"           ? 10001
                            : std::wstring(c.informacion) == L"PRESUPUESTO"   ? 10000
                            : std::wstring(c.informacion) == L"CERTIFICACION" ? 10010
                                                                              : 0;
    EXPECT_EQ(d.Informacion(), informacion);
    // The currency: one item, chosen, and the same code shown.
    ZafComboBox& moneda = Lista(d, L"MONEDA");
    ASSERT_EQ(moneda.ItemCount(), 1);
    EXPECT_EQ(moneda.Current(), moneda.Item(0));
    EXPECT_EQ(std::wstring(moneda.Text()), std::wstring(moneda.Item(0)->Text()));
    EXPECT_FALSE(std::wstring(moneda.Text()).empty());
  }
}

// Accepting without a version and an information type gives the notice and the dialog stays;
// choosing 1995 lets the character set be chosen, another version not; with both chosen the
// dialog is accepted.
TEST_F(DialogoOpcionesTest, AcceptingNeedsAVersionAndAnInformationType) {
  DecimalesFiebdc decimales(true);
  DialogoOpciones d(0, PtString(""), PtString(""), 0, PtString("850"), &decimales, false);
  EXPECT_TRUE(d.GetObject(L"JUEGO")->Disabled());
  std::vector<bool> juegoAbierto;
  int avisos = 0;
  G().dialogo = [&](ZafDialogWindow& dialogo) {
    if (&dialogo == &d) {
      zafEventManager->Put(ZafEventStruct(10000, d.GetObject(L"ACEPTAR")));
      return;
    }
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &dialogo), Q_BEGIN);
    ZafComboBox& versiones = Lista(d, L"VERSION");
    if (++avisos == 1) {
      // A direct accept is checked as well.
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d));
    } else if (avisos == 2) {
      versiones.Choose(versiones.ItemNamed(L"1995"));
      zafEventManager->Put(ZafEventStruct(10000, &d));
    } else {
      juegoAbierto.push_back(!d.GetObject(L"JUEGO")->Disabled());
      versiones.Choose(versiones.ItemNamed(L"2016"));
      Lista(d, L"INFORMACION").Choose(Lista(d, L"INFORMACION").ItemNamed(L"PRESUPUESTO"));
      zafEventManager->Put(ZafEventStruct(10000, &d));
    }
  };
  EXPECT_EQ(d.Control(), ZAF_DIALOG_OK);
  const std::wstring aviso = L"Debe seleccionar un tipo de informacion y una version de FIEBDC.";
  EXPECT_EQ(G().dialogos, (std::vector<std::wstring>{L"DIALOGO_OPCIONES_FIEBDC", aviso, aviso, aviso}));
  EXPECT_EQ(juegoAbierto, std::vector<bool>{true});
  EXPECT_TRUE(d.GetObject(L"JUEGO")->Disabled());
  EXPECT_EQ(d.Version(), 2016);
  EXPECT_EQ(d.Informacion(), 10000);
  ZafEventStruct sobra;
  EXPECT_NE(zafEventManager->Get(sobra, Q_NO_BLOCK), 0);
}

// Escape and the cancel event end the dialog cancelled.
TEST_F(DialogoOpcionesTest, EscapeAndTheCancelEventCancel) {
  DecimalesFiebdc decimales(true);
  for (const ZafEventStruct& evento : {ZafEventStruct::Key(ZAF_KEY_ESCAPE), ZafEventStruct(10001)}) {
    DialogoOpciones d(10000, PtString(""), PtString(""), 2016, PtString("ANSI"), &decimales, false);
    G().dialogo = [&](ZafDialogWindow&) {
      ZafEventStruct e = evento;
      e.windowObject = &d;
      zafEventManager->Put(e);
    };
    EXPECT_EQ(d.Control(), ZAF_DIALOG_CANCEL);
  }
  EXPECT_EQ(G().dialogos.size(), 2U);
}

// The window tables hold the dialog's texts in the other languages.
TEST_F(DialogoOpcionesTest, ItsTextsHaveRowsInTheWindowTables) {
  DecimalesFiebdc decimales(true);
  DialogoOpciones d(10000, PtString(""), PtString(""), 2016, PtString("ANSI"), &decimales, false);
  CargarLiterales("en", "GB");
  TraducirVentana(&d);
  EXPECT_STREQ(d.Text(), L"BC3 information");
  EXPECT_STREQ(d.GetObject(L"ETIQUETA_MONEDA")->Text(), L"Currency");
  EXPECT_STREQ(d.GetObject(L"CANCELAR")->Text(), L"Cancel");
  CargarLiterales("pt", "PT");
  TraducirVentana(&d);
  EXPECT_STREQ(d.GetObject(L"ETIQUETA_COSTES_INDIRECTOS")->Text(), L"Custos indiretos");
  CargarLiterales("es", "ES");
}

}  // namespace
