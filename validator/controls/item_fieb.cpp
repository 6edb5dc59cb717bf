// ItemFieb: zones, drawing, events and the held object of a concept tree node.
#include "validator/controls/item_fieb.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/conversiones.h"
#include "platform/objectdb/object.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/draw.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/palette.h"
#include "platform/toolkit/table.h"

namespace {

constexpr int kLadoCaja = 13;
constexpr int kLadoImagen = 16;
constexpr int kSangria = 18;  // per level of depth

// Edges are inclusive pixel positions within the row.
ZafRegionStruct Zona(int left, int top, int right, int bottom) {
  ZafRegionStruct r;
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
  r.coordinateType = ZafCoordinate::Pixel;
  return r;
}

// Column is x and line is y, and both edges count as inside.
bool Dentro(const ZafRegionStruct& zona, const ZafPositionStruct& p) {
  return p.column >= zona.left && p.column <= zona.right && p.line >= zona.top && p.line <= zona.bottom;
}

// The box centre of a node at that depth (every node with children is expandable).
int CentroCaja(int profundidad) { return kSangria * profundidad + 5 + kLadoCaja / 2; }

// A logical colour as the drawing's 24-bit colour.
ZafColorRef Referencia(ZafLogicalColor color) {
  // The red byte comes from bits 16 to 23, green from bits 8 to 15 and blue from bits 0 to 7. For
  // example, 0x804020 becomes ZafRGB(0x80, 0x40, 0x20).
  const std::uint32_t rgb = ZafColorRGB(color);
  return ZafRGB(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

int AnchoTexto(const ZafIChar* texto) {
  // Without a display, each character counts as 7 pixels, so "ABC" measures 21.
  if (zafDisplay) return zafDisplay->TextSize(texto).width;
  return 7 * static_cast<int>(std::char_traits<ZafIChar>::length(texto));
}

// Depth-first count of the nodes before `buscado` under `ventana`; true once found.
bool Contar(const ZafWindow& ventana, const ZafWindowObject* buscado, int& cuenta) {
  // Every node passed is counted, and the walk goes into each window child before the next
  // sibling. With A (children A1, A2) then B, looking for B: A gives 1, A1 gives 2, A2 gives 3,
  // then B matches and the count is 3.
  for (int i = 0; i < ventana.Count(); ++i) {
    const ZafWindowObject* hijo = ventana.Get(i);
    if (hijo == buscado) return true;
    ++cuenta;
    if (const auto* interior = dynamic_cast<const ZafWindow*>(hijo);
        interior && Contar(*interior, buscado, cuenta))
      return true;
  }
  return false;
}

}  // namespace

ItemFieb::ItemFieb(std::string codigo, std::string descripcion, double primero, PtObject* objeto,
                   double segundo)
    : ZafTreeItem(L""),
      descripcion_(std::move(descripcion)),
      primero_(primero),
      segundo_(segundo),
      objeto_(objeto) {
  ZafTreeItem::SetText(ConvertirAUnicode(codigo));
  // The hold taken here is released by Forget in the destructor, so the object lives at least as
  // long as the node.
  if (objeto_) objeto_->Remember();
  // Until the first drawing, the code, description and second-number zones cover the whole region.
  zonaCodigo_ = zonaDescripcion_ = zonaSegundo_ = ZafPixelRegion(Region());
}

ItemFieb::ItemFieb(std::string codigo, std::string descripcion, std::string adicional)
    : ItemFieb(std::move(codigo), std::move(descripcion), kSinNumero, nullptr, kSinNumero) {
  adicional_ = std::move(adicional);
}

ItemFieb::~ItemFieb() {
  if (objeto_) objeto_->Forget();
}

void ItemFieb::CalcularZonas() const {
  // The zones stand at the node's depth when it is drawn: the window makes a node whole before it
  // hangs it under its parent, and a node may move to another level.
  const int alto = ZafPixelRegion(Region()).Height();
  const int profundidad = Depth();
  // The zones are recomputed only when they were invalidated or when the depth or row height
  // changed.
  if (zonasValidas_ && profundidadZonas_ == profundidad && altoZonas_ == alto) return;
  const int t = 0, b = alto - 1;
  // Example: depth 2 and a row 20 high give x = 41. An expandable box then spans 41..53 by 3..15,
  // the picture 58..73 by 2..17, and the text starts at 78.
  const int x = kSangria * profundidad + 5;
  if (Expandable()) {
    const int arriba = t + (b - t + 1 - kLadoCaja) / 2;
    caja_ = Zona(x, arriba, x + kLadoCaja - 1, arriba + kLadoCaja - 1);
  } else {
    // For a leaf the box becomes a one-pixel line on the middle row.
    caja_ = Zona(x, (t + b) / 2, x + kLadoCaja - 1, (t + b) / 2);
  }
  const int arriba = t + (b - t + 1 - kLadoImagen) / 2;
  imagen_ = Zona(x + 17, arriba, x + 17 + kLadoImagen - 1, arriba + kLadoImagen - 1);
  // With this left edge, the connector drawn by DibujarLineas ends at caja_.left - 1. In the
  // example above that is 55, two pixels short of the picture.
  if (!Expandable()) caja_.left = imagen_.left - 2;
  const int izquierda = imagen_.right + 5;
  // Empty text gives a zone of width 0, and Dibujar then places the text after the picture.
  texto_ = Zona(izquierda, 0, izquierda + AnchoTexto(Text()) - 1, alto - 1);
  zonasValidas_ = true;
  profundidadZonas_ = profundidad;
  altoZonas_ = alto;
}

void ItemFieb::CalcularTamano() {
  // Clearing the flag forces new zones even when depth and height are unchanged, for example after
  // the text or expandability changed.
  zonasValidas_ = false;
  CalcularZonas();
  Redisplay();
}

const ZafRegionStruct& ItemFieb::ZonaCaja() const {
  CalcularZonas();
  return caja_;
}

const ZafRegionStruct& ItemFieb::ZonaImagen() const {
  CalcularZonas();
  return imagen_;
}

const ZafRegionStruct& ItemFieb::ZonaTexto() const {
  CalcularZonas();
  return texto_;
}

bool ItemFieb::ExpanderAt(int x, int y) const {
  CalcularZonas();
  // A leaf's box is only a line, so the Expandable test stops it from answering hits.
  return Expandable() && Dentro(caja_, ZafPositionStruct{x, y});
}

int ItemFieb::RowWidth() const {
  CalcularZonas();
  // Text box, the code zone's 50 pixels, the gap, the description and the numbers' room.
  const int codigo = imagen_.right + 5 + AnchoTexto(*Text() ? Text() : L"tp") + 2 + 50;
  const std::wstring descripcion = ConvertirAUnicode(descripcion_);
  // The 80 and 110 pixels match the room DibujarTextos reserves for the second and first numbers.
  return codigo + 10 + AnchoTexto(descripcion.c_str()) + 2 + (muestraSegundo_ ? 80 : 0) +
         (primero_ != kSinNumero ? 110 : 0);
}

bool ItemFieb::PonerExpandible(bool expandible) {
  if (expandible != Expandable()) {
    ZafTreeItem::SetExpandable(expandible);
    // Expandability changes the box zone, so the zones are recomputed and the node is redrawn.
    CalcularTamano();
  }
  return Expandable();
}

bool ItemFieb::PonerSeleccionado(bool seleccionado) {
  if (seleccionado != Selected()) {
    ZafTreeItem::SetSelected(seleccionado);
    Redisplay();
  }
  return Selected();
}

void ItemFieb::PonerImagenCerrada(int imagen, int mascara, ZafColorRef color) {
  imagenes_[0].PonerImagen(imagen, mascara, color, kLadoImagen, kLadoImagen);
}

void ItemFieb::PonerImagenAbierta(int imagen, int mascara, ZafColorRef color) {
  imagenes_[1].PonerImagen(imagen, mascara, color, kLadoImagen, kLadoImagen);
}

void ItemFieb::PonerImagenSeleccionada(int imagen, int mascara, ZafColorRef color) {
  imagenes_[2].PonerImagen(imagen, mascara, color, kLadoImagen, kLadoImagen);
}

void ItemFieb::PonerColorImagenes(ZafColorRef color) {
  for (ImagenEfectos& imagen : imagenes_) imagen.PonerColor(color);
  Redisplay();
}

void ItemFieb::PonerDescripcion(std::string descripcion) {
  descripcion_ = std::move(descripcion);
  Redisplay();
}

void ItemFieb::PonerPrimerNumero(double numero) {
  primero_ = numero;
  Redisplay();
}

void ItemFieb::PonerSegundoNumero(double numero) {
  segundo_ = numero;
  Redisplay();
}

void ItemFieb::PonerMuestraSegundo(bool muestra) {
  muestraSegundo_ = muestra;
  Redisplay();
}

int ItemFieb::Posicion() const {
  const ZafTreeList* lista = List();
  int cuenta = 0;
  // The result is -1 when the node has no list or is not found under it.
  return lista && Contar(*lista, this, cuenta) ? cuenta : -1;
}

void ItemFieb::Encolar(ZafEventType tipo, bool conLista) const {
  ZafEventStruct evento(tipo, RootWindow());
  if (conLista) evento.data = List();
  // The event goes to the root window. For picture and text events its data is the tree list.
  zafEventManager->Put(evento);
}

ZafEventType ItemFieb::Event(const ZafEventStruct& event) {
  const ZafEventType logico = ZafLogicalEvent(event);
  if (event.type == S_COMPUTE_SIZE && event.inputType == 0) {
    CalcularTamano();
    return S_COMPUTE_SIZE;
  }
  // Selecting a node without children selects it and asks for expansion. The base class never sees
  // this event.
  if (logico == L_SELECT && ItemCount() == 0) {
    PonerSeleccionado(true);
    Encolar(kEventoExpandir, false);
    return logico;
  }
  // Made current by the keyboard: as a press on its text, or on its box while its children are
  // not built yet.
  if (event.type == S_CURRENT && event.inputType == 0) {
    if (ItemCount() == 0)
      Encolar(kEventoExpandir, false);
    else
      Encolar(kEventoTexto, true);
    return S_CURRENT;
  }
  if (logico == L_BEGIN_SELECT) {
    CalcularZonas();
    const ZafPositionStruct& p = event.position;
    // A press on the box of a node that has children queues nothing here, nor does a press with
    // shift held outside the picture. Both still stop here and are not passed to the base class.
    if (ItemCount() == 0 && Dentro(caja_, p)) {
      Encolar(kEventoExpandir, false);
    } else if (Dentro(imagen_, p)) {
      Encolar(kEventoImagen, true);
    } else if (event.key.shiftState == 0 && !Dentro(caja_, p)) {
      Encolar(kEventoTexto, true);
    }
    return logico;
  }
  return ZafTreeItem::Event(event);
}

void ItemFieb::DibujarLineas(ZafDrawContext& contexto, ZafLogicalColor color) const {
  const int alto = contexto.Height();
  const int centroY = alto / 2;
  const int centroCaja = (caja_.left + caja_.right) / 2;
  // When the node is open and has children, a line runs from the bottom of its box to the bottom
  // of the row, toward the first child.
  if (Expanded() && ItemCount() > 0) contexto.Line(centroCaja, caja_.bottom, centroCaja, alto - 1, color);
  const ZafTreeItem* padre = ParentItem();
  if (!padre) return;
  const int profundidad = Depth();
  // The connector starts at the centre of the parent's box. At depth 2 that is CentroCaja(1) = 18
  // + 5 + 6 = 29.
  const int x = CentroCaja(profundidad - 1);
  contexto.Line(x, centroY, caja_.left - 1, centroY, color);
  // For the last sibling the vertical line stops at the middle of the row; for any other sibling
  // it runs through the whole row.
  contexto.Line(x, 0, x, NextSibling() ? alto - 1 : centroY - 1, color);
  int nivel = profundidad - 1;
  // Each ancestor below a top-level node that has a next sibling draws its parent's column through
  // this row. The loop stops at a node without a parent.
  for (const ZafTreeItem* a = padre; a && a->ParentItem(); a = a->ParentItem(), --nivel)
    if (a->NextSibling()) contexto.Line(CentroCaja(nivel - 1), 0, CentroCaja(nivel - 1), alto - 1, color);
}

void ItemFieb::Dibujar(ZafDrawContext& contexto, ZafEventType codigo) {
  AlDibujar();
  CalcularZonas();
  const int ancho = contexto.Width();
  const int alto = contexto.Height();
  const int estado = ZafPaletteState(*this);
  // Colours not set are those of a list: black on white.
  ZafLogicalColor fondo = ZafObjectPalette(*this, ZAF_PM_BACKGROUND, estado).colorBackground;
  if (fondo >= 16) fondo = 15;
  ZafLogicalColor tinta = ZafObjectPalette(*this, ZAF_PM_TEXT, estado).colorForeground;
  if (tinta >= 16) tinta = ZAF_CLR_BLACK;
  // A region redraw leaves the background, box, picture and lines as they are and repaints only
  // from the text to the right edge.
  if (codigo != S_REDISPLAY_REGION) {
    contexto.FillRectangle(0, 0, ancho - 1, alto - 1, fondo);
    if (Expandable()) ZafDrawTreeMark(contexto, caja_.left, caja_.top, caja_.right, caja_.bottom, Expanded());
    // Selected wins over expanded when choosing the picture.
    ImagenEfectos& imagen = Selected() ? imagenes_[2] : Expanded() ? imagenes_[1] : imagenes_[0];
    imagen.Dibujar(contexto, imagen_.left, (alto - kLadoImagen) / 2, kLadoImagen, kLadoImagen);
    if (const ZafTreeList* lista = List(); lista && lista->ShowsLines())
      DibujarLineas(contexto, lista->LineColor());
  }
  const ZafColorRef colorTexto =
      Selected() ? contexto.SystemColor(ZafSystemColor::HighlightText) : Referencia(tinta);
  const ZafIChar* medido = *Text() ? Text() : L"tp";
  const int anchoTexto = contexto.TextWidth(medido);
  const int altoTexto = contexto.TextHeight(medido);
  const int izquierdaTexto = texto_.Width() > 0 ? texto_.left : imagen_.right + 5;
  const int centro = alto / 2;
  ZafRegionStruct caja =
      Zona(izquierdaTexto - 1, centro - altoTexto / 2 - 1, izquierdaTexto + anchoTexto + 1, 0);
  caja.bottom = caja.top + altoTexto;
  if (codigo == S_REDISPLAY_REGION) contexto.FillRectangle(caja.left, 0, ancho - 1, alto - 1, fondo);
  const ZafRegionStruct banda = Zona(caja.left, caja.top, ancho - 1, caja.bottom);
  // When the row ends before the text starts, nothing more is drawn.
  if (banda.Width() <= 0) return;
  if (Selected())
    contexto.FillRectangleRGB(banda.left, banda.top, banda.right, banda.bottom,
                              contexto.SystemColor(ZafSystemColor::Highlight));
  else
    contexto.FillRectangle(banda.left, banda.top, banda.right, banda.bottom, fondo);
  // The code zone runs 50 pixels past the measured code, the same 50 that RowWidth counts.
  zonaCodigo_ = Zona(caja.left, caja.top, caja.right + 50, caja.bottom);
  if (zonaCodigo_.Width() > 0 && *Text())
    contexto.TextAt(caja.left + 1, caja.top + (caja.Height() - altoTexto) / 2, Text(), colorTexto,
                    ZafTextAlign::Left);
  DibujarTextos(contexto, banda, colorTexto);
  // The focus frame surrounds the whole band, not only the code.
  if (Focus()) {
    const ZafLogicalColor marco = ZAF_CLR_BLACK;
    contexto.Line(banda.left, banda.top, banda.right, banda.top, marco);
    contexto.Line(banda.right, banda.top, banda.right, banda.bottom, marco);
    contexto.Line(banda.left, banda.bottom, banda.right, banda.bottom, marco);
    contexto.Line(banda.left, banda.top, banda.left, banda.bottom, marco);
  }
}

void ItemFieb::DibujarTextos(ZafDrawContext& contexto, const ZafRegionStruct& banda, ZafColorRef color) {
  const int sr = banda.right;
  const bool conPrimero = primero_ != kSinNumero;
  auto centrado = [&](const ZafIChar* texto) {
    return banda.top + (banda.Height() - contexto.TextHeight(texto)) / 2;
  };
  // The description takes what is left between the code and the reserved number room. With the
  // band's right edge at 400 and both numbers shown, it ends at 400 - 80 - 110 = 210.
  zonaDescripcion_ = Zona(zonaCodigo_.right + 10, banda.top,
                          sr - (muestraSegundo_ ? 80 : 0) - (conPrimero ? 110 : 0), banda.bottom);
  if (zonaDescripcion_.Width() > 0) {
    // Shortened from its end, one character at a time, until it fits (however long it is).
    std::wstring texto = ConvertirAUnicode(descripcion_);
    while (!texto.empty() && contexto.TextWidth(texto.c_str()) > zonaDescripcion_.Width()) texto.pop_back();
    if (!texto.empty())
      contexto.TextAt(zonaDescripcion_.left, centrado(texto.c_str()), texto.c_str(), color,
                      ZafTextAlign::Left);
  }
  if (muestraSegundo_) {
    // With the band's right edge at 400 and both numbers shown, the second number spans 230..298
    // and the first 300..398. The max keeps either zone from starting left of the description.
    zonaSegundo_ = conPrimero
                       ? Zona(std::max(zonaDescripcion_.left, sr - 170), banda.top, sr - 102, banda.bottom)
                       : Zona(std::max(zonaDescripcion_.left, sr - 70), banda.top, sr - 2, banda.bottom);
    if (zonaSegundo_.Width() > 0) {
      const std::wstring numero = ZafFormatNumber(segundo_, decimalesSegundo_);
      contexto.TextAt(zonaSegundo_.right, centrado(numero.c_str()), numero.c_str(), color,
                      ZafTextAlign::Right);
    }
  }
  if (conPrimero) {
    const ZafRegionStruct zona =
        Zona(std::max(zonaDescripcion_.left, sr - 100), banda.top, sr - 2, banda.bottom);
    // When the row is too narrow the zone has no width and the number is skipped.
    if (zona.Width() > 0) {
      const std::wstring numero = ZafFormatNumber(primero_, decimalesPrimero_);
      contexto.TextAt(zona.right, centrado(numero.c_str()), numero.c_str(), color, ZafTextAlign::Right);
    }
  }
}
