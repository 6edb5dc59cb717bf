// UnidadDeObra: a unit of work of a price bank: code, texts, unit of measure, stored prices (three
// columns per alternative), its alternative decompositions (Proceso), the processes that use it as
// an auxiliary unit (its users, at most 200 kept), specification articles and numeric settings.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "bank/companeros_banco.h"
#include "bank/conjuntos_precio.h"
#include "persistence/iterador.h"
#include "persistence/miembros_apartados.h"
#include "persistence/retenido.h"

class CapituloPresupuesto;
class CapituloUnidades;
class PropagacionPartidas;

// Persistent members in schema order: X(number's name, field, type code[, index]). Type codes:
// 11 text, 0 value set or list, 1 8-bit, 7 32-bit integer, 9 flag, 3 double. The legacy unit list,
// the category, the articles and the value are kept apart (UnidadDeObra::Ocasionales).
#define PT_MEMBERS_UnidadDeObra(X)                   \
  X(kCodigo, codigo_, 11, .Index("codigoUnidadIX_")) \
  X(kTexto, texto_, 11)                              \
  X(kResumen, resumen_, 11)                          \
  X(kUnidadMedida, unidadMedida_, 11)                \
  X(kPrecios, precios_, 0)                           \
  X(kProcesos, procesos_, 0)                         \
  X(kListaUnidades, listaUnidades_, 0)               \
  X(kUsuarios, usuarios_, 0)                         \
  X(kUsuariosDesbordados, usuariosDesbordados_, 1)   \
  X(kOrden, orden_, 7)                               \
  X(kDecimales, decimales_, 1)                       \
  X(kCategoria, categoria_, 11)                      \
  X(kEuroDosDecimales, euroDosDecimales_, 1)         \
  X(kArticulosPliego, articulos_, 0)                 \
  X(kMarca14, marca14_, 9)                           \
  X(kValorUnidad, valorUnidad_, 3)                   \
  X(kMarca16, marca16_, 9)

class UnidadDeObra : public Turno {
  PT_CLASS(UnidadDeObra)
 public:
  static constexpr int32_t kOrdenSinAsignar = std::numeric_limits<int32_t>::max();
  static constexpr int kPreciosNuevos = 6;
  static constexpr int kProcesosNuevos = 2;

