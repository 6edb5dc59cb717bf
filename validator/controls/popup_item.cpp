// The program's menu items: owner drawing, check items and the linked button.
#include "validator/controls/popup_item.h"

#include <algorithm>

#include "core/literales.h"
#include "core/tablas_ventanas.h"
#include "platform/toolkit/draw.h"
#include "validator/controls/boton_plano.h"

namespace {

// Sides in pixels of an item's picture in the menu and on a linked button, and the style a linked
// button takes when it gets a picture.
constexpr int kLadoImagenPopup = 12;
constexpr int kLadoImagenBoton = 32;
constexpr int kEstiloBoton = 4;

// The label in the menu's form: every "&" doubled and one "&" before the hot key.
std::wstring FormaMenu(const std::wstring& etiqueta, int teclaRapida) {
  // A hot-key index below zero or past the end adds no marker. Example: "A&B" with hot key 2 gives
  // "A&&&B": the doubled "&" shows a literal ampersand and the single one marks B.
  std::wstring salida;
  for (std::size_t i = 0; i < etiqueta.size(); ++i) {
    if (static_cast<int>(i) == teclaRapida) salida += L'&';
    if (etiqueta[i] == L'&') salida += L'&';
    salida += etiqueta[i];
  }
  return salida;
}

// A line the way the platform's pen draws it: up to its end point, which stays unpainted. The
// lines here are horizontal or vertical.
void LineaHasta(ZafDrawContext& c, int x1, int y1, int x2, int y2, ZafColorRef color) {
  // The end point is pulled one pixel back toward the start, so a line from (0,5) to (10,5) paints
  // x 0 to 9; a line whose two ends are the same point paints nothing.
  const int fx = x2 > x1 ? x2 - 1 : x2 < x1 ? x2 + 1 : x2;
  const int fy = y2 > y1 ? y2 - 1 : y2 < y1 ? y2 + 1 : y2;
  if (x1 == x2 && y1 == y2) return;
  c.LineRGB(x1, y1, fx, fy, color);
}

// The text the linked button shows: without "..." and " %s", and nothing from the first tab on.
std::wstring TextoBoton(const ZafIChar* texto) {
  // Example: "Abrir...\tCtrl+A" becomes "Abrir" and "Buscar %s" becomes "Buscar"; each pattern is
  // removed until no occurrence is left.
  std::wstring t = texto ? texto : L"";
  t = t.substr(0, t.find(L'\t'));
  for (const std::wstring quitar : {L"...", L" %s"})
    for (std::size_t i; (i = t.find(quitar)) != std::wstring::npos;) t.erase(i, quitar.size());
  return t;
}

}  // namespace

// The item's text doubles as its help text.
PopUpItem::PopUpItem(const ZafIChar* texto) : ZafPopUpItem(texto), ayuda_(texto ? texto : L"") {}

PopUpItem::PopUpItem(const ZafIChar* texto, long imagen, long mascara, ZafColorRef color)
    : ZafPopUpItem(texto), colorImagen_(color), ayuda_(texto ? texto : L"") {
  imagen_ = std::make_unique<ImagenEfectos>();
  // A mask of -1 takes the picture's identifier plus 500: picture 20 uses mask 520.
  imagen_->PonerImagen(imagen, mascara == -1 ? imagen + kDistanciaMascara : mascara, color, kLadoImagenPopup,
                       kLadoImagenPopup);
}

PopUpItem::PopUpItem(const std::string& clave, const ZafIChar* acelerador, ZafEventType valor, long imagen,
                     long mascara, ZafColorRef color)
    : ZafPopUpItem(L"", valor), colorImagen_(color), clave_(clave) {
  // The text comes from the interface-table entry of the key. The accelerator is appended after a
  // tab so that Dibujar can split it off and right-align it.
  AplicarObjetoInterfaz();
  if (acelerador && *acelerador) ZafPopUpItem::SetText((std::wstring(Text()) + L"\t" + acelerador).c_str());
  // A picture of 0 leaves the item without an ImagenEfectos.
  if (imagen != 0) {
    imagen_ = std::make_unique<ImagenEfectos>();
    imagen_->PonerImagen(imagen, mascara == -1 ? imagen + kDistanciaMascara : mascara, color,
                         kLadoImagenPopup, kLadoImagenPopup);
  }
}

PopUpItem::PopUpItem(const ObjetoInterfaz& entrada, ZafEventType valor, long imagen)
    : ZafPopUpItem(entrada.texto ? entrada.texto : L"", valor),
      colorImagen_(ZafSysColor(ZafSystemColor::Menu)),
      clave_(entrada.clave ? entrada.clave : ""),
      ayuda_(entrada.ayuda ? entrada.ayuda : L"") {
  // A key of 0 leaves the hot key unset.
  if (entrada.tecla) SetHotKey(entrada.tecla, entrada.posicion);
  // colorImagen_ is already set to the menu colour by the initialiser list, so PonerImagen draws
  // the picture on that colour.
  if (imagen != 0) PonerImagen(imagen);
}

