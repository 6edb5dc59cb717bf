// ValidarFiebdc: the table's pop-up menu and the two viewers of its current row - the
// decomposition of a unit and the measurement lines of an item.
#include <string>

#include "bank/unidad_de_obra.h"
#include "core/excepciones.h"
#include "core/literales.h"
#include "persistence/iterador.h"
#include "persistence/retenido.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window_manager.h"
#include "validator/controls/item_fieb.h"
#include "validator/controls/menu_emergente.h"
#include "validator/controls/tabla_fiebdc.h"
#include "validator/dialogs/editor_medicion.h"
#include "validator/dialogs/editor_unidad.h"
#include "validator/validar_fiebdc.h"
#include "works/partida.h"

namespace {

// The event each option of the pop-up menu carries: kVerDescompuesto for the row's unit
// decomposition, kVerMediciones for the row's item measurement lines.
constexpr ZafEventType kVerDescompuesto = 10001;
constexpr ZafEventType kVerMediciones = 10002;

// Shows the normal pointer when it goes, however the viewer ends.
struct PunteroNormal {
  PunteroNormal() = default;
  // Copies are deleted so that each viewer's pointer is reset by exactly one object.
  PunteroNormal(const PunteroNormal&) = delete;
  PunteroNormal& operator=(const PunteroNormal&) = delete;
  ~PunteroNormal() { ZafSetPointer(ZAF_POINTER_NORMAL); }
};

}  // namespace

// The table's current row, or -1 when there is no table, the table has no records, or the current
// record lies outside 0..LastRecord; for example, CurrentRecord -1 with LastRecord 4 gives -1.
int ValidarFiebdc::FilaActual() const {
  if (!tabla_ || tabla_->LastRecord() < 0) return -1;
  const int fila = tabla_->CurrentRecord();
  return fila >= 0 && fila <= tabla_->LastRecord() ? fila : -1;
}

// The row indexes the children of the tree's current node, so row 2 is the third child. The result
// is null for a data bank, no current node, a row out of range, or a child whose object is not a
// Partida.
Partida* ValidarFiebdc::PartidaDeFila(int fila) const {
  auto* nodo = dynamic_cast<ItemFieb*>(arbol_ ? arbol_->CurrentItem() : nullptr);
  if (EsBancoDeDatos() || !nodo || fila < 0 || fila >= nodo->Count()) return nullptr;
  auto* hijo = dynamic_cast<ItemFieb*>(nodo->Get(fila));
  return hijo ? dynamic_cast<Partida*>(hijo->Objeto()) : nullptr;
}

UnidadDeObra* ValidarFiebdc::UnidadDeFila() {
  const int fila = FilaActual();
  if (!BaseLocal() || fila < 0) return nullptr;
  // The current row's own code: the record template holds whichever row the table drew last.
  const std::string codigo = CodigoDeFila(fila);
  if (codigo.empty()) return nullptr;
  const PtString buscado(codigo);
  if (UnidadDeObra* unidad = BuscarUnidad(buscado)) return unidad;
  // After the run its index is gone: the units' iterator finds it in the working database.
  auto* unidad = ejecucion_.IteradorUnidades()
                     ? dynamic_cast<UnidadDeObra*>(ejecucion_.IteradorUnidades()->Buscar(buscado))
                     : nullptr;
  if (unidad) unidad->Remember();
  return unidad;
}

// Nothing opens when the row has neither a unit nor an item. Each option is added only for what
// the row has, so a row with both shows two options.
void ValidarFiebdc::MenuContextual(const ZafPositionStruct& posicion) {
  const int fila = FilaActual();
  if (fila < 0) return;
  const Retenido<UnidadDeObra> unidad(UnidadDeFila());
  Partida* partida = PartidaDeFila(fila);
  if (!unidad && !partida) return;
  ZafPopUpMenu* menu = CrearMenuEmergente(posicion, this, {});
  if (unidad) AnadirOpcion(*menu, {BuscarLiteralAncho("L_VALIDADOR_21"), kVerDescompuesto});
  if (partida) AnadirOpcion(*menu, {BuscarLiteralAncho("L_VALIDADOR_22"), kVerMediciones});
  zafWindowManager->Add(menu);
}

void ValidarFiebdc::VerDescompuesto() {
  // Declared first so that it is destroyed last: the pointer returns to normal after the editor
  // closes, and also when a call below raises.
  const PunteroNormal normal;
  const Retenido<UnidadDeObra> unidad(UnidadDeFila());
  if (!unidad) return;
  EditorUnidad editor(unidad.get());
  editor.Control();
}

void ValidarFiebdc::VerMediciones() {
  const PunteroNormal normal;
  const int fila = FilaActual();
  auto* nodo = dynamic_cast<ItemFieb*>(arbol_ ? arbol_->CurrentItem() : nullptr);
  Partida* partida = PartidaDeFila(fila);
  if (!partida || !nodo) return;
  const auto* hijo = dynamic_cast<ItemFieb*>(nodo->Get(fila));
  // The node's identifier is taken as the concept's position in the run's list of concepts.
  const int posicion = static_cast<int>(nodo->Identifier());
  ListaAcotada<LineaMedicionFiebdc> lineas;
  // Both indices are checked against the run's concepts and that concept's lines. When any check
  // fails, the editor still opens, with an empty list of lines.
  if (hijo && posicion >= 0 && posicion < ejecucion_.Conceptos().Numero()) {
    const int linea = hijo->LineaOrigen();
    if (linea >= 0 && linea < ejecucion_.Conceptos()[posicion].Lineas().Numero()) {
      // A file that changed since the run (error_fichero) is reported through the run, and no
      // editor opens.
      try {
        lineas = MedicionesDeLinea(posicion, linea);
      } catch (const error_fichero& e) {
        ejecucion_.Avisar(e.what());
        return;
      }
    }
  }
  EditorMedicion editor(partida, std::move(lineas));
  editor.Control();
}
