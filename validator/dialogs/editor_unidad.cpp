// The unit viewer: header, columns, the rows of the process's lines and the nested viewers.
#include "validator/dialogs/editor_unidad.h"

#include <string>

#include "bank/consumo.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/dinero.h"
#include "core/literales.h"
#include "core/traduccion_ventanas.h"
#include "persistence/retenido.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window_manager.h"
#include "validator/controls/boton_derivado.h"
#include "validator/controls/menu_emergente.h"
#include "validator/controls/tabla_fiebdc.h"
#include "validator/dialogs/editor_medicion.h"
#include "validator/dialogs/filas_visor.h"
#include "validator/validar_fiebdc.h"

namespace {

// Event code given to each row's type button as its value and to the pop-up menu's one item; Event
// answers it by opening a viewer on the current line's unit.
constexpr ZafEventType kVerDescompuesto = 10000;
constexpr ZafColorRef kFondoBotonTipo = 0xFFFF;

// The fields after the button, left to right.
constexpr ColumnaVisor kColumnasUnidad[] = {
    {L"CODIGO", 10, "L_VALIDADOR_6", ZAF_HZ_LEFT},        {L"FACTOR", 8, "L_VALIDADOR_12", ZAF_HZ_RIGHT},
    {L"RENDIMIENTO", 14, "L_VALIDADOR_23", ZAF_HZ_RIGHT}, {L"UM", 6, "L_VALIDADOR_24", ZAF_HZ_CENTER},
    {L"RESUMEN", 19, "L_VALIDADOR_7", ZAF_HZ_LEFT},       {L"PRECIO", 8, "L_VALIDADOR_15", ZAF_HZ_RIGHT},
    {L"PARCIAL", 10, "L_VALIDADOR_17", ZAF_HZ_RIGHT},
};

// Only a window that has a child of that name gets the text, so a form or record without the field
// is passed over with no error.
void PonerCabecera(ZafWindow& ventana, const wchar_t* nombre, const std::wstring& texto) {
  if (ZafWindowObject* objeto = ventana.GetObject(nombre)) objeto->SetText(texto.c_str());
}

}  // namespace

EditorUnidad::EditorUnidad(UnidadDeObra* unidad)
    : ZafDialogWindow(L"EDITOR_UNIDAD", ValidarFiebdc::PersistenciaVentanas()), unidad_(unidad) {
  TraducirVentana(this);
  SetCentered(true);
  SetOwner(zafWindowManager->First());
  // With a null unit the header stays as loaded, and CrearColumnas still builds an empty table
  // because it tests unidad_ too.
  if (unidad_) {
    PonerCabecera(*this, L"CODIGO", unidad_->ObtenerCodigo().Wide());
    PonerCabecera(*this, L"UM", unidad_->ObtenerUnidad().Wide());
    PonerCabecera(*this, L"RESUMEN", unidad_->ObtenerResumen().Wide());
    MostrarNumeroGrande(unidad_->ObtenerPrecio().Valor(), unidad_->DecimalesPrecio(), GetObject(L"PRECIO"));
  }
  // If "TABLA" is missing or is not a TablaFiebdc, tabla_ stays null: CrearColumnas returns at
  // once, no process is held and every row lookup gives null.
  tabla_ = dynamic_cast<TablaFiebdc*>(GetObject(L"TABLA"));
  CrearColumnas();
}

EditorUnidad::~EditorUnidad() {
  if (proceso_) proceso_->Forget();
}

void EditorUnidad::CrearColumnas() {
  if (!tabla_) return;
  // The record's user function is what routes each row fill to MostrarLineas of this viewer, found
  // through the record's root window.
  tabla_->Record()->SetUserFunction(&LlenarFilaVisor<EditorUnidad>);
  // The button takes cells 0 to 2, which is why the text columns are laid from cell 3.
  auto* boton = new BotonDerivado(0, 0, 3, 1, L"");
  boton->SetStringID(L"TIPO");
  boton->SetHzJustify(ZAF_HZ_LEFT);
  boton->SetBordered(false);
  boton->SetButtonKind(ZAF_FLAT_BUTTON);
  boton->SetTextColor(254, ZAF_CLR_DEFAULT);
  boton->SetBackgroundColor(252, ZAF_CLR_DEFAULT);
  boton->SetValue(kVerDescompuesto);
  tabla_->AddColumn(boton);
  AnadirColumnasVisor(*tabla_, 3, kColumnasUnidad);
  int numero = 0;
  // Only the process at index 0 is used; a failed Get or a null entry leaves proceso_ null and the
  // table empty.
  if (unidad_ && unidad_->Procesos().GetNum() > 0) {
    PtObject* objeto = nullptr;
    if (unidad_->Procesos().Get(objeto, 0) == 0 && objeto) {
      proceso_ = dynamic_cast<Proceso*>(objeto);
      // An entry that is not a Proceso is released at once, since the destructor releases only
      // proceso_.
      if (!proceso_) objeto->Forget();
    }
  }
  if (proceso_) {
    // lineas_ points into the held process and stays valid only while proceso_ is held.
    lineas_ = &proceso_->Consumos();
    numero = lineas_->GetNum();
  }
  // With no process numero is 0 and the last record is -1, an empty table; five consumptions give
  // rows 0 to 4.
  tabla_->SetLastRecord(numero - 1);
}

