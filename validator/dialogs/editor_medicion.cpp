// The measurement viewer: header, columns and the rows of the item's rebuilt measurement lines.
#include "validator/dialogs/editor_medicion.h"

#include <utility>

#include "core/literales.h"
#include "core/traduccion_ventanas.h"
#include "persistence/retenido.h"
#include "platform/toolkit/bignum.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window_manager.h"
#include "validator/controls/tabla_fiebdc.h"
#include "validator/dialogs/filas_visor.h"
#include "validator/validar_fiebdc.h"
#include "works/linea_medicion.h"
#include "works/medicion.h"
#include "works/partida.h"

namespace {

// The field width passed to FormattedText for every number shown in this viewer.
constexpr int kAnchoNumero = 30;

// Each entry gives the field identifier, its width, the literal key for its title and its
// alignment. The entries are added from column 0 in this order.
constexpr ColumnaVisor kColumnasMedicion[] = {
    {L"TIPO", 6, "L_VENTABVI_26", ZAF_HZ_LEFT},      {L"TEXTO", 22, "L_RUROROVE_7", ZAF_HZ_LEFT},
    {L"UNIDADES", 11, "L_RUROROVE_8", ZAF_HZ_RIGHT}, {L"LARGO", 11, "L_DIALMEDI_47", ZAF_HZ_RIGHT},
    {L"ANCHO", 9, "L_DIALMEDI_48", ZAF_HZ_RIGHT},    {L"ALTO", 8, "L_DIALMEDI_23", ZAF_HZ_RIGHT},
    {L"PARCIAL", 10, "L_RUROROVE_12", ZAF_HZ_RIGHT},
};

void PonerTexto(ZafWindow& ventana, const wchar_t* nombre, const std::wstring& texto) {
  if (ZafWindowObject* objeto = ventana.GetObject(nombre)) objeto->SetText(texto.c_str());
}

}  // namespace

// Zero is blanked unless mostrarCero is set. Any other value is formatted with `decimales` decimal
// places.
void MostrarNumeroGrande(double valor, int decimales, ZafWindowObject* campo, bool mostrarCero) {
  if (!campo) return;
  if (valor == 0.0 && !mostrarCero) {
    campo->SetText(L"");
    return;
  }
  const std::wstring texto =
      ZafBignumData(valor).FormattedText(ZafBignumFormat(L'%', decimales), kAnchoNumero);
  campo->SetText(texto.c_str());
}

// Each file line's type is copied out by the constructor.
EditorMedicion::EditorMedicion(Partida* partida, ListaAcotada<LineaMedicionFiebdc> lineasFichero)
    : ZafDialogWindow(L"EDITOR_UNIDAD", ValidarFiebdc::PersistenciaVentanas()), partida_(partida) {
  SetCentered(true);
  SetOwner(zafWindowManager->First());
  TraducirVentana(this);
  if (partida_) {
    PonerTexto(*this, L"CODIGO", partida_->ObtenerCodigo().Wide());
    PonerTexto(*this, L"UM", partida_->ObtenerUnidad().Wide());
    PonerTexto(*this, L"RESUMEN", partida_->ObtenerResumen().Wide());
    MostrarNumeroGrande(partida_->Cantidad1(), partida_->ObtenerDecimales(), GetObject(L"PRECIO"));
  }
  SetText(BuscarLiteralAncho("L_DIALMEDI_46").c_str());
  // Starts at 1 so that i − 1 is valid. The object just before "PRECIO" in child order gets the
  // "L_EXPOEXCE_33" text.
  for (int i = 1; i < Count(); ++i)
    if (std::wstring(Get(i)->StringID()) == L"PRECIO")
      Get(i - 1)->SetText(BuscarLiteralAncho("L_EXPOEXCE_33").c_str());
  tabla_ = dynamic_cast<TablaFiebdc*>(GetObject(L"TABLA"));
  // This must come first: CrearColumnas sets lineas_, which the loop below counts.
  CrearColumnas();
  const int numero = lineas_ ? lineas_->GetNum() : 0;
  for (int i = 0; i < numero; ++i) {
    std::wstring tipo;
    // There is one type per measurement line, not per file line. A missing entry or type 0 gives
    // an empty text. For example, with 3 lines and file types 0 and 2, the types are "", "2" and
    // "".
    if (i < lineasFichero.Numero() && lineasFichero[i].Tipo() != 0)
      tipo = std::to_wstring(lineasFichero[i].Tipo());
    tipos_.Anadir(tipo);
  }
}

EditorMedicion::~EditorMedicion() {
  // Releases the measurement kept by CrearColumnas.
  if (medicion_) medicion_->Forget();
}

void EditorMedicion::CrearColumnas() {
  if (!tabla_) return;
  tabla_->Record()->SetUserFunction(&LlenarFilaVisor<EditorMedicion>);
  AnadirColumnasVisor(*tabla_, 0, kColumnasMedicion);
  MedicionOnDemandLSet* mediciones = partida_ ? partida_->Mediciones() : nullptr;
  PtObject* objeto = nullptr;
  // Only the first measurement is used. An object that is not a Medicion is released at once, so
  // medicion_ only ever holds a Medicion.
  if (mediciones && mediciones->GetNum() > 0 && mediciones->Get(objeto, 0) == 0 && objeto) {
    if (auto* medicion = dynamic_cast<Medicion*>(objeto)) {
      medicion_ = objeto;
      lineas_ = &medicion->Lineas();
    } else {
      objeto->Forget();
    }
  }
  // With no lines this sets -1 as the last record.
  tabla_->SetLastRecord((lineas_ ? lineas_->GetNum() : 0) - 1);
}

void EditorMedicion::MostrarLineas(ZafWindowObject* registro, int fila) {
  auto* campos = dynamic_cast<ZafWindow*>(registro);
  // The line stays held while its fields are filled. A record that is not a window yields no line
  // and nothing is filled.
  const Retenido<PtObject> objeto(campos ? LineaDeFila(lineas_, fila) : nullptr);
  auto* linea = dynamic_cast<LineaMedicion*>(objeto.get());
  if (!linea) return;
  PonerTexto(*campos, L"TIPO", fila < tipos_.Numero() ? tipos_[fila] : std::wstring());
  PonerTexto(*campos, L"TEXTO", linea->Comentario().Wide());
  MostrarNumeroGrande(linea->ValorSegunTipo(), linea->DecimalesDN(), campos->GetObject(L"UNIDADES"), false);
  MostrarNumeroGrande(linea->Longitud(), linea->DecimalesDD(), campos->GetObject(L"LARGO"), false);
  MostrarNumeroGrande(linea->Latitud(), linea->DecimalesDD(), campos->GetObject(L"ANCHO"), false);
  MostrarNumeroGrande(linea->Altura(), linea->DecimalesDD(), campos->GetObject(L"ALTO"), false);
  // Unlike the other numbers, the partial shows even when it is zero.
  MostrarNumeroGrande(linea->Parcial(), linea->DecimalesDSP(), campos->GetObject(L"PARCIAL"), true);
}

ZafEventType EditorMedicion::Event(const ZafEventStruct& event) {
  // Cancel is turned into ZAF_DIALOG_OK, so Escape closes the viewer the same way an accept would.
  if (ZafLogicalEvent(event) == L_CANCEL) {
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, this));
    return L_CANCEL;
  }
  return ZafDialogWindow::Event(event);
}
