// EjecucionValidacion: one validation run of FIEBDC-3 files, apart from any window: the reader,
// the lists of what was read, the record error list, the header values, the working database
// "RUROROVE" with its sets and iterators, every pass, the recalculation and the report.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/lista_acotada.h"
#include "core/reserva_listas.h"
#include "core/tabla_codigos.h"
#include "fiebdc/cabecera_fiebdc.h"
#include "fiebdc/lector_fiebdc.h"
#include "fiebdc/lista_conceptos_fiebdc.h"
#include "persistence/cadenas_persistentes.h"
#include "persistence/retenido.h"
#include "platform/objectdb/lookup_tables.h"
#include "validator/carpeta_trabajo.h"
#include "validator/indice_diferidos.h"
#include "validator/indice_mediciones.h"
#include "validator/informe_fiebdc.h"
#include "validator/mediciones_fichero.h"

class Banco;
class CapituloPresupuesto;
class Dinero;
class Elemento;
class Iterador;
class Obra;
class ObraGBD;
class Porcentaje;
class Presupuesto;
class RegistroDescomposicion;
class UnidadDeObra;

// Cleared when a run creates its working database; set by the ~K check when the file declares
// indirect costs.
extern bool CostesIndirectosDeclarados;
// Cleared when a run creates its working database; set by the ~C check at the file's root concept.
extern bool RaizFiebdcEncontrada;

// What the user confirms before the second pass: the format version year and the information
// type (10000 budget, 10010 certification, 10001 price bank).
struct OpcionesValidacion {
  int32_t version = 0;
  int32_t tipoInformacion = 0;
};

// Told once how the start of the report's viewer ended: true when a viewer shows the report.
using FinVisor = std::function<void(bool mostrado)>;

// Starts the desktop's viewer on the report ("xdg-open" searched on the program path, an argument
// vector, no shell, its outputs discarded) and goes on without waiting for it: `fin` hears false at
// once when there is none or it cannot start; otherwise the event loop looks every little while for
// the starter's end, reaps it, and tells `fin` whether it ended well (exit code 0).
void AbrirVisorEscritorio(const std::string& ruta, FinVisor fin);

class EjecucionValidacion {
 public:
  // Where the run asks the user to confirm the file's data; false when the user declines.
  using ConfirmarOpciones = std::function<bool(const EjecucionValidacion&, OpcionesValidacion&)>;
  // Where the run opens a report that holds blocks (the desktop's viewer). It tells `fin` once,
  // at once or later (the run goes on meanwhile), whether something shows the report.
  using ArrancarVisor = std::function<void(const std::string& ruta, FinVisor fin)>;
  // A viewer that answers at once whether it shows the report.
  using AbrirVisor = std::function<bool(const std::string& ruta)>;
  // Where the run shows a notice to the user (a message box of the window).
  using MostrarAviso = std::function<void(const std::string& texto)>;
  // What makes the progress of the passes after the first (the window's progress box).
  using CrearProgreso = LectorFiebdc::CrearProgreso;
  // Where whoever shows the last run's objects (the window's views) lets go of them.
  using SoltarVistas = std::function<void()>;

  // A run with nothing read yet: the header values of a budget of the current format year.
  EjecucionValidacion();
  // Reiniciar: removes "fiebdc.err" and the working database (when the run holds the working
  // directory; a run that never held it removes nothing).
  ~EjecucionValidacion();
  EjecucionValidacion(const EjecucionValidacion&) = delete;
  EjecucionValidacion& operator=(const EjecucionValidacion&) = delete;

