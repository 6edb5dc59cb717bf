// Window translation over the generated window tables, and key bindings by language.
#include "core/traduccion_ventanas.h"

#include "core/literales.h"
#include "platform/toolkit/codeset.h"
#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window.h"

namespace {

// Identifier of the record that ends an event map; TraducirTeclas stops before it, so this record
// keeps its value.
constexpr std::int32_t kFinRegistros = 9999;
// Kind of a key record; only records of this kind get a key from a binding table.
constexpr std::int32_t kTipoTecla = 10;

std::string Estrecho(const wchar_t* texto) { return zafCodeSet.ToNarrow(texto); }

// True for Spanish with any country but MX, the same case that IndiceEnUso sends to
// VentanasEspanol.
bool EspanolDeEspana() { return IdiomaLiterales() == "es" && PaisLiterales() != "MX"; }

// Any language not named here falls back to the Spanish index. TraducirVentana reads this index at
// the position it found in VentanasEspanol, so every index must list the windows in the same
// order.
const IndiceVentana* IndiceEnUso() {
  const std::string idioma = IdiomaLiterales();
  if (idioma == "pt") return VentanasPortugues;
  if (idioma == "en") return VentanasIngles;
  if (idioma == "es" && PaisLiterales() == "MX") return VentanasMexicano;
  return VentanasEspanol;
}

// Text, tip, and for buttons and prompts (menu items are buttons) the hot key of a row.
void Aplicar(ZafWindowObject* objeto, const FilaVentana& fila) {
  objeto->SetText(fila.texto);
  objeto->SetQuickTip(fila.ayuda);
  // Only buttons and prompts take the row's key and position; for any other object they are
  // ignored.
  if (dynamic_cast<ZafButton*>(objeto) || dynamic_cast<ZafPrompt*>(objeto))
    objeto->SetHotKey(fila.tecla, fila.posicion);
}

// The colour lists of a table (class "ComboColor"): their texts are the keys of their own
// translation. The text shown is set as the colour list sets it: an empty one is left, any other
// makes the item of that text current.
void TraducirListasColor(ZafWindow& ventana) {
  // Searches recursively through sub-windows; a colour list's own children are not searched
  // further.
  for (int i = 0; i < ventana.ChildCount(); ++i) {
    auto* subventana = dynamic_cast<ZafWindow*>(ventana.Child(i));
    if (!subventana) continue;
    auto* lista = dynamic_cast<ZafComboBox*>(subventana);
    // A combo box of another class is walked like any other window, since it may hold colour
    // lists.
    if (!lista || std::string(lista->ClassName()) != "ComboColor") {
      TraducirListasColor(*subventana);
      continue;
    }
    for (int k = 0; k < lista->ItemCount(); ++k) {
      ZafWindowObject* elemento = lista->Item(k);
      // Each item's text is narrowed and looked up as a key, and the wide text found replaces it.
      elemento->SetText(BuscarLiteralAncho(Estrecho(elemento->Text())).c_str());
    }
    // An empty shown text stays empty, so no item is made current.
    if (!*lista->Text()) continue;
    lista->SetText(BuscarLiteralAncho(Estrecho(lista->Text())).c_str());
    // The new text is set first and S_NON_CURRENT is sent after it, the order in which the list
    // takes the item of that text; Redisplay then shows it.
    lista->Event(ZafEventStruct(S_NON_CURRENT, lista));
    lista->Redisplay();
  }
}

// Finds the object by pointer among the window's objects, for the index of a notebook tab.
int Posicion(const ZafWindow& ventana, const ZafWindowObject* objeto) {
  for (int i = 0; i < ventana.Count(); ++i)
    if (ventana.Get(i) == objeto) return i;
  return -1;
}

}  // namespace

// The table ends at a row whose object name is null. A null table gives -1, like a name that is
// not found.
int BuscarFilaObjeto(const FilaVentana* filas, const std::string& objeto) {
  if (!filas) return -1;
  for (int i = 0; filas[i].objeto; ++i)
    if (objeto == filas[i].objeto) return i;
  return -1;
}

