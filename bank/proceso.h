// Proceso: one numbered alternative decomposition of a unit of work: its ordered lines (Consumo),
// the quantity the yields refer to, the recalculation mark that travels up to the units that use
// the owner, the flag bits of percentage lines, and the walks over components.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "bank/companeros_banco.h"
#include "bank/precios_al_dia.h"
#include "persistence/miembros_apartados.h"

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text,
// 3 double, 12 time, 0 reference or list, 1 8-bit flag, 19 embedded amount.
#define PT_MEMBERS_Proceso(X)                \
  X(kCodigo, codigo_, 11)                    \
  X(kTexto, texto_, 11)                      \
  X(kCantidad, cantidad_, 3)                 \
  X(kTiempo, tiempo_, 12)                    \
  X(kUnidadDeObra, unidad_, 0)               \
  X(kConsumos, consumos_, 0)                 \
  X(kProcesos, procesos_, 0)                 \
  X(kRecalcular, recalcular_, 1)             \
  X(kPrecioGuardado, precioGuardado_, 19)    \
  X(kTotalDesglose, totalDesglose_, 19)      \
  X(kCantidadEfectiva, cantidadEfectiva_, 3) \
  X(kDetallesResiduo, detallesResiduo_, 0)

class Proceso : public Turno {
  PT_CLASS(Proceso)
 public:
  static constexpr const char* kCodigoTemporal = "temporal";  // a copy in progress: never a user
  static constexpr uint8_t kDecimalesPrecio = 12;
  static constexpr int kSinMarcaLibre = 0;

  // Quantity 1.0, time 0, no owner, no lines, marked, stored price and breakdown total 0 with 12
  // decimals, effective quantity 1.0.
  Proceso() = default;
  Proceso(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}
  // An assignment would carry the mark and the kept price over without counting a lost mark.
  Proceso& operator=(const Proceso&) = delete;

