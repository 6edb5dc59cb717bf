// The options dialog: the file's header data and its decimals table.
#include "validator/dialogs/dialogo_opciones.h"

#include <string>

#include "core/conversiones.h"
#include "core/decimales_fiebdc.h"
#include "core/literales.h"
#include "core/objeto_hijo.h"
#include "core/traduccion_ventanas.h"
#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/message_window.h"
#include "platform/toolkit/number_fields.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_file.h"
#include "platform/toolkit/window_manager.h"
#include "validator/controls/tabla_fiebdc.h"

namespace {

// Returns the default persistence when one is set; otherwise a persistence over an empty in-memory
// resource file, built on the first such call and shared by every later one.
ZafObjectPersistence& Persistencia() {
  if (zafDefaultPersistence) return *zafDefaultPersistence;
  static ZafMemoryResourceFile vacio;
  static ZafObjectPersistence sinVentanas(vacio);
  return sinVentanas;
}

// A missing child is skipped without error; the narrow text is converted to Unicode before it is
// set.
void PonerTexto(ZafWindow& ventana, const wchar_t* nombre, const std::string& texto) {
  if (ZafWindowObject* objeto = ventana.GetObject(nombre)) objeto->SetText(ConvertirAUnicode(texto));
}

// Logical event codes that Event handles itself; anything else goes to the base dialog.
constexpr ZafEventType kAceptar = 10000;
constexpr ZafEventType kCancelar = 10001;
constexpr ZafEventType kVersionElegida = 10002;
// The only version for which Event, through PonerJuego, leaves "JUEGO" enabled.
constexpr int kVersionJuego = 1995;
constexpr int kAnchoMoneda = 10;

// The list's item for the information type given; null: nothing is chosen.
const wchar_t* ElementoInformacion(int32_t tipo) {
  // Several codes share an item, so 4 and 10001 both give "BANCO". A code with no case, such as 7,
  // gives null, and the constructor then leaves the list as it was loaded.
  switch (tipo) {
    case 1:
    case 4:
    case 10001:
      return L"BANCO";
    case 2:
    case 10000:
      return L"PRESUPUESTO";
    case 3:
    case 10010:
      return L"CERTIFICACION";
    default:
      return nullptr;
  }
}

// Version and Informacion share this. It gives 0 both when the list is not found and when it has
// no current item.
int Elegido(const ZafWindow& ventana, const char* nombre) {
  ObjetoHijoLista lista(&ventana, nombre);
  const ZafButton* elegido = lista ? lista->Current() : nullptr;
  return elegido ? static_cast<int>(elegido->NumberID()) : 0;
}

}  // namespace

DialogoOpciones::DialogoOpciones(int32_t tipoInformacion, PtString propietario, PtString emisor,
                                 int32_t version, PtString juegoCaracteres, DecimalesFiebdc* decimales,
                                 bool costesIndirectos)
    : ZafDialogWindow(L"DIALOGO_OPCIONES_FIEBDC", Persistencia()), decimales_(decimales) {
  TraducirVentana(this);
  SetCentered(true);
  SetOwner(zafWindowManager->First());
  PonerTexto(*this, L"PROPIETARIO", propietario.Narrow());
  PonerTexto(*this, L"EMISOR", emisor.Narrow());

  // Version 0 leaves the list with nothing chosen. Otherwise the item is looked up by the year's
  // decimal text, so 1995 selects the item named "1995".
  if (ObjetoHijoLista versiones(this, "VERSION"); versiones) {
    if (version == 0)
      versiones->SetNoncurrent(false);
    else
      versiones->SetCurrent(versiones->ItemNamed(std::to_wstring(version).c_str()));
  }
  // Only the exact text "ANSI" selects "WINDOWS"; any other value, including an empty one, selects
  // "DOS".
  if (ObjetoHijoLista juego(this, "JUEGO"); juego)
    juego->SetCurrent(juego->ItemNamed(juegoCaracteres.Narrow() == "ANSI" ? L"WINDOWS" : L"DOS"));
  // Type 0 clears the current item. An unmapped code leaves the list untouched.
  if (ObjetoHijoLista informacion(this, "INFORMACION"); informacion) {
    if (tipoInformacion == 0) {
      informacion->SetCurrent(nullptr);
      informacion->SetNoncurrent(false);
    } else if (const wchar_t* elemento = ElementoInformacion(tipoInformacion)) {
      informacion->SetCurrent(informacion->ItemNamed(elemento));
    }
  }
  // The percentage is shown only when indirect costs are on and there are decimals to read it
  // from; otherwise the field shows 0.
  if (ObjetoHijoReal costes(this, "COSTES_INDIRECTOS"); costes)
    costes->SetValue(costesIndirectos && decimales_ ? decimales_->PorcentajeCI() : 0.0);
  // The currency list gets one selected item holding the file's currency, and the same text is set
  // on the list itself.
  if (ObjetoHijoLista moneda(this, "MONEDA"); moneda && decimales_) {
    const std::wstring divisa = ConvertirAUnicode(decimales_->Divisa());
    auto* elemento = new ZafButton(0, 0, kAnchoMoneda, 1, divisa.c_str());
    elemento->SetSelected(true);
    moneda->Add(elemento);
    moneda->SetText(divisa.c_str());
  }
  CrearTablaDecimales();
}