  // Forgets everything of the previous run: the report file (kept when no viewer could show it:
  // the user was told where it is), the lists, the sets and iterators, and the working database
  // (closed, destroyed and its folder removed), whatever state a failed run left them in. Never
  // raises. Whoever shows the run's objects lets them go first. The files go only from a working
  // directory the run holds (RetenerCarpeta).
  void Reiniciar();
  // Takes, or keeps, the hold of the working directory in which the run makes and removes its
  // report and its working database, shared with every holder of it in this process (the window
  // and its run) until the run goes. Raises carpeta_ocupada when another process of the program
  // holds it, std::runtime_error when its lock file cannot be made; nothing in the folder changes
  // then. The run's start takes it; so does a window's start, before it touches the folder.
  void RetenerCarpeta();
  // Whether the run holds the working directory as it is now.
  bool RetieneCarpeta() const;
  // One validation of the files named by `ruta` (names joined by ";"): every pass, the report
  // "fiebdc.err" and, at the end, the viewer on the report or the notice that there are no
  // errors. No exception leaves it but carpeta_ocupada, raised before anything is touched when
  // another process of the program holds the working directory (RetenerCarpeta); any other
  // failure is shown in an "Aviso" notice (a user's cancel or a declined confirmation silently).
  void ValidarFichero(const std::string& ruta);
  // The record checks of a run alone, for fuzzing them: every pass of `ruta` with each record
  // handed to the checks of its letter and pass and the report written, on the working database of
  // the previous call (made at the first), which is left as it was: all of it is one transaction,
  // given up at the end. With `recalcular`, the recalculation after the last pass too (inside the
  // same transaction). No viewer, no notice at the end; a failure is shown, or carpeta_ocupada
  // raised, as in ValidarFichero.
  void ComprobarRegistros(const std::string& ruta, bool recalcular = false);

  // Creates the working database "RUROROVE" in the working directory (`crear`; otherwise opens the
  // one held) with its sets and iterators, and resets the header values. Raises error_poet, and,
  // to create it, what RetenerCarpeta raises.
  void AbrirBaseLocal(bool crear);
  // The finds of units, elements, budget chapters and percentages answer an object held by the
  // caller, or null; they find what the run created through its index.
  UnidadDeObra* BuscarUnidad(PtString codigo);
  // The basic element of exactly that code, or null.
  Elemento* BuscarElemento(std::string_view codigo);
  // The same finds for a code whose HashCodigo the caller has.
  Elemento* BuscarElemento(std::string_view codigo, uint64_t hash);
  UnidadDeObra* BuscarUnidad(std::string_view codigo, uint64_t hash);
  // Asks for the slots of the element, unit and percentage indexes where the finds of these codes
  // start, and for the elements' and units' entries they hold, ahead of a record's finds, so that
  // those finds wait for memory together rather than one after another. Changes nothing in the
  // indexes; answers the codes' hashes, in the run's room for them, valid until the next call.
  std::vector<uint64_t>& AnticiparComponentes(const ListaAcotada<std::string>& codigos);
  // The same for one code, and for the index of decomposed codes: what a ~C record and a ~D
  // record's parent ask for.
  void AnticiparCodigo(std::string_view codigo) const;
  // The same for a code of that HashCodigo.
  void AnticiparCodigo(uint64_t hash) const;
  // Whether the working database holds a basic element of the run.
  bool HayElementos() const { return !elementos_.Vacia(); }
  // Keeps the run's new object of that kind in the index (the caller keeps its own hold).
  void RegistrarElemento(std::string_view codigo, Elemento* elemento);
  void RegistrarUnidad(std::string_view codigo, UnidadDeObra* unidad);
  void RegistrarPorcentaje(std::string_view codigo, Porcentaje* porcentaje);
  // Forgets the element of that code (it became a unit).
  void OlvidarElemento(std::string_view codigo);
  // The percentage of exactly that code, or null.
  Porcentaje* BuscarPorcentajeExacto(std::string_view codigo);
  // A unit of work in the element's place for the decomposition rules (Elemento::
  // CrearUnidadEquivalente: same code, texts, unit and price; the element's lines move to it and
  // the element is deleted); the unit takes the element's place in the run's index. Gives back
  // the caller's hold of the element.
  void ConvertirEnUnidad(const std::string& codigo, Elemento* elemento);
  // Takes over the hold of an object to store once, with the others, when the pass ends: a
  // component whose where-used list changed, a chapter placed under its parent. Null is ignored.
  void DiferirGuardado(PtObject* componente);
  // Drops the pending store of an object, with its hold: one that goes (deleted, or replaced by
  // another), or one just stored whole. Nothing when none is pending.
  void OlvidarDiferido(PtObject* objeto);
  // Stores and releases the components handed over by DiferirGuardado. Raises error_poet.
  void GuardarDiferidos();
  // Keeps an item the structure rules made loaded until the run ends (a hold of its own), so
  // that the measurement pass and the recalculation find it in memory instead of reading it again.
  void RetenerPartida(PtObject* partida);
  // Keeps the process a unit's decomposition has just written, with its lines, loaded (a hold of
  // its own) until the chapters' amounts are worked out, which price the unit and then find them
  // in memory instead of reading them again; only while the lines kept stay within the run's
  // budget (MaximoLineasRetenidas).
  void RetenerDescomposicion(PtObject* proceso, std::span<PtObject* const> lineas);
  // Gives up those holds (a run that prices nothing from them gives them up before it writes
  // anything else: a process or line changed in memory is then read again as stored).
  void SoltarDescomposiciones();
  // The most decomposition lines a run keeps loaded (about 300 bytes each with their share of the
  // process): the real file's 11 328 lines fit. Answers the previous budget (a test sets 0 to
  // compare with a run that keeps none).
  static std::size_t PonerMaximoLineasRetenidas(std::size_t lineas);
  // Asks for the concept of a code that nothing in the working database has; adds nothing yet
  // (no parametric library is read by the run).
  void ImportarConcepto(const std::string& codigo);
  // The budget chapter of that code, or null.
  CapituloPresupuesto* BuscarCapituloPresupuesto(PtString codigo);
  // The lump-sum budget of that code, or null; the run's budget index holds it until the pass
  // ends.
  Presupuesto* BuscarPresupuesto(PtString codigo);
  // The item budget (one the work's items may refer to) of that code, held by the caller; null
  // when none.
  Presupuesto* BuscarPresupuestoObra(PtString codigo);
  // Gives up the run's budget index: the work's lists of item and lump-sum budgets are read again
  // at the next find. Done when a pass ends.
  void OlvidarPresupuestos();
  // Takes a budget the pass has just made (stored, in none of the work's lists) for the work's
  // list of lump-sum budgets (`alzado`) or of item budgets, with a hold of its own; the finds
  // answer it at once. The lists and the work are written once, when the pass ends
  // (GuardarPresupuestosObra): storing the work for each budget wrote its whole lists each time.
  void AnotarPresupuestoObra(Presupuesto* presupuesto, bool alzado);
  // Appends the budgets noted in the pass to the work's lists, in the order noted, and stores the
  // work once; nothing when none was noted. Raises error_poet.
  void GuardarPresupuestosObra();
  // Keeps a budget chapter the structure rules made in the index, in place of any earlier chapter
  // of that code (the caller keeps its own hold).
  void RegistrarCapituloPresupuesto(std::string_view codigo, CapituloPresupuesto* capitulo);
  // The percentage of that code; a code starting with "%" is also tried without it. Null if none.
  Porcentaje* BuscarPorcentaje(PtString codigo);
  // The same find for a code whose HashCodigo the caller has.
  Porcentaje* BuscarPorcentaje(std::string_view codigo, uint64_t hash);
  // Appends "Codigo vacio." or "El concepto no existe." to the record errors unless the code,
  // without its trailing "#", with or without a leading "%", names a concept read from the file.
  void ComprobarConcepto(std::string codigo);
  // Position of the concept of exactly that code in the concept list; 2147483647 when none.
  int32_t IndiceConcepto(std::string_view codigo) const;
  ListaAcotada<std::string>& ErroresRegistro() { return erroresRegistro_; }
  bool EsBancoDeDatos() const { return cabecera_.tipoInformacion == InformacionBancoDatos; }
  std::string ProgramaEmisor() const { return cabecera_.programaEmisor; }
  std::string CodigoRaiz() const { return codigoRaiz_; }
  CapituloPresupuesto* CapituloRaiz() const { return capituloRaiz_; }

