// The program's message box: own buttons, the option check box, its layout and answers.
#include "validator/controls/mensaje_derivado.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <memory>
#include <vector>

#include "calculator/expresion.h"
#include "core/literales.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/language_data.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/window_manager.h"

namespace {

constexpr int kBotonesPropios = 24;
constexpr ZafEventType kBotonAlPropietario1 = -2491;    // own button 9
constexpr ZafEventType kBotonAlPropietario2 = -2490;    // own button 10
constexpr ZafEventType kUltimoBotonRespondido = -2486;  // own button 14
constexpr int kLadoIcono = 32;                          // the platform's message icon, in pixels

// The text of a format and its arguments, however long: the buffer grows until it holds it all.
std::wstring Formatear(const ZafIChar* formato, va_list argumentos) {
  if (!formato) return {};
  std::vector<wchar_t> texto(1024);
  for (;;) {
    va_list copia;
    va_copy(copia, argumentos);
    // The analyser loses the va_copy above on the loop's later rounds.
    // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
    const int n = std::vswprintf(texto.data(), texto.size(), formato, copia);
    va_end(copia);
    if (n >= 0 && static_cast<std::size_t>(n) < texto.size())
      return std::wstring(texto.data(), static_cast<std::size_t>(n));
    // vswprintf answers -1 both for a short buffer and for a format it cannot use.
    if (texto.size() >= (std::size_t{1} << 20)) return {};
    texto.resize(texto.size() * 2);
  }
}

// A caption with "&" before its hot key: the text without the mark, the key and its position.
struct Rotulo {
  std::wstring texto;
  ZafIChar tecla = 0;
  int posicion = -1;
};

Rotulo LeerRotulo(const ZafIChar* caption) {
  Rotulo r;
  for (const ZafIChar* c = caption ? caption : L""; *c; ++c) {
    if (*c == L'&' && c[1] && c[1] != L'&' && !r.tecla) {
      r.tecla = c[1];
      r.posicion = static_cast<int>(r.texto.size());
      continue;
    }
    if (*c == L'&' && c[1] == L'&') ++c;
    r.texto += *c;
  }
  return r;
}

std::unique_ptr<ZafLanguageData> Botones() {
  if (!zafDefaultPersistence) return nullptr;
  const std::string idioma = zafLanguage ? zafLanguage->Code() : "es";
  auto botones = zafDefaultPersistence->LoadLanguageData(L"BOTONES", idioma.c_str());
  if (!botones || botones->Count() == 0) botones = zafDefaultPersistence->LoadLanguageData(L"BOTONES", "es");
  return botones;
}

}  // namespace

MensajeDerivado::MensajeDerivado(const ZafIChar* titulo, ZafIconKind icono, int botones, int botonDefecto,
                                 std::uint32_t botonesPropios, const ZafIChar* formato, ...)
    : ZafMessageWindow(titulo, icono, botones, botonDefecto, L"", zafWindowManager->First()),
      botonesPropios_(botonesPropios) {
  va_list argumentos;
  va_start(argumentos, formato);
  const std::wstring texto = Formatear(formato, argumentos);
  va_end(argumentos);
  SetMessage(texto.c_str());
  Layout();
}

bool MensajeDerivado::OpcionMarcada() const { return opcion_ && opcion_->Selected(); }

void MensajeDerivado::Inicializar() {
  if (inicializada_) return;
  inicializada_ = true;
  const std::unique_ptr<ZafLanguageData> rotulos = Botones();
  if (conOpcion_ && !opcion_) {
    opcion_ = new ZafButton(0, 2, 100, 10, BuscarLiteralAncho(claveOpcion_).c_str());
    opcion_->SetButtonKind(ZAF_CHECK_BOX);
    opcion_->SetSendsValue(true);
    opcion_->SetStringID(L"OPCION");
    Add(opcion_, MessageObject());
    SetUnderText(opcion_);
  }
  for (int n = 1; n <= kBotonesPropios; ++n) {
    const std::uint32_t bit = kBotonPropio1 << (n - 1);
    if (!(botonesPropios_ & bit)) continue;
    const std::wstring clave = std::to_wstring(n);
    const Rotulo rotulo = LeerRotulo(rotulos ? rotulos->GetMessage(clave.c_str()) : nullptr);
    auto* boton = new ZafButton(0, 0, 10, 1, rotulo.texto.c_str(), kValorBotonPropio1 + n - 1, rotulo.tecla,
                                rotulo.posicion);
    boton->SetSendsValue(true);
    const std::wstring id = StringID();
    const bool defecto = static_cast<std::uint32_t>(DefaultButton()) == bit ||
                         (bit == 0x200000 && id == L"OBRA") || (bit == 0x100000 && id == L"BANCO");
    if (defecto)
      for (int i = 0; i < RowButtonCount(); ++i) RowButton(i)->SetDefault(false);
    Add(boton);
    if (defecto) boton->SetDefault(true);
  }
}