int DialogoOpciones::Version() const { return Elegido(*this, "VERSION"); }

int DialogoOpciones::Informacion() const { return Elegido(*this, "INFORMACION"); }

// When both choices are made, the accept is put back on the event queue. Event then receives
// ZAF_DIALOG_OK with both values set and passes it to the base dialog.
void DialogoOpciones::Comprobar() {
  if (Version() != 0 && Informacion() != 0) {
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, this));
    return;
  }
  // The title and message come from the translated literals, and the notice is owned by this
  // dialog.
  ZafMessageWindow aviso(BuscarLiteralAncho("L_GENERAL_1").c_str(), ZafIconKind::Information, ZAF_MSG_OK,
                         ZAF_MSG_OK, BuscarLiteralAncho("L_AVISOVAL_4").c_str(), this);
  aviso.Control();
}

void DialogoOpciones::PonerJuego() {
  if (ZafWindowObject* juego = GetObject(L"JUEGO")) juego->SetDisabled(Version() != kVersionJuego);
}

TablaFiebdc* DialogoOpciones::Tabla() const { return dynamic_cast<TablaFiebdc*>(GetObject(L"TABLA")); }

void DialogoOpciones::CrearTablaDecimales() {
  TablaFiebdc* tabla = Tabla();
  if (!tabla) return;
  // The static callback fills each row as the table asks for it; see LlamadaRegistro.
  tabla->Record()->SetUserFunction(&DialogoOpciones::LlamadaRegistro);
  // The two columns sit side by side: the description at x 0 (width 51), the count at x 52. Both
  // are noncurrent and view-only, so the table cannot be edited.
  auto* literal = new ZafString(0, 0, 51, L"");
  literal->SetStringID(L"LITERAL");
  literal->SetNoncurrent(true);
  literal->SetViewOnly(true);
  tabla->AnadirColumna(literal, BuscarLiteralAncho("L_VALIDADOR_19").c_str());
  auto* cifras = new ZafInteger(52, 0, 7, 0);
  cifras->SetStringID(L"DECIMALES");
  cifras->SetNoncurrent(true);
  cifras->SetViewOnly(true);
  tabla->AnadirColumna(cifras, BuscarLiteralAncho("L_VALIDADOR_20").c_str());
  tabla->ColocarColumnas();
  // The last record index is one less than the row count, so rows run from 0 to kFilasDecimales −
  // 1.
  tabla->SetLastRecord(kFilasDecimales - 1);
  // Every column as wide as its title and its widest row.
  tabla->AjustarColumnas(L"");
}

void DialogoOpciones::MostrarDecimales(ZafWindowObject* registro, int fila) {
  auto* ventana = dynamic_cast<ZafWindow*>(registro);
  // This guard keeps DescripcionDecimalesIdioma and DecimalesDeFila from ever getting an
  // out-of-range row.
  if (!ventana || fila < 0 || fila >= kFilasDecimales) return;
  PonerTexto(*ventana, L"LITERAL", DescripcionDecimalesIdioma(fila));
  if (ObjetoHijoEntero cifras(ventana->GetObject(L"DECIMALES")); cifras && decimales_)
    cifras->SetValue(decimales_->DecimalesDeFila(fila));
}

// This is static so it can be set as the record's user function. It finds its dialog through the
// record's root window, and it returns 0 for every event.
ZafEventType DialogoOpciones::LlamadaRegistro(ZafWindowObject* registro, ZafEventStruct& evento,
                                              ZafEventType codigo) {
  if (codigo != S_ROW_FILL || !registro) return 0;
  // For S_ROW_FILL, the event's value carries the index of the row to fill.
  if (auto* dialogo = dynamic_cast<DialogoOpciones*>(registro->RootWindow()))
    dialogo->MostrarDecimales(registro, static_cast<int>(evento.value));
  return 0;
}

ZafEventType DialogoOpciones::Event(const ZafEventStruct& event) {
  // Raw input is mapped to a logical code first, so the 10000 to 10002 codes and L_CANCEL can be
  // matched.
  const ZafEventType codigo = ZafLogicalEvent(event);
  switch (codigo) {
    case kAceptar:
      Comprobar();
      return codigo;
    case kCancelar:
    case L_CANCEL:
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_CANCEL, this));
      return codigo;
    case kVersionElegida:
      PonerJuego();
      return codigo;
    case ZAF_DIALOG_OK:
      // An incomplete accept shows the notice and returns S_UNKNOWN without reaching the base
      // dialog, so the dialog is not closed.
      if (Version() == 0 || Informacion() == 0) {
        Comprobar();
        return S_UNKNOWN;
      }
      return ZafDialogWindow::Event(event);
    default:
      return ZafDialogWindow::Event(event);
  }
}
