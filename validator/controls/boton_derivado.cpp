// The program's image button: drawing, bitmap, copies, colours.
#include "validator/controls/boton_derivado.h"

#include <algorithm>
#include <cstring>

#include "core/conversiones.h"
#include "platform/toolkit/draw.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/persistence.h"
#include "validator/controls/colores_objetos.h"

namespace {
// Pixels per indentation level: the x position is sangria_ × 15 + 1, so level 2 draws at x = 31.
constexpr int kPixelesPorSangria = 15;
}  // namespace

BotonDerivado::BotonDerivado(int left, int top, int width, int height, const ZafIChar* text,
                             ZafBitmapData* mapaBits)
    : ZafButton(left, top, width, height, text) {
  // With platform drawing off, the toolkit calls Draw, which runs Dibujar.
  SetPlatformDrawn(false);
  PonerMapaBits(mapaBits);
}

BotonDerivado::BotonDerivado(const BotonDerivado& otro)
    : ZafButton(otro.Region().left, otro.Region().top, otro.Region().Width(), otro.Region().Height(),
                otro.Text(), otro.Value(), otro.HotKeyChar(), otro.HotKeyIndex()),
      sangria_(otro.sangria_),
      imagen_(otro.imagen_),
      conImagen_(otro.conImagen_),
      anchoImagen_(otro.anchoImagen_),
      altoImagen_(otro.altoImagen_),
      colorImagen_(otro.colorImagen_),
      sinTexto_(otro.sinTexto_) {
  SetRegion(otro.Region());
  SetStringID(otro.StringID());
  SetNumberID(otro.NumberID());
  SetQuickTip(otro.QuickTip());
  SetButtonKind(otro.ButtonKind());
  SetSendsValue(otro.SendsValue());
  SetDisabled(otro.Disabled());
  SetNoncurrent(otro.Noncurrent());
  SetTextColor(otro.TextColor());
  SetBackgroundColor(otro.BackgroundColor());
  StoreHzJustify(otro.HzJustify());
  SetPlatformDrawn(false);
  // A bitmap the source owns is copied into a new owned bitmap, so releasing one button never
  // deletes the other's bitmap. A bitmap that is not owned is shared, and this button is
  // registered on it so the notification count stays correct.
  if (otro.mapaBits_ && otro.mapaBits_->Owned()) {
    auto* copia =
        otro.mapaBits_->Image()
            ? new ZafBitmapData(*otro.mapaBits_->Image())
            : new ZafBitmapData(otro.mapaBits_->Width(), otro.mapaBits_->Height(), otro.mapaBits_->Pixels());
    copia->SetOwned(true);
    mapaBits_ = copia;
    mapaBits_->AddNotification(this);
  } else if (otro.mapaBits_) {
    mapaBits_ = otro.mapaBits_;
    mapaBits_->AddNotification(this);
  }
}

BotonDerivado::BotonDerivado(const ZafIChar* name, ZafObjectPersistence& persist) : ZafButton(name, persist) {
  SetPlatformDrawn(false);
}

ZafWindowObject* BotonDerivado::LeerObjeto(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new BotonDerivado(name, persist);
}

BotonDerivado::~BotonDerivado() { SoltarMapaBits(); }

bool BotonDerivado::EsDeClase(const char* nombre) { return nombre && std::strcmp(nombre, className) == 0; }

void BotonDerivado::SoltarMapaBits() {
  if (!mapaBits_) return;
  mapaBits_->SubtractNotification(this);
  // An owned bitmap goes when no other button draws it any more.
  if (mapaBits_->Owned() && mapaBits_->NotificationCount() == 0) delete mapaBits_;
  mapaBits_ = nullptr;
}

void BotonDerivado::PonerMapaBits(ZafBitmapData* mapaBits) {
  // A null bitmap clears the picture flag even when no bitmap was set. Passing the bitmap already
  // held returns early, so this button is never registered on it twice.
  if (!mapaBits) conImagen_ = false;
  if (mapaBits == mapaBits_) return;
  SoltarMapaBits();
  mapaBits_ = mapaBits;
  if (mapaBits_) mapaBits_->AddNotification(this);
  if (Shown()) Redisplay();
}