  // The format version year of the file as read so far (0 before its ~V record).
  int32_t Version() const { return cabecera_.version; }

  // Empty chapters of the budget of execution by materials take their namesake's contents or a
  // unit priced at their stored amount (the file's price of the chapter) (completar_capitulos.cpp).
  // Part of the recalculation after the last pass; raises error_poet. The chapters it changed are
  // written; the budget's chapters are answered held, for the chapters' amounts that follow, which
  // write every one of them (RecalcularCapitulos), to hold until then.
  std::vector<Retenido<CapituloPresupuesto>> CompletarCapitulos(Obra& obra);
  // Every chapter of the budget recomputed from its items and sub-chapters (its first amount, in
  // place of the file's price it held), and its first amount copied into its second; every chapter
  // of the budget is written. Part of the recalculation, after the completion.
  void RecalcularCapitulos(Presupuesto& material);

  // Record checks of pass 0.
  void ComprobarRegistroV();
  void ComprobarRegistroK();
  // Keeps the parent code of a ~D (or ~Y, `esY`) record; a second ~D of a code is a repeat.
  void RegistrarDescomposicion(bool esY);
  // The decomposition records of pass 2, and of pass 3 in a budget.
  void ComprobarRegistroD(int pasada);
  // The measurement records of the last pass: ~M (`sustituir`) and ~N.
  void ComprobarRegistroM(bool sustituir);
  // The budget lists the measurement lookups walk, loaded once and kept until the pass ends.
  IndiceMediciones& IndiceMedicionesPasada();
  // Gives up the lists of the measurement lookups.
  void OlvidarIndiceMediciones();
  // Record checks of pass 1.
  void ComprobarRegistroC();
  void ComprobarRegistroA();
  void ComprobarRegistroB();
  void ComprobarRegistroE();
  void ComprobarRegistroF();
  void ComprobarRegistroG();
  void ComprobarRegistroI();
  void ComprobarRegistroJ();
  void ComprobarRegistroL();
  void ComprobarRegistroO();
  void ComprobarRegistroP();
  void ComprobarRegistroQ();
  void ComprobarRegistroR();
  void ComprobarRegistroT();
  void ComprobarRegistroW();
  void ComprobarRegistroX();