void EditorUnidad::MostrarLineas(ZafWindowObject* registro, int fila) {
  auto* campos = dynamic_cast<ZafWindow*>(registro);
  // A record that is not a window gives a null object, so the return below also guards every later
  // use of campos; Retenido releases the line when the function ends.
  const Retenido<PtObject> objeto(campos ? LineaDeFila(lineas_, fila) : nullptr);
  auto* linea = dynamic_cast<Consumo*>(objeto.get());
  if (!linea) return;
  const bool porcentaje = !linea->TieneUnidadDeObra() && linea->TienePorcentaje();
  if (auto* boton = dynamic_cast<BotonDerivado*>(campos->GetObject(L"TIPO"))) {
    const int imagen = linea->TieneUnidadDeObra() ? 1005 : porcentaje ? 1007 : 1020;
    boton->PonerImagen(16, 16, imagen, imagen == 1020 ? 1520 : imagen + 1, kFondoBotonTipo);
    boton->Redisplay();
  }
  PonerCabecera(*campos, L"CODIGO", linea->ObtenerCodigo().Wide());
  MostrarNumeroGrande(linea->Factor(), linea->DecimalesFactor(), campos->GetObject(L"FACTOR"));
  const uint8_t d = linea->DecimalesRendimiento();
  // For a percentage line the component price is shown divided by 100 as the yield, so a price of
  // 15 shows 0.15, and the price column shows the percentage's base instead.
  if (porcentaje) {
    Dinero valor(linea->PrecioComponente().Valor(), d);
    valor.Dividir(100.0);
    MostrarNumeroGrande(valor.Valor(), d, campos->GetObject(L"RENDIMIENTO"));
    MostrarNumeroGrande(linea->BasePorcentaje().Valor(), linea->DecimalesUltimo(),
                        campos->GetObject(L"PRECIO"));
  } else {
    MostrarNumeroGrande(linea->Rendimiento(), d, campos->GetObject(L"RENDIMIENTO"));
    MostrarNumeroGrande(linea->PrecioComponente().Valor(), linea->DecimalesPrecioComponente(),
                        campos->GetObject(L"PRECIO"));
  }
  PonerCabecera(*campos, L"UM", linea->ObtenerUnidad().Wide());
  PonerCabecera(*campos, L"RESUMEN", linea->ObtenerResumen().Wide());
  MostrarNumeroGrande(linea->PrecioElemento(1.0).Valor(), linea->DecimalesImporte(),
                      campos->GetObject(L"PARCIAL"));
}

UnidadDeObra* EditorUnidad::UnidadLineaActual() {
  // A current record is read only when the table has rows; otherwise -1 goes to LineaDeFila, which
  // answers null.
  const int fila = tabla_ && tabla_->LastRecord() >= 0 ? tabla_->CurrentRecord() : -1;
  const Retenido<PtObject> objeto(LineaDeFila(lineas_, fila));
  auto* linea = dynamic_cast<Consumo*>(objeto.get());
  // The unit is taken before the line held by objeto is released on return.
  return linea && linea->TieneUnidadDeObra() ? linea->UnidadDeObra() : nullptr;
}

void EditorUnidad::VerDescompuesto() {
  struct Puntero {
    // The destructor puts the pointer back to normal on every way out, the early return included.
    ~Puntero() { ZafSetPointer(ZAF_POINTER_NORMAL); }
  } normal;
  const Retenido<UnidadDeObra> unidad(UnidadLineaActual());
  if (!unidad) return;
  // The nested viewer is declared after the held unit, so it is destroyed before the unit is
  // released.
  EditorUnidad anidado(unidad.get());
  anidado.Control();
}

void EditorUnidad::MenuContextual(const ZafPositionStruct& posicion) {
  const Retenido<UnidadDeObra> unidad(UnidadLineaActual());
  if (!unidad) return;
  // The menu is offered only for a line whose component is a unit; its one item carries
  // kVerDescompuesto and this window.
  zafWindowManager->Add(
      CrearMenuEmergente(posicion, this, {{BuscarLiteralAncho("L_VALIDADOR_21"), kVerDescompuesto}}));
}

ZafEventType EditorUnidad::Event(const ZafEventStruct& event) {
  const ZafEventType codigo = ZafLogicalEvent(event);
  switch (codigo) {
    case L_CANCEL:
      // Escape is not handed to the base class: a ZAF_DIALOG_OK event for this window is queued
      // instead.
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, this));
      return codigo;
    case kVerDescompuesto:
      VerDescompuesto();
      return codigo;
    case TablaFiebdc::kEventoMenuContextual:
      MenuContextual(event.position);
      return codigo;
    default:
      return ZafDialogWindow::Event(event);
  }
}
