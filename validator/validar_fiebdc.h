// ValidarFiebdc: the validator window. It owns one validation run (EjecucionValidacion), starts it
// on the file the user picks, and shows what it read and built: the tree of chapters, the table of
// file values against calculated values, the decomposition and measurement viewers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/window.h"
#include "validator/ejecucion_validacion.h"

class CapituloPresupuesto;
class ItemFieb;
class Partida;
class Porcentaje;
class Presupuesto;
class TablaFiebdc;
class UnidadDeObra;
class ZafObjectPersistence;
class ZafTreeList;

// Writes the number into the field rounded as the comparisons round it (a yield of 12575.865
// shows 12.575,87), with exactly `decimales` decimals and the running locale's separators; 0 gives
// an empty text unless `mostrarCero`.
void MostrarNumeroCelda(double valor, int decimales, ZafWindowObject* campo, bool mostrarCero);

class ValidarFiebdc : public ZafWindow {
 public:
  // Where the run asks the user to confirm the file's data; false when the user declines.
  using ConfirmarOpciones = std::function<bool(const ValidarFiebdc&, OpcionesValidacion&)>;
  using AbrirVisor = EjecucionValidacion::AbrirVisor;
  using ArrancarVisor = EjecucionValidacion::ArrancarVisor;

  // Loads the window "VISUALIZADOR_FIEBDC" through the default persistence (an empty window when
  // there is none), holds the working directory until its end (EjecucionValidacion::
  // RetenerCarpeta: carpeta_ocupada when another process of the program holds it, and nothing of
  // the folder touched), empties "fiebdc.err", loads the language texts, builds the menu, the
  // panes and the table's columns, removes a working database left by an earlier run of the
  // program (a failure there is ignored) and queues event 10000.
  ValidarFiebdc();
  // Reiniciar: the views emptied, "fiebdc.err" and the working database removed (from the folder
  // the window holds).
  ~ValidarFiebdc() override;
  ValidarFiebdc(const ValidarFiebdc&) = delete;
  ValidarFiebdc& operator=(const ValidarFiebdc&) = delete;

  // The menu and view events: 10000 select and validate, 10003 the file's header data, 10004 the
  // about box; 10001, 10002, 11000-11002 and 12000 belong to the views. While one of them is being
  // handled (a run polls its progress, a dialog is open), and while a notice of the window is up,
  // the window ignores 10000-12000 and any close request.
  ZafEventType Event(const ZafEventStruct& event) override;
  // The chosen FIEBDC-3 path (several joined by ";"), empty when the user cancelled.
  std::string SeleccionarFichero();
  // Rebuilds the table's columns for the layout in use (10002 chapters, 10003 items).
  void CrearColumnas();
  // The views after a run: the file's path and title and the tree of its root and chapters (each
  // node red where its stored amount differs from the file's); then the current node's amounts
  // and table.
  void MostrarFichero();
  void MostrarImportes();
  // Makes the node of the concept at `posicion` for the object under `padre`; with `expandir` its
  // chapters' nodes too. `factor` multiplies an item's file price for its colour.
  void CrearNodo(int posicion, PtObject* objeto, ZafWindow* padre, bool expandir, double factor);
  // Makes the children of the node of the concept at `posicion`.
  void ExpandirConcepto(int posicion, ZafWindow* nodo, bool expandir);
  // Makes the children of the tree's current node when it has none.
  void ExpandirNodoActual();
  // The table's record callback: -421 fills the row of the event's value (MostrarFila), -3502 and
  // -3503 mark the record selected or not; always 0.
  static ZafEventType LlamadaRegistro(ZafWindowObject* registro, ZafEventStruct& evento, ZafEventType codigo);
  // Fills the record with row `fila` of the picked node: the file's factor, quantity, price and
  // partial beside the working database's, red where they differ; empty when there is no such row.
  int MostrarFila(ZafWindowObject* registro, int fila);
  // The right button on the table (event 12000, `posicion` in the window manager's pixels): a
  // pop-up menu with "Ver descompuesto..." for a row of a unit, "Ver mediciones..." for an item.
  void MenuContextual(const ZafPositionStruct& posicion);
  // The decomposition of the current row's unit (event 10001) and the measurement lines of its item
  // (event 10002), each in a modal viewer; nothing without one. The pointer ends normal.
  void VerDescompuesto();
  void VerMediciones();
  // The table's current row, -1 when it has none.
  int FilaActual() const;
  // The code row `fila` shows in "CODIGO", worked out as filling the row would but without filling
  // the table's record template (which holds whichever row was drawn last); empty when the row
  // shows none.
  std::string CodigoDeFila(int fila) const;
  // Whether an event of the window is being handled (a run, the selector or a dialog).
  bool Ocupada() const { return ocupada_; }
  TablaFiebdc* Tabla() const { return tabla_; }
  ZafTreeList* Arbol() const { return arbol_; }
  int32_t DisposicionTabla() const { return disposicionTabla_; }
  void PonerDisposicionTabla(int32_t disposicion) { disposicionTabla_ = disposicion; }