  // Keeps the codes of the units a unit's decomposition names (every code of a decomposition that
  // made no lines, in a budget without basic elements); a later record of the unit replaces them.
  // A code that comes back to the unit through what is kept closes a circle: the message naming
  // it goes to `errores` (the record's), and the code is not kept.
  void AnotarDescomposicionUnidad(const std::string& unidad, std::vector<std::string> codigos,
                                  ListaAcotada<std::string>& errores);
  // Whether the unit is reached from `desde` (or is it) through the decompositions kept; the codes
  // on the way, `desde` first and the unit last, go to `camino`.
  bool CaminoHastaUnidad(const std::string& desde, const std::string& unidad,
                         std::vector<const std::string*>& camino) const;
  // Lets go of what the decompositions named (the circles were named as they closed).
  void OlvidarDescomposicionesUnidades();

  // Whether a ~D or ~Y record of pass 0 decomposes the code (marks removed).
  bool EstaDescompuesto(std::string_view codigo) const { return indiceDescompuestos_.Contiene(codigo); }
  const ListaAcotada<std::string>& CodigosDescompuestos() const { return codigosDescompuestos_; }
  const ListaAcotada<std::string>& DescomposicionesRepetidas() const { return descomposicionesRepetidas_; }

  // What the run read and built, for the views and the tests.
  LectorFiebdc& Lector() { return lector_; }
  ListaConceptosFiebdc& Conceptos() { return conceptos_; }
  const ListaConceptosFiebdc& Conceptos() const { return conceptos_; }
  // The measurement lines the file's ~M and ~N records hang under line `linea` of the concept at
  // `posicion`, read again from the file. Raises error_fichero when the file cannot be read or
  // changed since the run.
  ListaAcotada<LineaMedicionFiebdc> MedicionesDeLinea(int posicion, int linea) const {
    return medicionesFichero_.Lineas(posicion, linea);
  }
  const CabeceraFiebdc& Cabecera() const { return cabecera_; }
  ObraGBD* BaseLocal() const { return baseLocal_.get(); }
  int32_t TipoInformacion() const { return cabecera_.tipoInformacion; }

  // Seams replaced by the window, its dialogs and the desktop: by default the confirmation accepts
  // the header's values as they stand, the viewer is started through the operating system, the
  // notices are kept (`Avisos`) and the passes show no progress, so a run alone makes no window.
  void PonerConfirmarOpciones(ConfirmarOpciones confirmar) { confirmar_ = std::move(confirmar); }
  void PonerAbrirVisor(ArrancarVisor abrir) { abrirVisor_ = std::move(abrir); }
  void PonerAbrirVisor(AbrirVisor abrir);
  void PonerMostrarAviso(MostrarAviso mostrar) { mostrarAviso_ = std::move(mostrar); }
  void PonerCrearProgreso(CrearProgreso crear) { lector_.PonerCrearProgreso(std::move(crear)); }
  // Called as every run starts (ValidarFichero, ComprobarRegistros), before anything of the last
  // run goes: the concept list, the run's objects, the working database.
  void PonerSoltarVistas(SoltarVistas soltar) { soltarVistas_ = std::move(soltar); }
  // A notice to the user: through the seam when one is set, else kept.
  void Avisar(const std::string& texto);
  // The notices of the last run that no seam showed, in order.
  const std::vector<std::string>& Avisos() const { return avisos_; }