void MensajeDerivado::Distribuir() {
  const int cw = zafDisplay->CellWidth(), ch = zafDisplay->CellHeight();
  const int altoLinea = zafDisplay->TextSize(L"Mg").height + 1;
  const int icono = IconObject() ? kLadoIcono + 2 * cw : 0;
  // The text wraps to keep the box inside the screen, the box growing downwards: beside it its 10
  // pixels, the margins, the icon and the frame's cell; above and below it the first row, the
  // button row and the rows round it and the frame's row.
  int ancho = 0;
  const std::vector<std::wstring>& lineas =
      WrapMessage(ZafMessageTextSpace(10 + 5 * cw + icono, 10 + 5 * ch), altoLinea);
  for (const std::wstring& linea : lineas) ancho = std::max(ancho, zafDisplay->TextSize(linea.c_str()).width);
  int alto = static_cast<int>(lineas.size()) * altoLinea;
  ancho += 10;
  alto += 10;

  const int n = RowButtonCount();
  int anchoBoton = 0;
  for (int i = 0; i < n; ++i)
    anchoBoton = std::max(anchoBoton, zafDisplay->TextSize(RowButton(i)->Text()).width);
  anchoBoton = std::max(anchoBoton + 2 * cw, 10 * cw);
  const int anchoVentana = std::max(ancho + 4 * cw + icono, (anchoBoton + cw) * n + 3 * cw);
  const int altoVentana = alto + 4 * ch;

  const int izquierda = icono + 2 * cw;
  if (IconObject())
    IconObject()->SetRegion({cw, ch, cw + kLadoIcono - 1, ch + kLadoIcono - 1, ZafCoordinate::Pixel});
  MessageObject()->SetRegion({izquierda, ch, izquierda + ancho - 1, ch + alto - 1, ZafCoordinate::Pixel});
  const int pie = ch + alto - 1;
  opcion_->SetRegion({izquierda, pie + 6, izquierda + ancho - 1, pie + 12, ZafCoordinate::Pixel});

  int x = (anchoVentana + cw - (anchoBoton + cw) * n) / 2;
  const int y = std::max(alto, IconObject() ? kLadoIcono : 0) + 2 * ch;
  const int fondo = y + ch - zafDisplay->LineMargin() - 1;
  for (int i = 0; i < n; ++i) {
    ZafButton* boton = RowButton(i);
    const ZafRegionStruct& r = boton->Region();
    const int altoBoton = r.coordinateType == ZafCoordinate::Pixel ? r.Height() : r.Height() * ch;
    boton->SetRegion({x, fondo - altoBoton + 1, x + anchoBoton - 1, fondo, ZafCoordinate::Pixel});
    x += anchoBoton + cw;
  }
  // With its frame, centred on the screen and no larger than it (more buttons than its width holds).
  int derecha = anchoVentana - 1 + cw, abajo = altoVentana - 1 + ch;
  const ZafTextSize pantalla = zafDisplay->ScreenSize();
  if (pantalla.width > 0) derecha = std::min(derecha, pantalla.width - 1);
  if (pantalla.height > 0) abajo = std::min(abajo, pantalla.height - 1);
  SetRegion({0, 0, derecha, abajo, ZafCoordinate::Pixel});
  SetCentered(true);
}

ZafEventType MensajeDerivado::Event(const ZafEventStruct& event) {
  const ZafEventType codigo = ZafLogicalEvent(event);
  const bool propio = !event.windowObject || event.windowObject == this;
  if (codigo == S_INITIALIZE && propio) {
    const ZafEventType respuesta = ZafMessageWindow::Event(event);
    Inicializar();
    return respuesta;
  }
  if (codigo == S_SIZE && propio) {
    if (!conOpcion_ || !opcion_ || !zafDisplay) return ZafMessageWindow::Event(event);
    Distribuir();
    return S_SIZE;
  }
  if (codigo == kBotonAlPropietario1 || codigo == kBotonAlPropietario2) {
    if (ZafWindow* propietario = Owner()) propietario->Event(ZafEventStruct(codigo, propietario));
    return S_CONTINUE;
  }
  if (codigo >= kValorBotonPropio1 && codigo <= kUltimoBotonRespondido) return codigo;
  if (codigo == L_CANCEL) {
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_CANCEL, this), Q_END);
    return codigo;
  }
  return ZafMessageWindow::Event(event);
}

bool MostrarErrorExpresion(const std::wstring& mensaje) {
  MensajeDerivado caja(BuscarLiteralAncho("L_GESTERRO_3").c_str(), ZafIconKind::Error, ZAF_MSG_OK, ZAF_MSG_OK,
                       0, L"%ls", mensaje.c_str());
  caja.PonerOpcion(true);
  caja.Control();
  return !caja.OpcionMarcada();
}

void InstalarVentanaErrorExpresion() { PonerVentanaErrorExpresion(&MostrarErrorExpresion); }