  UnidadDeObra() = default;
  // Assigned to the base (may be null; status checked), with `precios` zero prices and `procesos`
  // new alternatives owned by it; with a bank, the decimals become the bank's DS.
  UnidadDeObra(int precios, int procesos, PtBase* base);
  UnidadDeObra(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // Sets the compound mark from the users list and its overflow flag.
  void Activate() override;

  // --- texts ---
  void AsignarCodigo(const PtString& codigo) override;
  PtString ObtenerCodigo() const override;
  PtString CodigoGuardado() const { return codigo_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_.IsEmpty() ? resumen_ : texto_; }
  void AsignarResumen(const PtString& resumen) override { resumen_ = resumen; }
  PtString ObtenerResumen() const override { return resumen_.IsEmpty() ? texto_ : resumen_; }
  void AsignarUnidad(const PtString& unidad) override { unidadMedida_ = unidad; }
  PtString ObtenerUnidad() const override { return unidadMedida_; }
  void AsignarUnidadMedida(const PtString& unidad) { unidadMedida_ = unidad; }
  // Raises error_datos (code 2) "<trimmed code> no tiene unidad de medida." when the unit of
  // measure is empty after trimming.
  void ComprobarUnidadMedida() const;

  // --- numeric settings ---
  // Stores a differing value; every budget item priced by the unit then recomputes its measured
  // quantity (mode 3).
  void AsignarEstadoCalculo(uint8_t decimales);
  uint8_t ObtenerDecimales() const override { return decimales_; }
  void AsignarOrden(int32_t orden) { orden_ = orden; }
  int32_t Orden() const { return orden_; }
  void AsignarCategoria(const PtString& categoria) {
    ocasionales_.Poner(&Ocasionales::categoria_, categoria);
  }
  PtString Categoria() const { return ocasionales_.Leer().categoria_; }
  void AsignarEuroDosDecimales(int valor) { euroDosDecimales_ = valor != 0 ? 1 : 0; }
  int EuroDosDecimales() const { return euroDosDecimales_; }
  uint8_t DecimalesEuro() const { return euroDosDecimales_ ? 2 : 6; }
  void AsignarValorUnidad(double valor) { ocasionales_.Poner(&Ocasionales::valorUnidad_, valor); }
  double ValorUnidad() const { return ocasionales_.Leer().valorUnidad_; }
  // The DP decimals of the bank's settings; 4 without a bank.
  uint8_t DecimalesDP() const;
  // The decimals of the unit with the fewest in the base (the first when the units are sorted by
  // their decimals, ascending); 3 when the base has no unit.
  static uint8_t DecimalesPrimeraUnidad(PtBase* base);
  // The sort key as stored: the unit is reloaded from the base (dropping any change not stored)
  // and its sort key before the reload is put back.
  int32_t ClaveOrdenGuardada();
  bool CodigoEmpiezaPorTilde() const;

  // --- stored prices ---
  // Appends the price, in pesetas when the unit is in a database whose bank is of the euro kind.
  void AnadirPrecio(const Precio& precio);
  void AnadirPrecioDirecto(const Precio& precio);
  // Deletes the last entry when there is one; answers the positioning status otherwise.
  int QuitarUltimoPrecio();
  PrecioCSet& Precios() { return precios_; }

  // --- prices and their computation (precio_unidad.cpp) ---
  // DEC for a compound unit, DUO otherwise; 2 without a bank.
  uint8_t DecimalesPrecio() const;
  // Entry k = (process - 1) x 3 + (column - 1), out of storage units (pesetas in a euro-kind
  // bank). An entry past the end reads as the zero price (the list is filled up to six first).
  Precio PrecioGuardado(int k);
  Precio PrecioGuardadoSinConvertir(int k);
  // Fills the list up to entry k whatever its count, then writes the price (into storage units)
  // when its amount, decimals or date differ; a change marks every user. A compound unit without
  // lines then recomputes its users' units (mode 2) under the window "Calculando...", one step per
  // user, which cannot be cancelled.
  void AsignarPrecioGuardado(int k, const Precio& precio);
  // The same without conversion and without recomputing the users' units.
  void AsignarPrecioGuardadoSinConvertir(int k, const Precio& precio);
  // The price of column c (0-based) through alternative p (0-based): computed from the lines and
  // stored when it has any, else the stored entry. Mode 2 first marks the alternative and
  // afterwards recomputes the units that use this one; the budget items priced by each unit so
  // priced update their amounts, and the budgets they hang from directly recompute once at the
  // end. A unit met again on its own path raises error_datos naming it.
  void CalcularPrecio(Dinero& resultado, int columna, int proceso, int modo);
  // Whether alternative p (0-based) has lines and is marked for recalculation without having been
  // priced for column c since (PreciosAlDia, PreciosRecordados): its stored entry is then stale.
  bool PrecioPendiente(int columna, int proceso);
  // Brings the stored entry of column c through alternative p up to date when it is stale: the
  // stale auxiliary units its lines use first (through the bank's current process), depth first
  // with a stack of its own, then the unit, each in mode 1. A unit met again on its own path
  // raises error_datos naming it (kErrorDescomposicionCiclica).
  void PonerPrecioAlDia(int columna, int proceso);
  // Whether this unit's price is being computed now (a unit met again is a cycle).
  bool PrecioEnCurso() const;
  void ObtenerPrecio(Dinero& resultado, int modo);
  void PrecioDeColumna(Dinero& resultado, int columna, int modo);
  // Mode 1 for the current column and process.
  Dinero ObtenerPrecio() const override;
  // The stored price of the current column and process, computed first when the alternative is
  // marked for recalculation.
  Dinero PrecioActualGuardado();
  // The stored prices of columns 1 to 3 of the current process, each computed first (mode 1)
  // when the alternative is marked for recalculation.
  Dinero Precio1() { return PrecioGuardadoColumna(0); }
  Dinero Precio2() { return PrecioGuardadoColumna(1); }
  Dinero Precio3() { return PrecioGuardadoColumna(2); }
  // The dates of the stored prices of columns 1 to 3 and of the current column, current process;
  // nothing is computed.
  PtDate FechaPrecio1() { return FechaPrecioColumna(0); }
  PtDate FechaPrecio2() { return FechaPrecioColumna(1); }
  PtDate FechaPrecio3() { return FechaPrecioColumna(2); }
  PtDate FechaPrecioActual();

  // --- alternatives ---
  ProcesoOnDemandLSet& Procesos() { return procesos_; }
  // The alternative of the bank's current process number, held by the caller; null when there is
  // none. An entry whose object is gone is removed (unit stored).
  Proceso* ProcesoActual();
  // Gives an ownerless process this unit as owner (stored), then appends it unless held (stored).
  void AnadirProceso(Proceso* proceso);
  double FactorProcesoActual();
  bool SinDescomposicion();
  bool PendienteDeRecalculo();
  // The common kind of the current alternative; 0 without one.
  int TipoComun();
  // The cost categories of the current alternative, per unit of its quantity (importes_tipo_
  // proceso.cpp); 0 with 2 decimals without one.
  Dinero ImporteManoDeObra();
  Dinero ImporteMateriales();
  Dinero ImporteMaquinaria();
  Dinero ImporteTipo4();
  Dinero ImporteTipo15();
  Dinero ImporteAuxiliares();
  Dinero ImportePorcentajes();
  // The amounts of the current alternative's "%CI" lines (DI), and its price for the current
  // column less them; 0 with 2 decimals without an alternative.
  Dinero CostesIndirectos();
  Dinero CosteDirecto();
  static uint8_t TipoProcesoActual() { return 6; }
  void ReunirUnidadesAuxiliares(PtObjectSet& conjunto);
  void ReunirElementos(PtObjectSet& conjunto);
  // The same with the identities (IdentidadObjeto) of what the set holds already, kept up to date.
  void ReunirUnidadesAuxiliares(PtObjectSet& conjunto, std::unordered_set<uint64_t>& vistas);
  void ReunirElementos(PtObjectSet& conjunto, std::unordered_set<uint64_t>& vistas);

  // --- users ---
  ProcesoOnDemandLSet& Usuarios() { return usuarios_; }
  bool UsuariosDesbordados() const { return usuariosDesbordados_ != 0; }
  // Appends the process unless held; the 201st distinct one empties the list for good. The unit
  // becomes compound.
  void AnadirUsuario(Proceso* proceso);
  // Removes every entry of the process (nothing once overflowed); an empty list makes the unit no
  // longer compound.
  void QuitarUsuario(PtObject* proceso);
  void QuitarReferencia(PtObject* proceso) override { QuitarUsuario(proceso); }
  // The users: a copy of the list, or once overflowed the processes with a line on this unit whose
  // code is not "temporal".
  void BuscarUsuarios(PtObjectSet& conjunto);
  // BuscarUsuarios, each renamed to its owner unit's code (stored), sorted by code.
  void BuscarUsuariosOrdenados(PtObjectSet& conjunto);
  int EsElementoCompuesto() const { return compuesto_; }
  // True when this unit is compound and an alternative of `otra` reaches it through its auxiliary
  // units (compared by code).
  bool EsAuxiliarDe(UnidadDeObra* otra);

  // --- legacy unit list ---
  void AnadirUnidadLista(UnidadDeObra* unidad);
  UnidadDeObraOnDemandLSet& ListaUnidades() { return ocasionales_.Escribir().listaUnidades_; }
  // Empties a non-empty legacy list, sets the euro-decimals flag and stores the unit; answers
  // whether it changed anything.
  bool ReiniciarListaUnidades();
  // Every unit of the base whose legacy list is not empty: ReiniciarListaUnidades.
  static void ReiniciarListasUnidades(PtBase* base);

  // --- sorting a set of units by a listing column (ordenacion_conjuntos.cpp) ---
  // "CODIGO", "CODIGO2", "UNIDAD DE MEDIDA", "TEXTO", "RESUMEN", "CATEGORIA OBRALIA", "ORDEN" (a
  // unit whose order was never set last), "PRECIO1" to "PRECIO3" and "PRECIO" through the price
  // keys; direction 2 descending. Any other name leaves the set as it is.
  static void OrdenarPorColumna(PtObjectSet& conjunto, const std::string& columna, int direccion);
  // Each unit of the set gets the key of its stored price in the column of the current process
  // (computed first when the current alternative is marked; the first column's when that price is
  // a zero of 2 decimals), in units of its decimals, and is stored; other objects are skipped.
  static void CalcularClavesPrecio(PtObjectSet& conjunto, const std::string& columna);

  // --- articles ---
  template <class A>
  void AnadirArticuloPliego(A* articulo) {
    AnadirArticulo(static_cast<PtObject*>(articulo));
  }
  template <class A>
  void QuitarArticuloPliego(A* articulo) {
    QuitarArticulo(static_cast<PtObject*>(articulo));
  }
  PtOnDemandSetOf<ArticuloPliego>& ArticulosPliego() { return ocasionales_.Escribir().articulos_; }
  // As QuitarArticuloPliego, answering the find status when the article is not listed.
  template <class A>
  int QuitarArticuloPliegoEstado(A* articulo) {
    return QuitarArticuloEstado(static_cast<PtObject*>(articulo));
  }

  // --- articles of the bank's document (articulos_unidad.cpp); nothing without a document ---
  // Every article of the document that lists the unit drops it, both sides stored.
  void QuitarDeArticulosPliego();
  // The titles of the articles that apply to the unit, joined with "|"; empty without a document.
  // The articles are gathered in a transient document: nothing is stored for them.
  PtString TitulosArticulosPliego();
  // Each article that applies to the unit as priced by an item (gathered through a temporary item
  // and budget, neither left stored) is copied toward the target (ArticuloPliego::CopiarABase).
  void CopiarArticulosPliegoABase(PtBase* destino);

  // Adds to the list the non-empty member-1 texts (generic form) of every unit of the base in code
  // order, split at 0xFF, each piece once.
  static void ReunirValoresCadena1(PtBase* base, PtStringLSet& lista);

  // --- chapters ---
  // The first unit chapter whose unit list holds this unit (held by the caller), or null.
  CapituloUnidades* CapituloPropio();
  // The unit chapter whose stored code is the longest prefix of this unit's stored code (held by
  // the caller), or null: at most one indexed equality query per character.
  CapituloUnidades* BuscarCapitulo();
  // Takes the unit out of the unit list of every chapter that holds it (each stored).
  void QuitarDeCapitulos();
  // Merges into the list (FusionarListaCadenas) Turno member 1 (generic form) of the unit and of
  // its chapter (the listing one, else the longest-prefix one) and that chapter's ancestors.
  void ReunirValoresCadena1Capitulo(PtStringLSet& lista);
  // Adds the priced budget items whose unit is this unit; nothing when the database has none or
  // the unit was never stored.
  void BuscarPartidas(PtObjectSet& resultado);

  // --- budget items (unidad_partidas.cpp) ---
  // Deletes every budget item priced by the unit (depth 1), last first; one gone meanwhile is
  // skipped.
  void EliminarPartidas();
  // Every item priced by this unit is priced by `otra` instead (taking its code) and stored;
  // nothing for null or this unit.
  void SustituirEnPartidas(UnidadDeObra* otra);
  // The sum of the items' quantity 1; 0.0 without items.
  double CantidadEnPresupuestos();
  // The sum of the items' amount 1 with the bank's DM decimals (2 without a bank), each addition
  // rounded to them.
  Dinero ImporteEnPresupuestos();
  // The code of the chapter the first item hangs from; empty without items or when that item
  // hangs from a budget.
  PtString CodigoCapituloPresupuesto();
  // The parent chapters of the items priced by the units that use this one (for a compound user,
  // first those of the units that use it), each once; the unit's own items are not counted. The
  // users are renamed to their units' codes on the way (BuscarUsuariosOrdenados).
  void ReunirCapitulosPresupuesto(PtObjectSet& capitulos);
  // True unless one of those chapters is neither `capitulo` nor below it.
  bool SoloEnCapitulo(CapituloPresupuesto* capitulo);

  // --- indirect costs (costes_indirectos.cpp) ---
  // Whether the current alternative has a line on the percentage "%CI"; false without one.
  bool LineaCostesIndirectos();
  // Takes the first "%CI" line out of the current alternative (stored); nothing without one.
  void QuitarCostesIndirectos();
  // Every alternative gets a line on the percentage (stored); nothing for null.
  void AnadirPorcentajeAlternativas(Porcentaje* porcentaje);
  // In one transaction, unless the current alternative has a "%CI" line: a unit no other unit
  // uses gets the percentage in every alternative (when its current one has lines); a compound
  // unit priced by budget items is wrapped in a new unit of its code carrying the percentage,
  // which then prices those items. Raises error_datos (kErrorSinBanco) and changes nothing when
  // the database has no bank.
  void SepararCostesIndirectos(Porcentaje* porcentaje);
  // `nueva` takes this unit's code, database, attributes and articles; this unit's code gets "_"
  // appended until no other unit has it; every alternative of `nueva` holds a line on this unit
  // (yield 1) and one on the percentage. Both stored. Nothing for null or this unit.
  void EnvolverEnUnidad(UnidadDeObra* nueva, Porcentaje* porcentaje);

  // --- copies (copias_unidad.cpp) ---
  // The journal's copies: code, texts, unit of measure, order, decimals, category, euro-decimals
  // flag and the stored prices (a restore replaces them; amounts go as stored when both databases
  // keep the same storage units, else through their reading). The alternatives are not carried.
  Turno* CopiarEnBaseRegistrando(PtBase* base, int tipo) override;
  Turno* CopiarEnBase(PtBase* base) override;
  void CopiarDesde(const Turno& otro) override;
  Turno* DuplicarEnBase(PtBase* base, const PtString& identificador) override;
  // The unit of the base with this stored code, made there when absent (no prices, no
  // alternatives, then CopiarAtributos); one found is answered unchanged. Held by the caller.
  UnidadDeObra* CopiarABase(PtBase* base, bool conCapitulo);
  // Copies this unit into another: code when it has none, second code, texts, member 1 and 2,
  // category, value, the stored prices by the currency rule (appended), with `conCapitulo` the
  // chapter, strings, keywords, documents; the articles that apply to this unit give their
  // associations to the same-titled articles of the target's database (the target linked to them
  // there); each alternative with its lines (their components found or made in the target's
  // database); then the target's price (mode 2) and the target stored.
  void CopiarAtributos(UnidadDeObra& destino, bool conCapitulo);
  // CopiarAtributos without chapter, then the articles the target lacks.
  void CopiarAtributosYArticulos(UnidadDeObra& destino);
  // The target takes this code followed by "_", this database, CopiarAtributosYArticulos; stored.
  void CopiarComoVariante(UnidadDeObra& destino);
  // When the other database holds a unit of this code: this unit's chapter copied there, then each
  // article of this unit gives its associations to the same-titled article there (what that
  // database lacks copied there first).
  void CopiarRelacionesABase(PtBase* base);

  // --- flattening (aplanado_proceso.cpp) ---
  // The lines of alternative `n` (1-based; the current one when there is no such alternative)
  // flattened into the set (Proceso::AnadirConsumos); the unit met again on its own path raises
  // error_datos (cycle code).
  void AnadirConsumoProceso(int n, PtObjectSet& conjunto, double factor, ConceptoAsociado* concepto);
  // The same with auxiliary units kept as lines (Proceso::CopiarConsumosEn).
  void ExtraerConsumosProceso(int n, PtObjectSet& conjunto, double factor, ConceptoAsociado* concepto);

  // --- price breakdown (conceptos_asociados_unidad.cpp) ---
  // Adds the unit's price broken down by category to the list: an empty list first receives the
  // categories "MO", "MT", "MQ", "VA", "SC" (with `orden` "MQ", "MT", "VA", "MO", "SC"), then "CI"
  // with `conCostesIndirectos`, each with its catalogue summary. Each category receives its amount
  // times `factor` and a reference to the current alternative, whose breakdown total becomes the
  // sum. A unit without decomposition (no alternative, no lines, or a price that is a zero of 2
  // decimals) leaves instead one entry without code, summary "SD", holding its stored price.
  // Errors of the alternative's breakdown (Proceso::Desglosar) leave the list's amounts as they
  // were and no working concept behind.
  void CalcularConceptosAsociados(ConceptoAsociadoIndirectLSet& lista, double factor, bool ajustar,
                                  bool conCostesIndirectos, bool orden);
  // The same with the categories "MQ", "MO", "MT", "TR" (Proceso::DesglosarTresTipos); the list
  // never receives a "CI" entry.
  void CalcularConceptosAsociadosTransporte(ConceptoAsociadoIndirectLSet& lista, double factor, int argumento,
                                            bool conCostesIndirectos);
  // Energy and CO2 figures of the current alternative (cifras_ambientales.cpp), in the order of
  // Consumo::Indicador1..7: total MJ and kWh, part A MJ and kWh, part B MJ and kWh, CO2; 0 without
  // one. A unit met again on its own path raises error_datos naming it.
  double Indicador1();
  double Indicador2();
  double Indicador3();
  double Indicador4();
  double Indicador5();
  double Indicador6();
  double Indicador7();
  // The current alternative groups its lines' amounts by their associated concepts into the list
  // (Proceso::DesglosarEnConceptosAsociados) and takes their sum as its breakdown total; when that
  // leaves the list empty, CalcularConceptosAsociados (adjusted and with indirect costs when
  // `costesIndirectos`). Nothing without a current alternative.
  void ActualizarConceptosAsociados(ConceptoAsociadoIndirectLSet& lista, bool costesIndirectos);
  // The same, then the list sorted by code.
  void ActualizarConceptosAsociadosOrdenados(ConceptoAsociadoIndirectLSet& lista, bool costesIndirectos);
  // PrecioActualGuardado in euros (a peseta bank's amount divided by 166.386), with DecimalesEuro.
  Dinero PrecioEnEuros();

  // --- alternatives (alternativas_unidad.cpp) ---
  // A new process of this database with a copy of the current alternative's lines (the source
  // coded "temporal" meanwhile, its code given back even on error), added to this unit. Held.
  Proceso* DuplicarProcesoActual();
  // The second alternative becomes a copy of the first one's lines (elements, auxiliary units and
  // percentages, each with its yield, factor and time).
  void CopiarProcesoUnoEnDos();
  // In one transaction: empties the alternative at the 0-based position (every one with -1).
  void VaciarProcesos(int posicion);
  // Takes the process out of the alternatives and deletes it.
  void QuitarProceso(Proceso* proceso);
  void EliminarProceso(Proceso* proceso);
  // Deletes the alternatives after the second one.
  void ReducirProcesosADos();
  void EliminarProcesos();
  // Every alternative (one made when there is none) gets a line on the element, yield 1.
  void AnadirElementoAlternativas(Elemento* elemento);
  // Every user deletes its lines on this unit.
  void QuitarDeUsuarios();
  // In every user, the first line on this unit points at the given unit / gets the concept.
  void SustituirEnUsuarios(UnidadDeObra* otra);
  void AsignarConceptoAsociadoEnUsuarios(ConceptoAsociado* concepto);
  // In one transaction: a new element with this unit's code, texts, stored prices and the kind,
  // every line on this unit pointed at it, and this unit deleted. Nothing when `soloCompuesta` and
  // the unit is not compound, or when a budget item is priced by it.
  void ConvertirEnElemento(int tipo, bool soloCompuesta);

  // Inside a transaction: the unit leaves its chapters, the budget items it prices are deleted,
  // the users delete their lines on this unit, the articles of the bank's document drop it, then
  // the unit is deleted.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

 private:
  // The figure of the current alternative; 0 with 2 decimals without one.
  Dinero DelProcesoActual(Dinero (Proceso::*importe)());
  PtDate FechaPrecioColumna(int columna);
  Dinero PrecioGuardadoColumna(int columna);
  // Writes entry k (the list filled up to it) when the price differs, marking every user found into
  // `usuarios` (stored; one deleted behind the unit's back leaves the list); false when unchanged.
  bool EscribirPrecioGuardado(int k, const Precio& precio, ProcesoOnDemandLSet& usuarios);
  // Steps of CalcularPrecio for this unit alone (mode 2 marks the alternative first).
  void CalcularPrecioPropio(Dinero& resultado, int columna, int proceso, int modo);
  // Mode 2: the units above this compound one priced again, depth first, their items updated.
  void PropagarAUsuarios(int columna, int proceso, int modo, PropagacionPartidas& partidas);
  // The owner units of the users, held by the caller, in the users' order.
  std::vector<UnidadDeObra*> PropietariasDeUsuarios();
  // The auxiliary units of alternative p's lines whose entry of column c through alternative
  // `actual` is stale, held, in line order.
  std::vector<Retenido<UnidadDeObra>> AuxiliaresPendientes(int columna, int proceso, int actual);

  void AnadirArticulo(PtObject* articulo);
  // The journal copy's own members, the stored prices replaced.
  void CopiarParaDiario(const UnidadDeObra& origen);
  // The articles of the other unit this one lacks.
  void AnadirArticulosDe(UnidadDeObra& otra);
  // Runs `accion(proceso, linea)` on the first line on this unit of each user, last user first.
  template <class Accion>
  void ParaPrimeraLineaDeCadaUsuario(Accion accion);
  void QuitarArticulo(PtObject* articulo);
  int QuitarArticuloEstado(PtObject* articulo);

  // The members almost every unit leaves at their defaults all its life (the legacy unit list, the
  // category, the articles, the value), kept apart and made on their first write: a unit without
  // them is 216 bytes smaller.
  struct Ocasionales {
    UnidadDeObraOnDemandLSet listaUnidades_;
    PtString categoria_;
    PtOnDemandSetOf<ArticuloPliego> articulos_;
    double valorUnidad_ = 0.0;

    void PonerBase(const ptdb::BaseLink& base) {
      listaUnidades_.SetBaseLink(base);
      articulos_.SetBaseLink(base);
    }
    const ptdb::BaseLink& Base() const { return listaUnidades_.GetBaseLink(); }
  };

  PtString codigo_;
  PtString texto_;
  PtString resumen_;
  PtString unidadMedida_;
  PrecioCSet precios_;
  ProcesoOnDemandLSet procesos_;
  ProcesoOnDemandLSet usuarios_;
  Apartado<Ocasionales> ocasionales_;
  int32_t orden_ = kOrdenSinAsignar;
  int compuesto_ = 0;  // transient: acts as a compound element
  uint8_t usuariosDesbordados_ = 0;
  uint8_t decimales_ = 3;
  uint8_t euroDosDecimales_ = 0;
  uint8_t marca14_ = 1;
  uint8_t marca16_ = 0;
};

using IteradorUnidadDeObra = IteradorDe<UnidadDeObra, UnidadDeObra::kCodigo, true, kSeleccionaComoGuardado>;