  // The iterator over the working database's units in code order, for the views; null without one.
  Iterador* IteradorUnidades() const { return iteradorUnidades_.get(); }
  // The path of the file the last run was reading when it ended.
  const std::string& RutaLeida() const { return rutaLeida_; }
  // Whether the last run read its file through its last pass (and, for ValidarFichero, made its
  // report and recalculated): false after a run refused before the second pass, declined in the
  // confirmation, cancelled or failed, and before any run.
  bool Terminada() const { return terminada_; }
  // The amount decimals of the working database's bank (2 without a bank).
  int DecimalesDC() const;
  // Removes the folder "RUROROVE" of the working directory as the database manager removes it;
  // a failure is ignored. The remains a killed run left (a folder without a database, the
  // temporaries of its making) go too. Nothing happens unless the run holds the working directory.
  void BorrarBaseLocal();

 private:
  // What is left in the folder `ruta` once the manager could not remove it: the databases' own
  // files and temporaries, "titulo.txt" and the folders then empty. Only from a folder held.
  void BorrarRestosBaseLocal(const std::string& ruta);
  // The run of ValidarFichero (`completa`) or of ComprobarRegistros (with its `recalcular`), in
  // the named steps below (ejecucion_validacion.cpp).
  void Validar(const std::string& ruta, bool completa, bool recalcular = true);
  // What the passes of one run share (defined beside Validar).
  struct Recorrido;
  // The run's start: what the previous run left forgotten (all of it for a whole run), the file
  // opened and the working database made (or, for the checks alone, the one held kept). Answers
  // the last pass as the header values stand. Raises error_poet and the reader's errors.
  int Empezar(const std::string& ruta, bool completa);
  // Before the second pass: a file older than the 2016 format or a price bank refused in a notice;
  // otherwise the bank's currency and, for a whole run, the user's confirmation of the file's
  // data, which decides the last pass. Answers false when the run ends here.
  bool ConfirmarDatos(Banco* banco, bool completa, int& ultimaPasada);
  // One pass over the records: each handed to the checks of its letter, its breaches written to
  // the report; pass 0 notes every record's place and letter for the passes after it.
  void LeerPasada(Recorrido& recorrido, int pasada);
  // The end of a pass before its transaction is committed: the lists kept for it let go, the
  // circles among the decompositions named (pass 2), a file without records said to be so (pass 0),
  // the report's blocks written out and the pending objects stored.
  void CerrarPasada(Recorrido& recorrido, int pasada);
  // A run broken off: the open transactions given up and the failure shown in a notice (a user's
  // cancel silently).
  void AvisarFallo(const std::exception_ptr& fallo);
  // What a run read and kept in memory (the report file, the lists, the run's objects), not the
  // working database. Never raises.
  void OlvidarLectura();

  // The end of a run: the viewer on a report that holds blocks, or a notice with the report's full
  // path when no viewer could be started (at once, or when the viewer's starter ends with a
  // failure while the report is still this run's); "No se han encontrado errores" for an empty
  // report.
  void MostrarInforme();
  // Nothing shows the run's report: the user is told where it is, and it stays after the run goes.
  void AvisarInformeSinVisor();
  // A field of the record read as a list: sub-fields up to "\" or "|", repeated while the read
  // stopped at "\". Calls `f(sub-field)` for each, a view valid until the next field is read.
  template <class F>
  void LeerLista(F&& f) {
    do {
      f(lector_.LeerCampoVista("\\|", RecorteAmbos));
    } while (lector_.CaracterActual() == '\\');
  }
  // The decimals of a ~C record's prices against `decimales` (one message per price over it).
  void ComprobarDecimalesPrecios(std::span<const std::string> precios, int decimales);
  // The object of a new ~C concept in the working database; answers its kind and sets the
  // decimals to test (-1: none) and the position in the concept list (-1: appended).
  int32_t ClasificarConcepto(std::string& codigo, const std::string& unidad, const std::string& resumen,
                             double precio, std::string_view tipo, int& decimales, int& posicion);
  // Today's date (yyyymmdd), taken once a run.
  int32_t FechaDeHoy();