// The window is found by its string identifier in the Spanish index, and its rows are taken from
// the same position of the running language's index.
void TraducirVentana(ZafWindow* ventana, bool forzar) {
  if (!ventana) return;
  if (EspanolDeEspana() && !forzar && !ventana->InWindowManager()) return;
  const std::string nombre = Estrecho(ventana->StringID());
  int posicion = -1;
  // The Spanish index ends at an entry with a null window name; the first matching name is used.
  for (int i = 0; VentanasEspanol[i].ventana; ++i) {
    if (nombre == VentanasEspanol[i].ventana) {
      posicion = i;
      break;
    }
  }
  // A window name missing from the index leaves the window untouched.
  if (posicion < 0) return;
  // This may be null; BuscarFilaObjeto then answers -1 for every object, so nothing changes.
  const FilaVentana* filas = IndiceEnUso()[posicion].filas;
  // A row named like the window itself gives the window's title.
  if (const int propia = BuscarFilaObjeto(filas, nombre); propia >= 0) ventana->SetText(filas[propia].texto);
  TraducirObjetos(ventana, filas);
}

// Every sub-window is walked, whether or not it has a row of its own: its objects may have rows.
void TraducirObjetos(ZafWindow* ventana, const FilaVentana* filas) {
  // Support objects are walked first, and only those that are windows with objects are entered.
  for (int i = 0; i < ventana->SupportCount(); ++i) {
    auto* soporte = dynamic_cast<ZafWindow*>(ventana->SupportGet(i));
    if (soporte && soporte->Count() > 0) TraducirObjetos(soporte, filas);
  }
  for (int i = 0; i < ventana->Count(); ++i) {
    ZafWindowObject* objeto = ventana->Get(i);
    if (const int k = BuscarFilaObjeto(filas, Estrecho(objeto->StringID())); k >= 0) {
      const FilaVentana& fila = filas[k];
      Aplicar(objeto, fila);
      // The object is a notebook page: its tab takes the same text and hot key, at the page's
      // position among the notebook's objects.
      if (auto* cuaderno = dynamic_cast<ZafNotebook*>(objeto->Parent())) {
        const int pagina = Posicion(*cuaderno, objeto);
        cuaderno->SetTabText(pagina, fila.texto);
        cuaderno->SetTabHotKey(pagina, fila.tecla, fila.posicion);
      }
      // A table that has a row also gets its colour lists translated, each by its own texts.
      if (auto* tabla = dynamic_cast<ZafTable*>(objeto)) TraducirListasColor(*tabla);
    }
    if (auto* subventana = dynamic_cast<ZafWindow*>(objeto); subventana && subventana->Count() > 0) {
      TraducirObjetos(subventana, filas);
    }
    // A pull-down item's menu is reached through the item and translated with the same rows.
    if (auto* item = dynamic_cast<ZafPullDownItem*>(objeto); item && item->Menu())
      TraducirMenu(item->Menu(), filas);
  }
}

void TraducirMenu(ZafPopUpMenu* menu, const FilaVentana* filas) {
  // A null menu does nothing; entries that are not pop-up items are skipped, and submenus are
  // walked with the same rows.
  for (int i = 0; menu && i < menu->Count(); ++i) {
    auto* item = dynamic_cast<ZafPopUpItem*>(menu->Get(i));
    if (!item) continue;
    if (const int k = BuscarFilaObjeto(filas, Estrecho(item->StringID())); k >= 0) Aplicar(item, filas[k]);
    if (item->Menu()) TraducirMenu(item->Menu(), filas);
  }
}

// The table ends at identifier 0, so identifier 0 is never found. English takes the English
// column, and every other language takes the common one.
std::uint16_t TeclaIdioma(const FilaTecla* tabla, std::int32_t identificador) {
  if (!tabla) return 0;
  const bool ingles = IdiomaLiterales() == "en";
  for (const FilaTecla* f = tabla; f->identificador != 0; ++f)
    if (f->identificador == identificador) return ingles ? f->teclaIngles : f->tecla;
  return 0;
}

// The records must end with identifier 9999. Records of other kinds keep their value, and a key
// record whose identifier is missing from the table gets 0.
void TraducirTeclas(RegistroEvento* registros, const FilaTecla* tabla) {
  if (!registros) return;
  for (RegistroEvento* r = registros; r->identificador != kFinRegistros; ++r)
    if (r->tipo == kTipoTecla) r->valor = TeclaIdioma(tabla, r->identificador);
}