  // The run the window owns: what it read and built, for the views and the tests.
  EjecucionValidacion& Ejecucion() { return ejecucion_; }
  const EjecucionValidacion& Ejecucion() const { return ejecucion_; }

  // The views emptied (VaciarVistas), then the run reset (EjecucionValidacion::Reiniciar).
  void Reiniciar();
  // The views let go of the last run: no tree, no table rows, the file's name, title and amount
  // boxes empty, the bank chapter's units given up. Every run started on the window's run calls it
  // first (the run's SoltarVistas seam), before the working database goes.
  void VaciarVistas();
  // One validation of the files named by `ruta` (EjecucionValidacion::ValidarFichero), its notices
  // over this window; the views are emptied as it starts and stay so (MostrarFichero fills them).
  void ValidarFichero(const std::string& ruta) { ejecucion_.ValidarFichero(ruta); }
  // The record checks of a run alone (EjecucionValidacion::ComprobarRegistros).
  void ComprobarRegistros(const std::string& ruta, bool recalcular = false) {
    ejecucion_.ComprobarRegistros(ruta, recalcular);
  }
  // The seams of the run: the confirmation is asked with this window.
  void PonerConfirmarOpciones(ConfirmarOpciones confirmar);
  void PonerAbrirVisor(AbrirVisor abrir) { ejecucion_.PonerAbrirVisor(std::move(abrir)); }
  void PonerAbrirVisor(ArrancarVisor abrir) { ejecucion_.PonerAbrirVisor(std::move(abrir)); }

  // The run's names, kept on the window as calls into it (each described on EjecucionValidacion).
  void AbrirBaseLocal(bool crear) { ejecucion_.AbrirBaseLocal(crear); }
  UnidadDeObra* BuscarUnidad(PtString codigo) { return ejecucion_.BuscarUnidad(std::move(codigo)); }
  Porcentaje* BuscarPorcentaje(PtString codigo) { return ejecucion_.BuscarPorcentaje(std::move(codigo)); }
  Presupuesto* BuscarPresupuesto(PtString codigo) { return ejecucion_.BuscarPresupuesto(std::move(codigo)); }
  Presupuesto* BuscarPresupuestoObra(PtString codigo) {
    return ejecucion_.BuscarPresupuestoObra(std::move(codigo));
  }
  CapituloPresupuesto* BuscarCapituloPresupuesto(PtString codigo) {
    return ejecucion_.BuscarCapituloPresupuesto(std::move(codigo));
  }
  void ComprobarConcepto(std::string codigo) { ejecucion_.ComprobarConcepto(std::move(codigo)); }
  int32_t IndiceConcepto(std::string_view codigo) const { return ejecucion_.IndiceConcepto(codigo); }
  ListaAcotada<std::string>& ErroresRegistro() { return ejecucion_.ErroresRegistro(); }
  bool EsBancoDeDatos() const { return ejecucion_.EsBancoDeDatos(); }
  std::string ProgramaEmisor() const { return ejecucion_.ProgramaEmisor(); }
  std::string CodigoRaiz() const { return ejecucion_.CodigoRaiz(); }
  CapituloPresupuesto* CapituloRaiz() const { return ejecucion_.CapituloRaiz(); }
  int32_t Version() const { return ejecucion_.Version(); }
  void RegistrarDescomposicion(bool esY) { ejecucion_.RegistrarDescomposicion(esY); }
  void ComprobarRegistroV() { ejecucion_.ComprobarRegistroV(); }
  void ComprobarRegistroK() { ejecucion_.ComprobarRegistroK(); }
  void ComprobarRegistroD(int pasada) { ejecucion_.ComprobarRegistroD(pasada); }
  void ComprobarRegistroM(bool sustituir) { ejecucion_.ComprobarRegistroM(sustituir); }
  void ComprobarRegistroC() { ejecucion_.ComprobarRegistroC(); }
  void ComprobarRegistroA() { ejecucion_.ComprobarRegistroA(); }
  void ComprobarRegistroB() { ejecucion_.ComprobarRegistroB(); }
  void ComprobarRegistroE() { ejecucion_.ComprobarRegistroE(); }
  void ComprobarRegistroF() { ejecucion_.ComprobarRegistroF(); }
  void ComprobarRegistroG() { ejecucion_.ComprobarRegistroG(); }
  void ComprobarRegistroI() { ejecucion_.ComprobarRegistroI(); }
  void ComprobarRegistroJ() { ejecucion_.ComprobarRegistroJ(); }
  void ComprobarRegistroL() { ejecucion_.ComprobarRegistroL(); }
  void ComprobarRegistroO() { ejecucion_.ComprobarRegistroO(); }
  void ComprobarRegistroP() { ejecucion_.ComprobarRegistroP(); }
  void ComprobarRegistroQ() { ejecucion_.ComprobarRegistroQ(); }
  void ComprobarRegistroR() { ejecucion_.ComprobarRegistroR(); }
  void ComprobarRegistroT() { ejecucion_.ComprobarRegistroT(); }
  void ComprobarRegistroW() { ejecucion_.ComprobarRegistroW(); }
  void ComprobarRegistroX() { ejecucion_.ComprobarRegistroX(); }
  // What the run read and built, as the views show it.
  LectorFiebdc& Lector() { return ejecucion_.Lector(); }
  ListaConceptosFiebdc& Conceptos() { return ejecucion_.Conceptos(); }
  const ListaConceptosFiebdc& Conceptos() const { return ejecucion_.Conceptos(); }
  ListaAcotada<LineaMedicionFiebdc> MedicionesDeLinea(int posicion, int linea) const {
    return ejecucion_.MedicionesDeLinea(posicion, linea);
  }
  const CabeceraFiebdc& Cabecera() const { return ejecucion_.Cabecera(); }
  ObraGBD* BaseLocal() const { return ejecucion_.BaseLocal(); }
  int32_t TipoInformacion() const { return ejecucion_.TipoInformacion(); }
  int32_t TipoInformacionAnterior() const { return tipoInformacionAnterior_; }