  // The recalculation after the last pass (recalculo_validacion.cpp), inside the run's error
  // handling: the bank's mode and ~K text, for a budget the indirect-costs adjustment, the lump-sum
  // items made priced items and the chapter completion, every process marked, then the budget's
  // chapters recomputed and the budget of execution by materials summed from them, or a price
  // bank's units priced again. One transaction. Raises
  // error_poet.
  void Recalcular();
  // The units of the file's indirect costs "%CI" (ajuste_costes_indirectos.cpp).
  void AjustarCostesIndirectos(Banco& banco);
  // Every unit that another unit's decomposition uses priced from its own lines, its components
  // before it, each once (precios_auxiliares.cpp): the units the chapters price then read their
  // auxiliary units' recalculated prices through every level. The prices stay remembered for the
  // open round of remembered prices. Raises error_poet.
  void PreciarUnidadesAuxiliares();
  // A price bank's units whose stored price differs from the file's are computed again, with the
  // progress window's "Calculando precios".
  void RecalcularPreciosBanco();
  // The codes of the run's units in code order.
  std::vector<std::string> CodigosUnidades() const;
  // Gives up the holds of the run's object index and empties it.
  void SoltarObjetos();
  // Takes the working database's percentages into the run's index, once a run (at its first
  // percentage lookup, after the ~K record of pass 0 has made "%CI" where it was missing).
  void IndexarPorcentajesBanco();
  // Takes the work's item budgets and lump-sum budgets into the run's budget index, by code as
  // stored, once until it is given up.
  void IndexarPresupuestos();
  // Adds the object (with its own hold) to the index under the code, giving up the hold of an
  // earlier object of that code.
  static void Indexar(TablaCodigos<PtObject*>& indice, std::string_view codigo, PtObject* objeto);
  static void Indexar(TablaCodigos<PtObject*>& indice, std::string_view codigo, uint64_t hash,
                      PtObject* objeto);

  // A ~D or ~Y record that a later pass reads only to change nothing: where its check starts, the
  // reader's state once it is read, its parent code as read and the character set it was read in.
  struct DescomposicionSaltable {
    PosicionFiebdc inicio;
    EstadoLectorFiebdc fin;
    std::string padre;
    bool ansi = false;
  };
  // At a ~D or ~Y record of pass 2 or 3: when the record was noted for this pass and would still
  // change nothing and report nothing here, the reader goes past it as reading it would have left
  // it; answers whether it did (comprobar_registro_d.cpp).
  bool SaltarDescomposicion(int pasada);
  // Asks for the concept list's index slot of a ~D record's parent and, at pass 2, those of its
  // lines' concepts and of the budget chapters, elements and units of the same codes, before the
  // record is applied.
  void AnticiparConceptosDescomposicion(const RegistroDescomposicion& registro, int pasada) const;