PopUpItem::~PopUpItem() = default;

void PopUpItem::AplicarObjetoInterfaz() {
  // Without a key the item keeps its current text and help.
  if (clave_.empty()) return;
  const ObjetoInterfaz entrada = BuscarObjetoInterfaz(clave_);
  // The base SetText is called, so a linked button's text is not changed here.
  ZafPopUpItem::SetText(entrada.texto ? entrada.texto : L"");
  if (entrada.tecla) SetHotKey(entrada.tecla, entrada.posicion);
  ayuda_ = entrada.ayuda ? entrada.ayuda : L"";
}

void PopUpItem::Medir(ZafDrawContext& context, int& ancho, int& alto) {
  // A separator is half the menu height and 0 wide. A text item is at least the menu height tall,
  // and its width adds the picture column (m) and 14 pixels to the text's width: with m = 20 and a
  // text 60 wide, 94.
  const int m = context.MenuHeight();
  if (!*Text()) {
    // A separator.
    alto = m / 2;
    ancho = 0;
    return;
  }
  alto = std::max(m, context.TextHeight(Text()) + 1);
  ancho = context.TextWidth(Text()) + m + 14;
}

void PopUpItem::Dibujar(ZafDrawContext& c, const ZafMenuItemDrawStruct& r) {
  const int m = c.MenuHeight();
  const bool conTexto = *Text() != 0;
  // A grayed item's ink wins over a selected one's, yet a selected item still gets the highlight
  // background; a separator keeps the normal colours.
  ZafSystemColor tinta = ZafSystemColor::MenuText, fondo = ZafSystemColor::Window;
  if (conTexto) {
    if (r.grayed)
      tinta = ZafSystemColor::GrayText;
    else if (r.selected)
      tinta = ZafSystemColor::HighlightText;
    if (r.selected) fondo = ZafSystemColor::Highlight;
  }
  const ZafColorRef colorTexto = c.SystemColor(tinta), colorFondo = c.SystemColor(fondo);
  // The text area starts past the picture column, which these fills never paint.
  const int izquierdaTexto = r.left + m + 1;
  if (conTexto) {
    const std::wstring texto = Text();
    const std::size_t tab = texto.find(L'\t');
    const std::wstring etiqueta = texto.substr(0, tab);
    const std::wstring acelerador = tab == std::wstring::npos ? L"" : texto.substr(tab + 1);
    // The top is centred vertically: with top 0, bottom 19 and a text 14 high, y = (20 - 14) / 2 =
    // 3.
    const int y = r.top + (r.bottom - r.top + 1 - c.TextHeight(texto.c_str())) / 2;
    c.FillRectangleRGB(izquierdaTexto, r.top, r.right - 1, r.bottom - 1, colorFondo);
    // The right edge keeps the check-mark width plus 4 pixels free.
    if (!acelerador.empty())
      c.TextAt(r.right - c.MenuCheckWidth() - 4, y, acelerador.c_str(), colorTexto, ZafTextAlign::Right);
    c.TextInRectangle(r.left + m + 5, r.top, r.right - 1, r.bottom - 1,
                      FormaMenu(etiqueta, HotKeyIndex()).c_str(), colorTexto);
  } else {
    c.FillRectangleRGB(izquierdaTexto, r.top, r.right - 1, r.bottom - 1, colorFondo);
    // Two lines one pixel apart, gray above and highlight-text below, shifted one pixel to the
    // right, draw the separator.
    const int y = r.top + (r.bottom - r.top + 1) / 2;
    LineaHasta(c, r.left + m + 4, y - 1, r.right - 5, y - 1, c.SystemColor(ZafSystemColor::GrayText));
    LineaHasta(c, r.left + m + 5, y, r.right - 4, y, c.SystemColor(ZafSystemColor::HighlightText));
  }
  // Without a picture the column stays as it was.
  if (!imagen_) return;
  const ZafColorRef menu = c.SystemColor(ZafSystemColor::Menu);
  ZafColorRef claro = menu, oscuro = menu;
  // Grayed pictures are blended gray, selected ones are drawn plain inside a light-over-dark
  // frame, and the others are drawn in relief; outside selection the frame lines take the menu
  // colour.
  if (r.grayed) {
    imagen_->PonerParametros(ImagenEfectos::Transparente | ImagenEfectos::Gris | ImagenEfectos::Mezcla,
                             colorImagen_, 50, 50, 0);
  } else if (r.selected) {
    imagen_->PonerParametros(ImagenEfectos::Transparente, colorImagen_, 0, 0, 0);
    claro = c.SystemColor(ZafSystemColor::HighlightText);
    oscuro = c.SystemColor(ZafSystemColor::GrayText);
  } else {
    imagen_->PonerParametros(ImagenEfectos::Transparente | ImagenEfectos::Relieve, colorImagen_, 0, 0, -50);
  }
  if (MenuItemKind() != ZAF_ITEM_CHECK) {
    // s is the right edge of a square as wide as the item is high: with left 0, top 0 and bottom
    // 20, s = 19; light lines go on the left and top, dark ones on the right and bottom. Check
    // items get no frame.
    const int s = r.left + (r.bottom - r.top) - 1;
    LineaHasta(c, r.left, r.bottom - 1, r.left, r.top, claro);
    LineaHasta(c, r.left, r.top, s + 1, r.top, claro);
    LineaHasta(c, s, r.top + 1, s, r.bottom - 1, oscuro);
    LineaHasta(c, s, r.bottom - 1, r.left, r.bottom - 1, oscuro);
  }
  // The picture fits one pixel inside the frame on every side.
  const int lado = r.bottom - r.top - 2;
  imagen_->Dibujar(c, r.left + 1, r.top + 1, lado, lado);
}

