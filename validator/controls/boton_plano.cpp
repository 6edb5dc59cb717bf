// The flat toolbar button and its three picture states.
#include "validator/controls/boton_plano.h"

#include "platform/toolkit/draw.h"
#include "validator/controls/popup_item.h"

namespace {

using E = ImagenEfectos;
// Transparency, which nearly every style and state below keeps.
constexpr std::uint32_t T = E::Transparente;

// Normal, pointer over, disabled.
const std::array<BotonPlano::Efecto, 3> kEstilos[] = {
    {{{T, 0, 0, 0}, {T, 0, 0, 0}, {T | E::Gris, 0, 0, 0}}},
    {{{T, 0, 0, 0}, {T, 0, 0, 0}, {E::Silueta, 0, 0, 50}}},
    {{{T | E::Gris, 0, 0, 0}, {T, 0, 0, 0}, {E::Silueta, 0, 0, 50}}},
    {{{T | E::Mezcla, 0, 75, 0}, {T, 0, 0, 0}, {T | E::Gris, 0, 0, 0}}},
    {{{T | E::Relieve, 0, 0, -50}, {T, 0, 0, 0}, {T | E::Gris | E::Mezcla, 50, 50, 0}}},
};

}  // namespace

BotonPlano::BotonPlano(int left, int top, int width, int height, const ZafIChar* text, int estilo)
    : ZafButton(left, top, width, height, text) {
  SetButtonKind(ZAF_FLAT_BUTTON);
  SetPlatformDrawn(false);
  // Style numbers outside the table leave every state with all effects and percentages at zero.
  PonerEstilo(estilo);
}

void BotonPlano::PonerEstilo(int estilo) {
  estilo_ = estilo;
  if (estilo >= 0 && estilo < static_cast<int>(std::size(kEstilos)))
    efectos_ = kEstilos[estilo];
  else
    efectos_ = {};
}

void BotonPlano::PonerImagen(long imagen, long mascara, int ancho, int alto) {
  anchoImagen_ = ancho;
  altoImagen_ = alto;
  // The background is the system button face at the time of the call; Draw later passes the
  // context's button face again.
  const ZafColorRef fondo = ZafSysColor(ZafSystemColor::ButtonFace);
  imagen_.PonerImagen(imagen, mascara, fondo, 0, 0);
  for (const Efecto& e : efectos_) {
    imagen_.PonerParametros(e.efectos, fondo, e.porcentajeGris, e.porcentajeMezcla, e.porcentajeRelieve);
    // Each of the three states' parameters is applied and a bitmap is built at the given size.
    imagen_.ConstruirBitmap(ancho, alto);
  }
  Redisplay();
}

BotonPlano::Estado BotonPlano::EstadoActual() const {
  // The state indexes efectos_, in the table's order: normal, pointer over, disabled. A button
  // that is not usable counts as disabled whether or not the pointer is over it.
  if (!Usable()) return Desactivado;
  return ratonEncima_ ? RatonEncima : Normal;
}

void BotonPlano::PonerRatonEncima(bool encima) {
  if (ratonEncima_ == encima) return;
  ratonEncima_ = encima;
  Redisplay();
}

ZafEventType BotonPlano::Event(const ZafEventStruct& event) {
  if (event.type == S_MOUSE_LEAVE) {
    PonerRatonEncima(false);
    // Leaving returns at once, without the base button's handling of the event.
    return event.type;
  }
  // Any mouse move marks the pointer as over the button; PonerRatonEncima redraws only when this
  // changes.
  if (event.type == E_MOUSE && event.rawCode == ZAF_MOUSE_MOVE) PonerRatonEncima(true);
  return ZafButton::Event(event);
}

void BotonPlano::Draw(ZafDrawContext& context) {
  const int ancho = context.Width(), alto = context.Height();
  context.FillRectangleRGB(0, 0, ancho - 1, alto - 1, context.SystemColor(ZafSystemColor::ButtonFace));
  // Without image or mask resources, the face is filled and the toolkit draws the text only when
  // there is text.
  if (imagen_.ImagenId() == 0 && imagen_.MascaraId() == 0) {
    if (*Text()) ZafButton::Draw(context);
    return;
  }
  const Efecto& e = efectos_[EstadoActual()];
  imagen_.PonerParametros(e.efectos, context.SystemColor(ZafSystemColor::ButtonFace), e.porcentajeGris,
                          e.porcentajeMezcla, e.porcentajeRelieve);
  imagen_.Dibujar(context, (ancho - anchoImagen_) / 2, (alto - altoImagen_) / 2, anchoImagen_, altoImagen_);
}

void BotonPlano::Enlazar(ZafWindowObject* objeto) {
  // A menu item of the program mirrors itself on the button, never the other way round.
  enlace_ = dynamic_cast<PopUpItem*>(objeto) ? nullptr : objeto;
  SetUserObject(enlace_);
}

void BotonPlano::SetText(const ZafIChar* text) {
  ZafButton::SetText(text);
  // Text, tip and disabled state are copied to the linked object after the button's own change.
  if (enlace_) enlace_->SetText(text);
}

void BotonPlano::SetQuickTip(const ZafIChar* tip) {
  ZafButton::SetQuickTip(tip);
  if (enlace_) enlace_->SetQuickTip(tip);
}

void BotonPlano::SetDisabled(bool disabled) {
  ZafButton::SetDisabled(disabled);
  if (enlace_) enlace_->SetDisabled(disabled);
}

void BotonPlano::SetValue(ZafEventType value) {
  ZafButton::SetValue(value);
  // The value is copied only when the linked object is itself a button.
  if (auto* boton = dynamic_cast<ZafButton*>(enlace_)) boton->SetValue(value);
}