void BotonDerivado::PonerImagen(int ancho, int alto, long imagen, long mascara, ZafColorRef color) {
  // The picture is not redrawn here; it appears on the next draw.
  imagen_.PonerImagen(imagen, mascara, color, 0, 0);
  anchoImagen_ = ancho;
  altoImagen_ = alto;
  colorImagen_ = color;
  conImagen_ = true;
}

int BotonDerivado::SetHzJustify(int justify) {
  // The toolkit refuses a shown button; this one keeps the value all the same.
  StoreHzJustify(justify);
  return justify;
}

void BotonDerivado::Dibujar(ZafDrawContext& context) {
  const int ancho = context.Width(), alto = context.Height();
  // Once the button has a picture or a bitmap, its text is let go for good.
  if ((conImagen_ || mapaBits_) && !sinTexto_) {
    sinTexto_ = true;
    if (*Text()) SetText(L"");
  }
  ZafButton::Draw(context);
  if (conImagen_) {
    int w = anchoImagen_, h = altoImagen_;
    // Only the height limits the picture, and the width keeps the ratio. For example, 40×32 on a
    // button 20 high gives razon 0.625, h 20 and w 25; the width is never clipped to the button.
    if (h > alto && h > 0) {
      const double razon = static_cast<double>(alto) / h;
      h = alto;
      w = static_cast<int>(w * razon);
    }
    // Centred justification centres the picture horizontally; any other justification starts it at
    // the indentation.
    const int x = HzJustify() == ZAF_HZ_CENTER ? (ancho - w) / 2 : sangria_ * kPixelesPorSangria + 1;
    const int y = (alto - h) / 2;
    // A button that is not usable draws its picture greyed and blended at 50.
    if (!Usable())
      imagen_.PonerParametros(ImagenEfectos::Transparente | ImagenEfectos::Gris | ImagenEfectos::Mezcla,
                              colorImagen_, 0, 50, 50);
    else
      imagen_.PonerParametros(ImagenEfectos::Transparente, colorImagen_, 0, 0, 0);
    imagen_.Dibujar(context, x, y, w, h);
  } else if (mapaBits_) {
    // A bitmap taller than the button gets y 0 rather than a negative offset.
    context.Bitmap(sangria_ * kPixelesPorSangria + 1, std::max(alto - mapaBits_->Height(), 0) / 2,
                   *mapaBits_);
  }
}

void BotonDerivado::AplicarColores(const std::string& ajustes) {
  if (ajustes.empty()) {
    SetTextColor(ZAF_CLR_DEFAULT, ZAF_CLR_DEFAULT);
    SetBackgroundColor(ZAF_CLR_BACKGROUND, ZAF_CLR_DEFAULT);
    return;
  }
  ColoresObjetos colores;
  colores.Leer(ajustes);
  const std::string nombre = ConvertirALocal(StringID());
  // The entry named by the button's string identifier is preferred over the shared "OBJETO" entry.
  const char* elegido = colores.Existe(nombre)     ? nombre.c_str()
                        : colores.Existe("OBJETO") ? "OBJETO"
                                                   : nullptr;
  if (!elegido) return;
  const ColorObjeto entrada = colores.Buscar(elegido);
  SetTextColor(static_cast<ZafLogicalColor>(entrada.colorTexto), ZAF_CLR_DEFAULT);
  SetBackgroundColor(static_cast<ZafLogicalColor>(entrada.colorFondo), ZAF_CLR_DEFAULT);
}

void RegistrarBotonDerivado(ZafObjectPersistence& persistencia) {
  persistencia.AddObjectConstructor(BotonDerivado::className, BotonDerivado::classID,
                                    &BotonDerivado::LeerObjeto);
}