void PopUpItem::ImagenMarcada() {
  colorImagen_ = ZafSysColor(ZafSystemColor::Menu);
  // A checked item shows picture 1001 on the menu colour, and an unchecked one drops its picture.
  PonerImagen(Selected() ? kImagenMarcada : 0);
}

void PopUpItem::Press() {
  // Only a usable check item toggles, and it does so before the base Press, which then sees the
  // new state.
  if (Usable() && MenuItemKind() == ZAF_ITEM_CHECK) SetSelected(!Selected());
  ZafPopUpItem::Press();
}

void PopUpItem::SetSelected(bool selected) {
  // The change is read before the base call, after which Selected() already equals `selected`; the
  // picture is redrawn only on a real change, but the button is set every time.
  const bool cambia = selected != Selected();
  ZafPopUpItem::SetSelected(selected);
  if (cambia && MenuItemKind() == ZAF_ITEM_CHECK) ImagenMarcada();
  if (boton_) boton_->SetSelected(selected);
}

void PopUpItem::SetMenuItemKind(int kind) {
  ZafPopUpItem::SetMenuItemKind(kind);
  // Turning into a check item sets the picture from the current state at once.
  if (kind == ZAF_ITEM_CHECK) ImagenMarcada();
}

void PopUpItem::PonerImagen(long imagen) {
  if (imagen != 0) {
    // The ImagenEfectos is created on first use. A linked button gets the same picture and mask at
    // 32 pixels; a picture of 0 drops only the item's picture and leaves the button's.
    if (!imagen_) imagen_ = std::make_unique<ImagenEfectos>();
    imagen_->PonerImagen(imagen, imagen + kDistanciaMascara, colorImagen_, kLadoImagenPopup,
                         kLadoImagenPopup);
    if (boton_) {
      boton_->PonerEstilo(kEstiloBoton);
      boton_->PonerImagen(imagen, imagen + kDistanciaMascara, kLadoImagenBoton, kLadoImagenBoton);
    }
  } else {
    imagen_.reset();
  }
  Redisplay();
}

void PopUpItem::EnlazarBoton(BotonPlano* boton) {
  boton_ = boton;
  // The button also becomes the item's user object, so a null one clears it. The button then
  // copies the item's stripped text, help, value, disabled and checked state and its picture.
  SetUserObject(boton);
  if (!boton_) return;
  boton_->SetText(TextoBoton(Text()).c_str());
  boton_->SetQuickTip(ayuda_.c_str());
  boton_->SetValue(Value());
  boton_->SetDisabled(Disabled());
  boton_->SetSelected(Selected());
  if (imagen_) {
    boton_->PonerEstilo(kEstiloBoton);
    boton_->PonerImagen(imagen_->ImagenId(), imagen_->ImagenId() + kDistanciaMascara, kLadoImagenBoton,
                        kLadoImagenBoton);
  }
}

void PopUpItem::SetText(const ZafIChar* text) {
  ZafPopUpItem::SetText(text);
  if (boton_) boton_->SetText(TextoBoton(text).c_str());
}

void PopUpItem::SetQuickTip(const ZafIChar* tip) {
  ZafPopUpItem::SetQuickTip(tip);
  // The help is kept so that a button linked later gets it too.
  ayuda_ = tip ? tip : L"";
  if (boton_) boton_->SetQuickTip(tip);
}

void PopUpItem::SetDisabled(bool disabled) {
  ZafPopUpItem::SetDisabled(disabled);
  if (!boton_) return;
  boton_->SetDisabled(disabled);
  // Only with a linked button: each PopUpItem in Menu() that has a button of its own is set to the
  // same state, and these calls go on through their own menus.
  if (ZafPopUpMenu* menu = Menu())
    for (int i = 0; i < menu->Count(); ++i)
      if (auto* sub = dynamic_cast<PopUpItem*>(menu->Get(i)); sub && sub->boton_) sub->SetDisabled(disabled);
}

void PopUpItem::SetValue(ZafEventType value) {
  ZafPopUpItem::SetValue(value);
  // The button sends the same value as the item.
  if (boton_) boton_->SetValue(value);
}
