// The options dialog: the file's header data and its decimals table.
#include "validator/dialogs/dialogo_opciones.h"

#include <string>

#include "core/conversiones.h"
#include "core/decimales_fiebdc.h"
#include "core/literales.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_file.h"
#include "platform/toolkit/window_manager.h"
#include "validator/controls/tabla_fiebdc.h"

namespace {

ZafObjectPersistence& Persistencia() {
  if (zafDefaultPersistence) return *zafDefaultPersistence;
  static ZafMemoryResourceFile vacio;
  static ZafObjectPersistence sinVentanas(vacio);
  return sinVentanas;
}

void PonerTexto(ZafWindow& ventana, const wchar_t* nombre, const std::string& texto) {
  if (ZafWindowObject* objeto = ventana.GetObject(nombre)) objeto->SetText(ConvertirAUnicode(texto));
}

std::string Numero(double valor) {
  std::string texto = std::to_string(valor);
  while (!texto.empty() && texto.back() == '0') texto.pop_back();
  if (!texto.empty() && texto.back() == '.') texto.pop_back();
  return texto;
}

}  // namespace

DialogoOpciones::DialogoOpciones(int32_t /*tipoInformacion*/, PtString propietario, PtString emisor,
                                 int32_t /*version*/, PtString /*juegoCaracteres*/,
                                 DecimalesFiebdc* decimales, bool costesIndirectos)
    : ZafDialogWindow(L"DIALOGO_OPCIONES_FIEBDC", Persistencia()), decimales_(decimales) {
  SetCentered(true);
  SetOwner(zafWindowManager->First());
  PonerTexto(*this, L"PROPIETARIO", propietario.Narrow());
  PonerTexto(*this, L"EMISOR", emisor.Narrow());
  PonerTexto(*this, L"COSTES_INDIRECTOS",
             Numero(costesIndirectos && decimales_ ? decimales_->PorcentajeCI() : 0.0));
  if (decimales_) PonerTexto(*this, L"MONEDA", decimales_->Divisa());
  CrearTablaDecimales();
}

TablaFiebdc* DialogoOpciones::Tabla() const { return dynamic_cast<TablaFiebdc*>(GetObject(L"TABLA")); }

void DialogoOpciones::CrearTablaDecimales() {
  TablaFiebdc* tabla = Tabla();
  if (!tabla) return;
  tabla->Record()->SetUserFunction(&DialogoOpciones::LlamadaRegistro);
  auto* literal = new ZafString(0, 0, 51, L"");
  literal->SetStringID(L"LITERAL");
  literal->SetNoncurrent(true);
  literal->SetViewOnly(true);
  tabla->AnadirColumna(literal, BuscarLiteralAncho("L_VALIDADOR_19").c_str());
  auto* cifras = new ZafString(52, 0, 7, L"");
  cifras->SetStringID(L"DECIMALES");
  cifras->SetNoncurrent(true);
  cifras->SetViewOnly(true);
  tabla->AnadirColumna(cifras, BuscarLiteralAncho("L_VALIDADOR_20").c_str());
  tabla->ColocarColumnas();
  tabla->SetLastRecord(kFilasDecimales - 1);
}

void DialogoOpciones::MostrarDecimales(ZafWindowObject* registro, int fila) {
  auto* ventana = dynamic_cast<ZafWindow*>(registro);
  if (!ventana || fila < 0 || fila >= kFilasDecimales) return;
  PonerTexto(*ventana, L"LITERAL", DescripcionesDecimales[fila]);
  if (decimales_) PonerTexto(*ventana, L"DECIMALES", std::to_string(decimales_->DecimalesDeFila(fila)));
}

ZafEventType DialogoOpciones::LlamadaRegistro(ZafWindowObject* registro, ZafEventStruct& evento,
                                              ZafEventType codigo) {
  if (codigo != S_ROW_FILL || !registro) return 0;
  if (auto* dialogo = dynamic_cast<DialogoOpciones*>(registro->RootWindow()))
    dialogo->MostrarDecimales(registro, static_cast<int>(evento.value));
  return 0;
}

ZafEventType DialogoOpciones::Event(const ZafEventStruct& event) {
  if (ZafLogicalEvent(event) == ZAF_DIALOG_OK && !Comprobar()) return S_UNKNOWN;
  return ZafDialogWindow::Event(event);
}