  // The persistence the program's windows are loaded through: the default one, or an empty one
  // when the program set none.
  static ZafObjectPersistence& PersistenciaVentanas();

 private:
  // Construction steps after the texts are loaded: menu, splitter and panes, place, columns.
  void ConstruirVentana();
  void ValidarSeleccion();
  void MostrarInformacionFichero();
  void MostrarAcercaDe();

  // Where a budget row stands: the picked node's child at the row, the concept it names and the
  // line of the picked concept it pairs with; no child when the row has not all three.
  struct LugarFila {
    ItemFieb* hijo = nullptr;
    int indice = -1;
    int linea = -1;
  };
  // The position of the picked node's concept, -1 without a node, a working database or a concept
  // (`nodo` is the node, or null).
  int PosicionNodoActual(ItemFieb*& nodo) const;
  LugarFila LugarDeFila(ItemFieb& nodo, int posicion, int fila) const;
  // The unit of row `fila` of a price bank - of every unit (`todas`) or of the picked chapter - as
  // the set gives it (the caller releases it); null when there is none.
  PtObject* ObjetoFilaBanco(bool todas, int fila) const;
  // The rows of each kind.
  void MostrarFilaCapitulo(ZafWindow& campos, CapituloPresupuesto& capitulo, const ConceptoFiebdc& concepto);
  void MostrarFilaPartida(ZafWindow& campos, ItemFieb& nodo, int linea, Partida& partida,
                          const ConceptoFiebdc& concepto);
  // A unit of the bank (`todas`) or of the picked chapter.
  void MostrarFilaBanco(ZafWindow& campos, bool todas, int fila);
  // The partial of line `linea` of the picked concept as the file gives it, kept in the line;
  // a percentage's base works out first the partials of the lines above not shown yet.
  double ParcialLinea(ConceptoFiebdc& actual, ZafWindow& nodo, int linea, Partida& partida,
                      const ConceptoFiebdc& concepto);
  double CalcularParcialPendiente(ConceptoFiebdc& actual, ZafWindow& nodo, int linea);
  // The unit of the bank whose code the current row shows (held by the caller), null when none.
  UnidadDeObra* UnidadDeFila();
  // The item of the picked node's child at the row, null when that child is no item (not held).
  Partida* PartidaDeFila(int fila) const;

  EjecucionValidacion ejecucion_;
  ZafTreeList* arbol_ = nullptr;
  TablaFiebdc* tabla_ = nullptr;
  bool ocupada_ = false;
  int32_t disposicionTabla_ = 10002;
  // The information type of the run before the last one, for the table's columns.
  int32_t tipoInformacionAnterior_ = 0;
  // The units of the bank chapter selected last.
  std::unique_ptr<PtObjectSet> unidadesCapitulo_;
};