  LectorFiebdc lector_;
  ListaConceptosFiebdc conceptos_;
  // Where the records of the measurement lines hung under the concepts' lines stand.
  MedicionesFichero medicionesFichero_;
  ListaAcotada<std::string> codigosDescompuestos_;
  TablaCodigos<bool> indiceDescompuestos_;
  ListaAcotada<std::string> descomposicionesRepetidas_;
  // How many entries of the repeats each code holds.
  TablaCodigos<int> cuentaRepetidas_;
  // In file order: chapter decompositions read clean at pass 0, to pass over at pass 2; unit
  // decompositions read clean and applied at pass 2, to pass over at pass 3. The next one to
  // compare with the reader's place in the current pass.
  std::vector<DescomposicionSaltable> saltablesPasada2_;
  // The unit codes the unit decompositions name, by unit code, until the pass that reads them ends.
  std::unordered_map<std::string, std::vector<std::string>> descomposicionesUnidades_;
  // How many of the decompositions kept name each code.
  std::unordered_map<std::string, int> unidadesNombradas_;
  std::vector<DescomposicionSaltable> saltablesPasada3_;
  std::size_t siguienteSaltable_ = 0;
  // The prices of the last ~C record read, in slots kept from one record to the next.
  std::vector<std::string> preciosConcepto_;
  // Today's date for the prices of the run's elements, taken once a run.
  int32_t fechaHoy_ = 0;
  // The run's objects of the working database by code, each held once until the run's reset, so
  // that the record checks find them without asking the database.
  TablaCodigos<PtObject*> elementos_;
  TablaCodigos<PtObject*> unidades_;
  TablaCodigos<PtObject*> porcentajes_;
  TablaCodigos<PtObject*> capitulosPresupuesto_;
  // Whether the bank's own percentages are in `porcentajes_` yet.
  bool porcentajesBancoIndexados_ = false;
  // The work's item budgets and lump-sum budgets by code as stored, each held; read from the
  // work's lists at the first find after they were given up.
  TablaCodigos<PtObject*> presupuestosObra_;
  TablaCodigos<PtObject*> presupuestosAlzados_;
  bool presupuestosIndexados_ = false;
  // The budgets made in the pass for the work's lists (AnotarPresupuestoObra), each held once.
  struct PresupuestoAnotado {
    Presupuesto* presupuesto;
    bool alzado;
  };
  std::vector<PresupuestoAnotado> presupuestosAnotados_;
  // Puts a noted budget in the index of its list, unless a budget of its code is there (one hold
  // for the index).
  void IndexarAnotado(const PresupuestoAnotado& anotado);
  // Objects to store at the end of the pass, each held once; null where one was dropped.
  std::vector<PtObject*> diferidos_;
  // The items made by the run, each held once.
  std::vector<PtObject*> partidasRetenidas_;
  // The processes and lines kept by RetenerDescomposicion, each held once, and how many lines.
  std::vector<PtObject*> descomposicionesRetenidas_;
  std::size_t lineasRetenidas_ = 0;
  static std::size_t maximoLineasRetenidas_;
  // Where each pending object stands in `diferidos_` (a dropped one leaves an empty slot).
  IndiceDiferidos indiceDiferidos_;
  // A ~D record's lines: where the concept list has each code, its concept's kind, and each code's hash.
  std::vector<int> posicionesLineas_;
  std::vector<int32_t> tiposLineas_;
  std::vector<uint64_t> hashesLineas_;
  // The hashes of the codes AnticiparComponentes was last given.
  std::vector<uint64_t> hashesComponentes_;
  CapituloPresupuesto* capituloRaiz_ = nullptr;
  std::unique_ptr<IndiceMediciones> indiceMediciones_;
  int32_t numeroRaizCapitulos_ = 0;
  // The codes of the auxiliary chapters the run made for loose items (the file states no price
  // for them: once recomputed, their amount is their figure on the file's side too).
  std::vector<std::string> capitulosAuxiliares_;
  std::string codigoRaiz_;
  ListaAcotada<std::string> erroresRegistro_;
  // The lists of the last ~D/~Y and ~M/~N records read, lent to the next record of their kind.
  ReservaListas reservaDescomposiciones_;
  ReservaListas reservaMediciones_;
  // The header values: version year, issuing program, owner, character set, information type
  // and subtype.
  CabeceraFiebdc cabecera_;
  bool registroParametricoVisto_ = false;
  // The hold of the working directory, from the run's (or its window's) start to its end.
  std::shared_ptr<os::FolderLock> carpeta_;
  std::unique_ptr<ObraGBD> baseLocal_;
  // Proceso::SalidasDeMarca() when the working database was made holding no process; none when it
  // held some. While the count is unchanged, every process of the database is marked already.
  std::optional<uint64_t> salidasDeMarcaAlCrear_;
  // The sets and iterators over the working database.
  std::unique_ptr<PtObjectSet> conjuntoUnidades_;
  std::unique_ptr<Iterador> iteradorUnidades_;
  std::unique_ptr<PtObjectSet> conjuntoPorcentajes_;
  std::unique_ptr<Iterador> iteradorPorcentajes_;
  std::unique_ptr<PtObjectSet> conjuntoCapitulosPresupuesto_;
  std::unique_ptr<Iterador> iteradorCapitulosPresupuesto_;
  // The path of the file the last run was reading when it ended.
  std::string rutaLeida_;

  ConfirmarOpciones confirmar_;
  SoltarVistas soltarVistas_;
  bool terminada_ = false;
  ArrancarVisor abrirVisor_ = AbrirVisorEscritorio;
  MostrarAviso mostrarAviso_;
  std::vector<std::string> avisos_;
  // The last run's report could not be shown: it stays when the run goes.
  bool informeSinVisor_ = false;
  // Lives while the report handed to the viewer is the run's own, from the hand-over until the
  // report goes (the next run, the run's end): a viewer's late word about an older report, or
  // about a run that is gone, finds it expired and changes nothing.
  std::shared_ptr<const bool> informeEntregado_;
  // The report as the run writes it, open from its first block until the run ends.
  InformeFiebdc informe_;
};