  // --- members ---
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }
  ConsumoOnDemandLSet& Consumos() { return consumos_; }
  double Cantidad() const { return cantidad_; }
  // Writes the quantity and marks the process; the caller stores it.
  void AsignarCantidad(double cantidad);
  // Member 10 when at least 0.0001 (single precision); below it takes the quantity in memory; a NaN
  // becomes 1.0 and the process is stored.
  double CantidadEfectiva();
  void AsignarCantidadEfectiva(double cantidad) {
    ocasionales_.Poner(&Ocasionales::cantidadEfectiva_, cantidad);
  }
  void AsignarTiempo(const PtTime& tiempo) { ocasionales_.Poner(&Ocasionales::tiempo_, tiempo); }
  PtTime Tiempo() const { return ocasionales_.Leer().tiempo_; }
  // Points the owner reference at the unit (status checked).
  void AsignarUnidadDeObra(::UnidadDeObra* unidad);
  // The owner, held by the caller; null when unset, or when it no longer exists (the stale
  // reference is then cleared).
  ::UnidadDeObra* UnidadDeObra();
  const UnidadDeObraOnDemand& ReferenciaUnidad() const { return unidad_; }
  PtOnDemandSetOf<DetalleResiduo>& DetallesResiduo() { return ocasionales_.Escribir().detallesResiduo_; }
  // Appends the waste detail (repeats allowed).
  void AnadirDetalleResiduo(DetalleResiduo* detalle);
  // Inserts before the entry at 0 <= posicion < count and answers 0; any other position changes
  // nothing and answers the list's size.
  int InsertarDetalleResiduo(DetalleResiduo* detalle, int posicion);
  // Takes the detail out; answers the find's status and changes nothing when it is not listed.
  int QuitarDetalleResiduo(DetalleResiduo* detalle);
  ProcesoOnDemandLSet& Procesos() { return ocasionales_.Escribir().procesos_; }
  const Dinero& PrecioGuardado() const { return precioGuardado_; }
  void AsignarPrecioGuardado(const Dinero& precio) {
    precioGuardado_ = precio;
    ContarSiSinMarca();
  }
  const Dinero& TotalDesglose() const { return totalDesglose_; }
  void AsignarTotalDesglose(const Dinero& total) { totalDesglose_ = total; }
  static uint8_t DecimalesCantidad() { return 6; }

  // --- lines ---
  // Appends a line whose owner is this process; a line with a component registers the process with
  // the component (stored) and marks the process. Answers 0.
  int AnadirConsumo(Consumo* consumo);
  // The same for a run that writes many lines: the process is marked without walking its users,
  // and the component, registered with the process but not stored, is handed to the caller with a
  // hold (null without component). The caller stores it, and marks the process's users, once.
  Turno* AnadirConsumoDiferido(Consumo* consumo);
  // The same for a line of the element the caller holds (the one the line refers to): the element
  // registers the process without the line's reference being read again; with `ausente` the
  // caller knows the element's list does not hold the process, which is appended without a find.
  ::Elemento* AnadirConsumoDiferido(Consumo* consumo, ::Elemento& elemento, bool ausente = false);
  // The same at a 0-based position; a position outside the list does nothing.
  int InsertarConsumo(Consumo* consumo, int posicion);
  // Takes the line out of the list; the process leaves the component's where-used list only when
  // no other line of it still uses that component; marks the process when the line had one.
  void QuitarConsumo(Consumo* consumo);
  // Takes every line out (as QuitarConsumo); resets the breakdown total and stores the process
  // when it had lines or the total is not a 2-decimal zero.
  void VaciarDescomposicion();
  // Deletes from the database every line whose component is the given object (last found first).
  void BorrarConsumosElemento(Elemento* elemento);
  void BorrarConsumosPorcentaje(Porcentaje* porcentaje);
  void BorrarConsumosUnidad(::UnidadDeObra* unidad);
  // Clears the associated concept of every line that refers to it, storing each line.
  void QuitarConceptoAsociado(ConceptoAsociado* concepto);
  // A new element (code, summary, text) stored in this database and a line for it appended (or
  // inserted at a 0-based position inside the list; otherwise nothing); process and element stored.
  void AnadirElementoNuevo(const PtString& codigo, const PtString& resumen, const PtString& texto);
  void InsertarElementoNuevo(const PtString& codigo, const PtString& resumen, const PtString& texto,
                             int posicion);
  // True when another line of this process than `salvo` has the component.
  bool UsaComponente(const PtObject* componente, const Consumo* salvo);

  // --- recalculation mark ---
  // Marks this process (stored price to 12 decimals) and, once each, every process that uses its
  // owner, recursively, storing those the mark changed (or never stored); this process is not
  // stored. Users of a unit whose list overflowed are found by query.
  void MarcarRecalculo();
  // Marks this process alone (flag and decimals); nothing stored.
  void MarcarSinPropagar();
  // Reloads the process and answers the mark.
  bool NecesitaRecalculo();
  bool Marcado() const { return recalcular_ != 0; }
  // Clears the mark and stores the process.
  void DesmarcarRecalculo();
  // How many times, in this program, a process was left unmarked or with its stored price at other
  // decimals than 12 (priced, unmarked, given a stored price, or read so from a database). While
  // the count stays as it was, every process made or read since then, in memory or as its stored
  // bytes, is marked at 12 decimals: marking them all would change none.
  static uint64_t SalidasDeMarca() { return salidasDeMarca_; }
  // While one is open, pricing a process stores its new price and keeps its mark: for a
  // computation after which every process is marked again anyway (a process priced then ends as
  // marking it would leave it, without being written twice).
  // A process priced meanwhile is noted as up to date (PreciosAlDia) until it is marked again.
  class MarcasConservadas {
   public:
    MarcasConservadas() { ++marcasConservadas_; }
    ~MarcasConservadas() { --marcasConservadas_; }
    MarcasConservadas(const MarcasConservadas&) = delete;
    MarcasConservadas& operator=(const MarcasConservadas&) = delete;

   private:
    PreciosAlDia::Ambito alDia_;
  };
  void Activate() override {
    Turno::Activate();
    ContarSiSinMarca();
  }

  // --- flag bits ---
  // The first of 0x8000, 0x4000, ..., 0x0001 that no line carries; 0 when all are taken.
  int MarcaLibre();
  bool TieneConsumosMarcados();

  // --- relations ---
  // 1 when a line for `unidad` would make a unit reach itself (it is the owner, its current
  // alternative reaches the owner, or it uses the owner directly), else 0.
  int ComprobarConsumoUnidad(::UnidadDeObra* unidad);
  // True when a process that uses the owner belongs to `unidad`.
  bool UnidadUsaPropietario(::UnidadDeObra* unidad);
  // Adds to the set, once each and in depth-first order, the auxiliary units reachable through the
  // lines and the current alternatives of those units.
  void ReunirUnidadesAuxiliares(PtObjectSet& conjunto);
  // The same, where `vistas` holds the identities (IdentidadObjeto) of what the set holds already,
  // kept up to date: a walk that calls it for many processes builds it once.
  void ReunirUnidadesAuxiliares(PtObjectSet& conjunto, std::unordered_set<uint64_t>& vistas);
  // Adds to the set, once each, the elements of the lines and of the auxiliary units' current
  // alternatives, recursively; each unit is walked once.
  void ReunirElementos(PtObjectSet& conjunto);
  // The same with the identities of what the set holds already, kept up to date.
  void ReunirElementos(PtObjectSet& conjunto, std::unordered_set<uint64_t>& vistas);
  // The kind shared by every line: element kind, percentage kind, or an auxiliary unit's common
  // kind; 0 when a line has none, kinds differ, a line does not load, or there are no lines.
  // Raises error_datos (cycle code) naming a unit met again on its own path.
  int TipoComun();
  // The same with the caller's memo of the common kinds of units already walked (IdentidadObjeto
  // to kind), which the walk reads and fills, the owner's included: a walk that asks for many
  // units walks each once.
  int TipoComun(std::unordered_map<uint64_t, int>& conocidos);
  // c when the process has no owner; otherwise with n users of the owner, c + n - 1 carried through
  // each user in turn. Raises error_datos (cycle code) naming a unit met again on its own path.
  int ContarDependientes(int cuenta);
  // Scales by x / quantity (1 when the quantity is not positive) the yields of the lines whose
  // component is an element of a kind whose flag is set (1..4, 15) or an auxiliary unit; sets the
  // quantity to x and marks the process for recalculation (the lines not scaled change the
  // price); stores lines and process.
  void CambiarCantidad(double x, bool tipo1, bool tipo2, bool tipo3, bool tipo4, bool auxiliar, bool tipo15);

  // Deletes the process inside a transaction of its database: each line's component drops it from
  // its where-used list (stored), then the process itself. A line that no longer loads is skipped.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

  // --- flattening (aplanado_proceso.cpp) ---
  // Adds to the set of transient lines (one per component) the lines of this process scaled by
  // `factor` / quantity (undivided when the quantity is 0), auxiliary units replaced by the lines
  // of their alternative `n` (1-based). Each new line gets `concepto`, or its source's concept.
  // A decomposition that reaches a unit again on its own path raises error_datos (cycle code).
  void AnadirConsumos(int n, PtObjectSet& conjunto, double factor, ::ConceptoAsociado* concepto);
  // The same, an auxiliary unit kept as a line of its own.
  void CopiarConsumosEn(PtObjectSet& conjunto, double factor, ::ConceptoAsociado* concepto);
  void AnadirConsumosAuxiliar(::UnidadDeObra* unidad, Consumo* linea, PtObjectSet& conjunto, double factor,
                              ::ConceptoAsociado* concepto, int n);
  void AnadirConsumoElemento(Elemento* elemento, Consumo* fuente, PtObjectSet& conjunto, double factor,
                             ::ConceptoAsociado* concepto);
  // Percentage lines merge by amount.
  void AnadirConsumoPorcentaje(Porcentaje* porcentaje, Consumo* fuente, PtObjectSet& conjunto, double factor,
                               ::ConceptoAsociado* concepto);
  void AnadirConsumoUnidad(::UnidadDeObra* unidad, Consumo* fuente, PtObjectSet& conjunto, double factor,
                           ::ConceptoAsociado* concepto);
  // The found line's yield grows by the source's scaled yield, and its second yield (coefficient)
  // by the source's one scaled the same way (divided by the quantity unless it is 0, times the
  // factor); its amount is computed again. A new element line gets both the same way.
  void AcumularConsumo(Consumo* fuente, Consumo* encontrado, double factor);
  // Empties the set, destroying its transient lines (and their transient processes).
  static void LiberarConsumos(PtObjectSet& conjunto);

  // --- copies (copias_proceso.cpp) ---
  // The target takes code, text, quantity and time (and is marked) and a copy of every line, each
  // line's component found or made in the target's database (`conCapitulo` passed on); stored.
  void CopiarEn(Proceso& destino, bool conCapitulo);
  // Empties the target's decomposition, then CopiarEn without chapter.
  void CopiarDescomposicionEn(Proceso& destino);
  // The journal's copies: code, text, quantity, time, the owner and the lines (by identity; the
  // lines themselves have their own entries). A restore replaces the lines by the snapshot's.
  Turno* CopiarEnBaseRegistrando(PtBase* base, int tipo) override;
  Turno* CopiarEnBase(PtBase* base) override;
  void CopiarDesde(const Turno& otro) override;
  Turno* DuplicarEnBase(PtBase* base, const PtString& identificador) override;

  // --- price (precio_proceso.cpp) ---
  // The sum of the line amounts for the column (DI), with the "%CI" surcharge of variant 4 for a
  // unit that is not compound. A line deleted behind the process's back is dropped from the list
  // (process stored) and the sum goes on.
  Dinero SumarConsumos(int columna);
  // The price for the column; for the bank's current column it becomes the stored price and the
  // mark is cleared (process stored).
  Dinero CalcularPrecio(int columna, bool redondeo);
  Dinero PrecioColumna(int columna, bool redondeo);
  // DEC when the owner is compound, else DUO; 2 without a bank.
  uint8_t DecimalesPrecio();
  // The number of lines on the "%CI" percentage.
  int TieneCostesIndirectos();

  // --- the current column's price, decimals, "%CI" figures (decimales_proceso.cpp,
  // costes_indirectos_proceso.cpp) and the price adjustment (ajuste_precio_proceso.cpp) ---
  // SumarConsumos for the bank's current column.
  Dinero SumarConsumosActual();
  // PrecioColumna for the bank's current column, rounding set.
  Dinero PrecioActualUnidad();
  // The current column's price unrounded in DI, divided by the quantity unless it is 0.
  Dinero PrecioPorUnidad();
  // Display decimals: DI in calculation mode 0; otherwise, with `segunCostes`, 0 for a process
  // with a "%CI" line and the old layout's DI in a euro-kind bank; else DUO. 2 without a bank.
  uint8_t DecimalesPresentacion(bool segunCostes);
  uint8_t DecimalesImporte();      // DI (2 without a bank)
  uint8_t DecimalesRendimiento();  // DR (4)
  uint8_t DecimalesUltimo();       // the last count (2)
  bool EsColumnaActual(int columna);
  // `redondeo` when the price is to be rounded to the price decimals: a process with a "%CI"
  // line or a bank in calculation mode 0; false otherwise.
  bool RedondeoPrecio(bool redondeo);
  // The 0-based position of the first "%CI" line; -1 without one.
  int PosicionCostesIndirectos();
  // The current value of the first "%CI" line's percentage, and that line's amount for quantity 1
  // (DI); 0 without such a line.
  double ValorCostesIndirectos();
  Dinero PrecioConsumosCI();
  // Rewrites the yields of the lines the kind filter (Consumo::SeleccionarPorTipo) selects so that
  // the current column's price reaches the target: the difference is spread in proportion to each
  // line's amount and surcharge, what rounding leaves goes to the first selected line. Yields are
  // rounded to DR; a yield that would not stay above 0 is left as it is. Lines and process stored.
  void AjustarPrecio(const Dinero& objetivo, const std::array<int, 7>& filtro);
  void RepartirDiferenciaPrecio(const std::array<int, 7>& filtro, const Dinero& diferencia,
                                const Dinero& total);
  void AsignarRestoPrecio(const std::array<int, 7>& filtro, const Dinero& diferencia, const Dinero& total);
  // The surcharge the later percentage lines put on the line (those whose marks are 0 or within
  // the line's): the line's amount (current column, quantity 1) times their values / 100, rounded
  // to a whole number.
  Dinero ImporteRecargos(Consumo* linea);
  // The base of a percentage line: the earlier lines that carry its free marks (all of them when
  // it has none), from the first that carries every mark; "ultimo" decimals.
  Dinero BasePorcentajeLinea(Consumo* linea, int columna);
  // The same, adding only the earlier lines whose component is an element of the kind.
  Dinero BasePorcentajeLineaTipo(Consumo* linea, int columna, int tipo);
  // The same two with each earlier line's amount for one unit, whatever the quantity
  // (Consumo::ImporteComponente).
  Dinero BasePorcentajeLineaSinCantidad(Consumo* linea, int columna);
  Dinero BasePorcentajeLineaTipoSinCantidad(Consumo* linea, int columna, int tipo);
  // The first line that meets the condition, held by the caller; null when none.
  Consumo* PrimeraLineaQue(bool (*condicion)(Consumo& linea));
  // The amount (current column, quantity 1; DI) of the first line on a percentage of kind 1, and
  // that percentage's current value; 0 when there is none.
  Dinero ImportePrimerPorcentajeTipo1();
  double ValorPrimerPorcentajeTipo1();
  // CalcularPrecio for the bank's current column, rounding set / not set.
  Dinero PrecioActual();
  Dinero PrecioActualSinRedondear();
  // The sum of the amounts (current column, quantity 1) of the lines whose component is a unit; DI.
  Dinero ImporteAuxiliares();

  // --- amounts by component kind (importes_tipo_proceso.cpp; current column, quantity 1, DI) ---
  // The lines of elements of the kind, of auxiliary units whose common kind is it, and the kind's
  // share of auxiliary units of mixed kind (times the yield, per unit of their quantity).
  Dinero ImportePorTipo(int tipo);
  // The sum of the amounts of the percentage lines.
  Dinero ImportePorcentajes();
  // The amounts of the lines on the "%CI" percentage.
  Dinero ImporteCostesIndirectos();
  // Per unit of the process quantity (not divided when it is 0 or 1): labour (kind 1), materials
  // (2), machinery (3), kinds 4 and 15, auxiliary units and percentages.
  Dinero ImporteManoDeObra();
  Dinero ImporteMateriales();
  Dinero ImporteMaquinaria();
  Dinero ImporteTipo4();
  Dinero ImporteTipo15();
  Dinero ImporteAuxiliaresPorUnidad();
  Dinero ImportePorcentajesPorUnidad();

  // --- energy and emissions (cifras_ambientales.cpp): the lines' figures (Consumo::Indicador1..7)
  // added in order ---
  double CifraAmbiental(double (Consumo::*cifra)());
  double EnergiaTotalMJ();
  double EnergiaTotalKwh();
  double EnergiaParteAMJ();
  double EnergiaParteAKwh();
  double EnergiaParteBMJ();
  double EnergiaParteBKwh();
  double EmisionesCO2();

  // --- price breakdown (desglose_proceso.cpp) ---
  // The position of an element kind in a category list: kinds 1, 2, 3, 4 at 0 to 3 (with `orden`
  // kinds 3, 2, 4, 1) and kind 15 at 4; -1 for any other kind.
  static int PosicionTipo(int tipo, bool orden);
  // Adds the process price, spread over the categories by position, to their amounts: element
  // kinds (PosicionTipo), then position 5 indirect costs when `conCostesIndirectos`, then the
  // percentages category; `factor` scales the line amounts, `ajustar` adjusts the total to the
  // price first. An auxiliary unit breaks down into the same list. An auxiliary unit without
  // decomposition raises error_datos (code 1; the categories keep what they received), a unit met
  // again on its own path error_datos (cycle code).
  void Desglosar(ConceptoAsociadoIndirectLSet& categorias, double factor, bool ajustar,
                 bool conCostesIndirectos, bool orden);
  void DesglosarElemento(ConceptoAsociadoIndirectLSet& categorias, double factor, Consumo* linea, bool orden);
  // The auxiliary unit of the line breaks down into the list with the factor yield / quantity
  // (rounded to DR, held in single precision), adjusted, without indirect costs.
  void DesglosarUnidadAuxiliar(ConceptoAsociadoIndirectLSet& categorias, Consumo* linea, bool orden);
  void DesglosarPorcentaje(ConceptoAsociadoIndirectLSet& categorias, double factor, Consumo* linea,
                           bool conCostesIndirectos, bool orden);
  // Gives each element kind its share of the percentage line; answers what no kind took.
  Dinero RepartirPorcentaje(Consumo* linea, ConceptoAsociadoIndirectLSet& categorias, bool orden);
  void RepartirPorcentajePorTipo(int tipo, Consumo* linea, ConceptoAsociadoIndirectLSet& categorias,
                                 Dinero& resto, bool orden);
  void RepartirRestoPorcentajes(ConceptoAsociadoIndirectLSet& categorias, bool conCostesIndirectos);
  void AjustarDesgloseAlPrecio(ConceptoAsociadoIndirectLSet& categorias);
  // Brings the five kind categories to the price (indirect costs take no share). With nothing in
  // them the whole difference goes to the first.
  void AjustarDesglose(ConceptoAsociadoIndirectLSet& categorias, bool conCostesIndirectos);
  // The four-category breakdown: machinery, labour, materials (and auxiliary units), transports
  // at positions 0 to 3. `argumento` is carried for the callers and not read.
  void DesglosarTresTipos(ConceptoAsociadoIndirectLSet& categorias, double factor, int argumento,
                          bool conCostesIndirectos);
  void DesglosarElementoTresTipos(ConceptoAsociadoIndirectLSet& categorias, double factor, Consumo* linea);
  void DesglosarPorcentajeTresTipos(ConceptoAsociadoIndirectLSet& categorias, double factor, Consumo* linea);
  void DesglosarElementoCategoria3(ConceptoAsociadoIndirectLSet& categorias, double factor, Consumo* linea);
  void DesglosarUnidadCategoria2(ConceptoAsociadoIndirectLSet& categorias, Consumo* linea);
  // The breakdown total: DI decimals and the amount's value.
  void AsignarImporteDesglosado(const Dinero& importe);
  Dinero ImporteDesglosado() const { return totalDesglose_; }

  // --- breakdown by the lines' associated concepts (desglose_conceptos_asociados.cpp) ---
  // Accumulates the amounts of the flattened decomposition per associated concept and merges them
  // into the list; a flattened line without concept empties the list.
  void DesglosarEnConceptosAsociados(ConceptoAsociadoIndirectLSet& lista, double factor);
  void AcumularConceptoAsociado(PtObjectSet& conjunto, ::ConceptoAsociado* concepto, Consumo* linea,
                                double factor);
  // Spreads a "%CI" concept's amount over the others in proportion (all of it to the last when the
  // price without it is 0); the "%CI" concept leaves the set.
  void RepartirCostesIndirectos(PtObjectSet& conjunto);
  // Brings the total to the price through the concepts that point at this process (nothing when
  // their amounts add up to 0).
  void AjustarConceptosPropios(PtObjectSet& conjunto);
  void FusionarConceptosAsociados(PtObjectSet& conjunto, ConceptoAsociadoIndirectLSet& lista);

 private:
  // The amount of the lines (current column, DI) each `seleccion`(line, column, sum) adds to.
  template <class Seleccion>
  Dinero SumarLineas(Seleccion seleccion);
  // The source's yield scaled by the decimals rule and divided by the quantity (unless 0).
  double RendimientoEscalado(Consumo& fuente);
  // A transient line (with a transient owner) of this database for the component, appended.
  Consumo* NuevaLineaAplanada(Turno* componente, Consumo& fuente, PtObjectSet& conjunto,
                              ::ConceptoAsociado* concepto);
  void Aplanar(int n, PtObjectSet& conjunto, double factor, ::ConceptoAsociado* concepto, bool expandir);
  // The line's component drops this process unless another line still uses it; stored; the
  // process is marked when the line had a component.
  void DesregistrarComponente(Consumo* consumo);
  // The base of a percentage line adding only element lines of kind `tipo` (every line for 0).
  // `sinCantidad` takes each line's amount for one unit (Consumo::ImporteComponente).
  Dinero BaseDePorcentaje(Consumo* linea, int columna, int tipo, bool sinCantidad);
  void BorrarConsumosCon(int miembroConsumo, const PtObject* componente);
  void ContarSiSinMarca() {
    if (recalcular_ == 0 || precioGuardado_.Decimales() != kDecimalesPrecio) ++salidasDeMarca_;
  }

  static inline uint64_t salidasDeMarca_ = 0;
  static inline int marcasConservadas_ = 0;

  // The members almost every process leaves as made all its life (its time, processes, effective
  // quantity and waste details): kept apart and made on the first write that changes one. The code, text and
  // breakdown total, as seldom written, stay in the object: a process then takes the memory of a
  // priced item (PartidaPrecio), whose objects reuse the blocks the decomposition's processes left
  // (the domain objects' blocks are kept by size, see PT_POOLED_OBJECT_FAMILY).
  struct Ocasionales {
    PtTime tiempo_;
    ProcesoOnDemandLSet procesos_;
    double cantidadEfectiva_ = 1.0;
    PtOnDemandSetOf<DetalleResiduo> detallesResiduo_;
    void PonerBase(const ptdb::BaseLink& base) {
      procesos_.SetBaseLink(base);
      detallesResiduo_.SetBaseLink(base);
    }
    const ptdb::BaseLink& Base() const { return procesos_.GetBaseLink(); }
  };

  // The code, text and time of the other process written into this one.
  void CopiarTextosYTiempo(const Proceso& otro) {
    codigo_ = otro.codigo_;
    texto_ = otro.texto_;
    ocasionales_.Poner(&Ocasionales::tiempo_, otro.ocasionales_.Leer().tiempo_);
  }

  PtString codigo_;
  PtString texto_;
  double cantidad_ = 1.0;
  UnidadDeObraOnDemand unidad_;
  ConsumoOnDemandLSet consumos_;
  uint8_t recalcular_ = 1;
  Dinero precioGuardado_{0.0, kDecimalesPrecio};
  Dinero totalDesglose_{0.0, kDecimalesPrecio};
  Apartado<Ocasionales> ocasionales_;
};

// The highest set bit of a 16-bit flag word (0x8000 first); 0 for 0.
int MarcaMasAlta(int marcas);

// In every process of the database, the last line on "%CI" is deleted (one transaction).
void EliminarCostesIndirectosProcesos(PtBase* base);
