// CapituloPresupuesto: a node of a budget's chapter tree: its sub-chapters and items in order,
// three stored amounts, two multipliers, the chapter it was copied from, its parent and its level.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "persistence/iterador.h"
#include "works/companeros_obras.h"

class AcumulacionPartidas;

// Persistent members in schema order: X(number's name, field, type code[, index]). Type codes:
// 11 text, 0 reference or list, 19 amount, 7 32-bit integer, 3 double.
#define PT_MEMBERS_CapituloPresupuesto(X)                         \
  X(kCodigo, codigo_, 11, .Index("codigoCapituloPresupuestoIX_")) \
  X(kTitulo, titulo_, 11)                                         \
  X(kSubcapitulos, subcapitulos_, 0)                              \
  X(kPartidas, partidas_, 0)                                      \
  X(kPresupuestos, presupuestos_, 0)                              \
  X(kImporte1, importe1_, 19)                                     \
  X(kImporte2, importe2_, 19)                                     \
  X(kImporte3, importe3_, 19)                                     \
  X(kOrden, orden_, 7)                                            \
  X(kFactor, factor_, 3)                                          \
  X(kRendimiento, rendimiento_, 3)                                \
  X(kValorEntero11, valorEntero11_, 7)                            \
  X(kOrigen, origen_, 0)                                          \
  X(kPadre, padre_, 0)                                            \
  X(kNivel, nivel_, 7)

class CapituloPresupuesto : public Turno {
  PT_CLASS(CapituloPresupuesto)
 public:
  static constexpr int32_t kNivelSinCalcular = -1;

  CapituloPresupuesto() = default;
  explicit CapituloPresupuesto(const PtString& codigo) : codigo_(codigo) {}
  CapituloPresupuesto(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}
  CapituloPresupuesto(const CapituloPresupuesto&) = delete;
  CapituloPresupuesto& operator=(const CapituloPresupuesto&) = delete;
  // Gives up the cached chapter of the previous certification.
  ~CapituloPresupuesto() override;

  // Forgets the cached chapter of the previous certification.
  void Activate() override;

  // --- code and title (stored as given) ---
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarTitulo(const PtString& titulo) override { titulo_ = titulo; }
  PtString ObtenerTitulo() const override { return titulo_; }

  // --- plain values ---
  void PonerOrden(int32_t orden) { orden_ = orden; }
  int32_t Orden() const { return orden_; }
  // The multipliers as stored (neither setter stores the chapter).
  void PonerFactor(double factor) { factor_ = factor; }
  double FactorGuardado() const { return factor_; }
  void PonerRendimiento(double rendimiento) { rendimiento_ = rendimiento; }
  double RendimientoGuardado() const { return rendimiento_; }
  // The multipliers the amounts use: the stored ones when the bank's decimals settings are marked
  // as modified, else 1.0 (also without a bank root).
  double Factor() const;
  double Rendimiento() const;
  void PonerValorEntero11(int32_t valor) { valorEntero11_ = valor; }
  int32_t ValorEntero11() const { return valorEntero11_; }
  // The stored level: 1 on top, parent's + 1 below; -1 or 0 when not computed yet.
  int32_t NivelAlmacenado() const { return nivel_; }
  void PonerNivel(int32_t nivel) { nivel_ = nivel; }
  // Members 5, 6 and 7 as stored; the setters take the amount's decimals, then its value, and do
  // not store the chapter.
  Dinero ImporteAlmacenado() const { return importe1_; }
  Dinero SegundoImporte() const { return importe2_; }
  Dinero TercerImporte() const { return importe3_; }
  void PonerImporteAlmacenado(const Dinero& importe) { CopiarDinero(importe1_, importe); }
  void PonerSegundoImporte(const Dinero& importe) { CopiarDinero(importe2_, importe); }
  void PonerTercerImporte(const Dinero& importe) { CopiarDinero(importe3_, importe); }
  // While one is open, the recomputation of the first amount stores each chapter it was given with
  // that amount as its second one too, in the same store, and notes it: for a computation after
  // which those chapters take their first amount as their second (the validation's recalculation),
  // each is written once instead of twice. Other chapters are recomputed as ever.
  class SegundoImporteConElPrimero {
   public:
    explicit SegundoImporteConElPrimero(std::vector<uint64_t> capitulos);
    ~SegundoImporteConElPrimero();
    SegundoImporteConElPrimero(const SegundoImporteConElPrimero&) = delete;
    SegundoImporteConElPrimero& operator=(const SegundoImporteConElPrimero&) = delete;
    // Whether the recomputation stored the chapter with its second amount so since this opened,
    // and the chapter still holds the first amount as its second.
    bool Guardado(const CapituloPresupuesto& capitulo) const;

   private:
    friend class CapituloPresupuesto;
    // The chapter's place in `capitulos_` and `guardados_`; null when it was not given.
    char* Marca(uint64_t id);
    SegundoImporteConElPrimero* anterior_;
    std::vector<uint64_t> capitulos_;  // identifiers, sorted
    std::vector<char> guardados_;      // 1 where the chapter of that place was stored so
  };
  Dinero Importe1Guardado() const { return importe1_; }
  void PonerImporte1(const Dinero& importe) { CopiarDinero(importe1_, importe); }
  Dinero Importe2Guardado() const { return importe2_; }
  void PonerImporte2(const Dinero& importe) { CopiarDinero(importe2_, importe); }
  Dinero Importe3Guardado() const { return importe3_; }
  void PonerImporte3(const Dinero& importe) { CopiarDinero(importe3_, importe); }

  // --- lists and references (they change the chapter in memory; the caller stores it) ---
  CapituloPresupuestoOnDemandLSet& Subcapitulos() { return subcapitulos_; }
  PartidaOnDemandLSet& Partidas() { return partidas_; }
  PresupuestoOnDemandLSet& Presupuestos() { return presupuestos_; }
  // Appends the chapter to the sub-chapters and makes this chapter its parent (its level this
  // level + 1, 0 while this level is not computed); status checked.
  void AnadirSubcapitulo(CapituloPresupuesto* capitulo);
  // Appends the item; its own parent is the caller's business. Status checked.
  void AnadirPartida(Partida* partida);
  CapituloPresupuestoOnDemand& Origen() { return origen_; }
  void PonerOrigen(CapituloPresupuesto* origen) { origen_.SetReference(origen); }
  CapituloPresupuestoOnDemand& Padre() { return padre_; }

  // --- parent, level and budget (every object answered is held by the caller) ---
  // The chapter whose sub-chapters hold this one, found through the list index; null when none.
  CapituloPresupuesto* BuscarCapituloPadre();
  CapituloPresupuesto* CapituloPadreConsultado() { return BuscarCapituloPadre(); }
  // The parent through member 13 when it is still live, else as found by BuscarCapituloPadre; a
  // reference to a parent that no longer exists is repaired (reference, level, chapter stored).
  CapituloPresupuesto* CapituloPadre();
  // The parent through member 13 without the liveness test; repaired as CapituloPadre.
  CapituloPresupuesto* ObtenerCapituloPadre();
  // Member 13 and the level (the parent's + 1, 0 while the parent's is not computed); answers the
  // level. A null parent clears both.
  int32_t PonerCapituloPadre(CapituloPresupuesto* padre);
  void LimpiarCapituloPadre();
  // The level, computed from the parent chain and stored when not known yet.
  int32_t Nivel();
  // The budget that lists this chapter or one of its ancestors; null for a first-level chapter
  // whose level is still -1, and when there is none.
  Presupuesto* ObtenerPresupuesto();
  // The same budget for a figure that needs it: a stored chapter whose level is not known yet has
  // it computed (and stored, with its parents') first, so the figure does not depend on whether
  // some walk computed it before. A database open read-only is left as it is.
  Presupuesto* PresupuestoDeLasCifras();
  // For a caller that keeps every chapter's member 13 in step with the sub-chapter lists (each
  // chapter it lists under another names that one, and one it lists under none names none): the
  // same answers without the lists' index, which a database may have to build first. The parent is
  // the live chapter member 13 names, none for an empty reference, and as BuscarCapituloPadre (and
  // CapituloPadre, where ObtenerPresupuesto asks that) finds it when the reference cannot tell.
  CapituloPresupuesto* PadreSegunReferencia();
  Presupuesto* ObtenerPresupuestoSegunReferencias();
  // Code and title of the parent found by BuscarCapituloPadre; empty without one.
  PtString CodigoCapituloPadre();
  PtString TituloCapituloPadre();

  // --- copies of a chapter tree (capitulo_presupuesto_copias.cpp) ---
  // Copies this chapter's content into another chapter of the same database: title, strings 1
  // (when not empty) and 2, factor and yield; a new chapter for each sub-chapter (code, strings,
  // its content copied the same way, stored, appended, parent and level set) and a new item of the
  // same class for each item (the item's CopiarEnConTextos, stored, appended); then the other
  // chapter records this one as its origin and is stored. The other chapter's code is kept.
  // Entries whose object was deleted are passed over. Nothing happens when the other chapter is this one. All
  // or nothing: one transaction. A chapter met again below itself raises error_datos naming its code.
  void CopiarContenidoEn(CapituloPresupuesto* destino);
  // Copies this chapter into a chapter that may live in another database: code, title, strings 1
  // and 2, factor and yield, the sub-chapters the same way, and a new item of the same class for
  // each item (the item's CopiarEn; a priced item without unit is passed over); entries whose
  // object was deleted are passed over; the other chapter is stored. No origin is recorded. One transaction
  // on the other chapter's database; a chapter met again below itself raises error_datos.
  void CopiarEn(CapituloPresupuesto* destino);
  // --- tree (positions outside the list do nothing; the caller stores) ---
  // AnadirSubcapitulo for every chapter of the set in order; answers the last seek status.
  int AnadirSubcapitulos(PtObjectSet& capitulos);
  // At 0 <= position < count: inserted there, parent and level as AnadirSubcapitulo.
  void InsertarSubcapitulo(CapituloPresupuesto* capitulo, int posicion);
  // Removes the entry and clears the chapter's parent and level; else the find status.
  int QuitarSubcapitulo(CapituloPresupuesto* capitulo);
  void InsertarPartida(Partida* partida, int posicion);
  void QuitarPartida(Partida* partida);
  bool TieneSubcapitulos();
  bool TieneSubcapitulosYPartidas();
  // Every chapter below this one, each before its own sub-chapters.
  void ListarSubcapitulos(PtObjectSet& conjunto);
  // The items through a query without conditions.
  void ConsultarPartidas(PtObjectSet& conjunto);
  // Writes each item's code into its member 3 (stored) and sorts the item list by it.
  void OrdenarPartidas();
  // This chapter or the chapters below of the level (not below them); level 0: the leaf chapters
  // below this one. Levels not known are computed on the way.
  void CapitulosDeNivel(PtObjectSet& conjunto, int nivel);
  bool CodigoEmpiezaPorAT() const;
  bool CodigoEmpiezaPorST() const;

  // --- origin (the chapter this one was copied from) ---
  void PonerCapituloOrigen(CapituloPresupuesto* origen);
  void LimpiarCapituloOrigen();
  // The origin, held by the caller; null when unset or deleted since.
  CapituloPresupuesto* CapituloOrigen();
  // The same, null only when unset (a deleted origin is a database error).
  CapituloPresupuesto* CapituloOrigenComprobado();

  // --- codes and keys ---
  // Sub-chapter k gets this code + "." + k padded with 0 to the width, stored, recursively.
  void RenumerarCodigos(int ancho);
  // The distinct pieces of Turno member 1 between bytes 0xFF; mode 3 also every sub-chapter's.
  void ReunirClaves(PtStringLSet& lista, int modo);

  // --- walks (a chapter met again below itself raises error_datos) ---
  // Items, then sub-chapters, recursively; the item slot of the collection for each item. The
  // walks of every item and of priced items drop entries whose item was deleted (chapter stored).
  void Reunir(PtObjectSet& conjunto, ColeccionPresupuesto que);
  void ListarPartidas(PtObjectSet& conjunto) { Reunir(conjunto, ColeccionPresupuesto::kTodasLasPartidas); }
  void ReunirPartidasPrecio(PtObjectSet& conjunto) { Reunir(conjunto, ColeccionPresupuesto::kPartidas); }
  // The units that price the items / their auxiliary units / elements / referred budgets.
  void ReunirUnidades(PtObjectSet& conjunto) { Reunir(conjunto, ColeccionPresupuesto::kUnidadesPrecio); }
  void ReunirUnidadesAuxiliares(PtObjectSet& conjunto) {
    Reunir(conjunto, ColeccionPresupuesto::kUnidadesAuxiliares);
  }
  void ReunirElementos(PtObjectSet& conjunto) { Reunir(conjunto, ColeccionPresupuesto::kElementos); }
  void ReunirPresupuestos(PtObjectSet& conjunto) { Reunir(conjunto, ColeccionPresupuesto::kPresupuestos); }
  // The units of ReunirUnidades without decomposition that the set does not hold yet.
  void ReunirUnidadesSinDescomposicion(PtObjectSet& conjunto);
  // Measurement walks: the leaf chapters apply the item operation to each item and store it.
  void BorrarMediciones(bool conservar);
  void BorrarMediciones2(bool conservar);
  void BorrarMediciones3(bool conservar);
  void CopiarMediciones1a2();
  void CopiarMediciones1a3();
  void CopiarMediciones2a3();
  void CopiarMediciones2a1();
  void CopiarMediciones3a2();

  // --- the percentage item of the whole chapter (capitulo_presupuesto_porcentaje.cpp) ---
  // Without sub-chapters: the last item when it is a percentage item, else none. With
  // sub-chapters: a new percentage item hanging from this chapter (not stored) with the percentage
  // of the sub-chapters' answers ("%SPA" once two of them differ in code) and the sum of their own
  // amounts as its base; none when no sub-chapter answers one. Held by the caller.
  PartidaPorcentaje* PorcentajeDelCapitulo();
  // The base amount of a percentage item of this chapter: its kept base with sub-chapters, else the
  // item's amount on its kept base.
  Dinero BaseDePorcentaje(PartidaPorcentaje* partida);

  // Out of every budget and parent chapter that lists it, then deleted with the depth; one
  // transaction (aborted when an error leaves). Items and sub-chapters stay unless the depth takes
  // them. Answers the deletion status (-2017 unchecked).
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

  // The cached chapter of the previous certification (held by the chapter); null when none.
  CapituloPresupuesto* CapituloCertificacionAnteriorEnCache() const { return anterior_; }

  // --- amounts (capitulo_presupuesto_importes.cpp and the files named below) ---
  // Columns and processes are 0-based; "current" is the bank's current column and process.
  // DC of the bank root's settings, 2 without one; the sixth-field decimals, 3 without one.
  uint8_t DecimalesDC() const;
  int DecimalesSextoCampo() const;

  // Recompute and store: the sub-chapters' amounts (recomputed the same way, each stored) and the
  // items' (each item recomputes and stores its own), summed in DC decimals, times the factor and
  // then the yield (each product rounded), kept in member 5, 6 or 7; the chapter is stored and the
  // member answered. `medir` first re-measures each item's quantity 1 (mode 3). A chapter listed
  // below itself raises error_datos.
  Dinero CalcularImporte1(int columna, int proceso, bool medir);
  Dinero ActualizarImporte1(int columna, int proceso);
  // The current column; an item listed here whose parent is another chapter (or none) is made this
  // chapter's and stored; entries whose item was deleted are dropped from the list.
  Dinero ActualizarImporte1ConPrecioActual();
  Dinero CalcularImporte2(int columna, int proceso);
  Dinero CalcularImporte2ConPrecioActual();
  Dinero CalcularImporte3(int columna, int proceso);
  Dinero CalcularImporte3ConPrecioActual();
  // The sub-chapters contribute their stored member 6 (7), without being recomputed.
  Dinero ActualizarImporte2(int columna, int proceso);
  Dinero ActualizarImporte3(int columna, int proceso);

  // Entry points. These three answer member 5 after CalcularImporte1 for the current column and
  // process, without measuring.
  Dinero Importe();
  Dinero RecalcularImporte() { return Importe(); }
  Dinero ImporteCapitulo() { return Importe(); }
  // The rest answer the result in DC decimals; PrecioN is column index N - 1 with the current
  // process.
  Dinero CalcularImporte1SinMedir(int columna, int proceso);
  Dinero Importe2();
  Dinero Importe3();
  Dinero ImporteConPrecioActual();
  Dinero Importe1Precio1() { return Importe1EnColumna(0); }
  Dinero Importe1Precio2() { return Importe1EnColumna(1); }
  Dinero Importe1Precio3() { return Importe1EnColumna(2); }
  Dinero ActualizarImporte1Precio1() { return ActualizarEnColumna(1, 0); }
  Dinero ActualizarImporte1Precio2() { return ActualizarEnColumna(1, 1); }
  Dinero ActualizarImporte1Precio3() { return ActualizarEnColumna(1, 2); }
  Dinero Importe2Precio1() { return CalcularEnColumna(2, 0); }
  Dinero Importe2Precio2() { return CalcularEnColumna(2, 1); }
  Dinero Importe2Precio3() { return CalcularEnColumna(2, 2); }
  Dinero ActualizarImporte2Precio1() { return ActualizarEnColumna(2, 0); }
  Dinero ActualizarImporte2Precio2() { return ActualizarEnColumna(2, 1); }
  Dinero ActualizarImporte2Precio3() { return ActualizarEnColumna(2, 2); }
  Dinero Importe3Precio1() { return CalcularEnColumna(3, 0); }
  Dinero Importe3Precio2() { return CalcularEnColumna(3, 1); }
  Dinero Importe3Precio3() { return CalcularEnColumna(3, 2); }
  Dinero ActualizarImporte3Precio1() { return ActualizarEnColumna(3, 0); }
  Dinero ActualizarImporte3Precio2() { return ActualizarEnColumna(3, 1); }
  Dinero ActualizarImporte3Precio3() { return ActualizarEnColumna(3, 2); }
  // Add the sub-chapters' CalcularImporte1 / the items' RecalcularImporte1 (after re-measuring
  // when asked) to `suma`.
  void SumaImportesSubcapitulos(int columna, int proceso, bool medir, Dinero& suma);
  void SumaImportesPartidas(int columna, int proceso, bool medir, Dinero& suma);

  // Pure sums over the tree (capitulo_presupuesto_sumas.cpp): nothing is stored. The amount 1 of
  // the current column and process of every item but the percentage items.
  Dinero ImporteSinPorcentajes();
  // Pesetas figures, 6 decimals: the items' figure of quantity 1 / of quantity 1 times the
  // multipliers / of quantity 2 times the multipliers / of the snapshot quantity.
  Dinero ImportePesetas();
  Dinero ImportePesetasCapitulo() { return ImportePesetas(); }
  Dinero ImportePesetasConFactores();
  Dinero SegundoImportePesetas();
  Dinero ImporteEfectivoPesetas();
  Dinero ImporteEfectivoPesetasBis() { return ImporteEfectivoPesetas(); }
  // DC decimals: the snapshot amounts, column 1 of the snapshot quantity, column 2 of quantity 1.
  Dinero ImporteCongelado();
  Dinero ImporteCongelado2() { return ImporteCongelado(); }
  Dinero ImporteCongeladoPrecio1();
  Dinero ImporteActualPrecio2();
  // The cost categories of the items, DC decimals, times the multipliers.
  Dinero ImporteManoDeObra();
  Dinero ImporteMaquinaria();
  Dinero ImporteMateriales();
  Dinero ImporteTipo4();
  Dinero ImporteTipo15();
  Dinero ImportePorcentajes();
  Dinero ImporteAuxiliares();
  // Energy in MJ and CO2 emissions of the items but the percentage items, with the sub-chapters',
  // rounded to 2 decimals at the end of each chapter; the energy in kWh (MJ / 3.6, 2 decimals).
  double CantidadCe();
  double CantidadECO2();
  double CantidadCeKWh();

  // The amounts of a certification period (capitulo_presupuesto_periodo.cpp), DC decimals: the
  // previous certification's chapter's amount 2 (3), and this chapter's less it (0 for a missing
  // previous chapter); the recomputations store as above, in the previous chapter too. The parent's
  // variation falls back to the whole budget's for a first-level chapter.
  Dinero SegundoImporteAnterior();
  Dinero SegundoImporteAnteriorActualizado();
  Dinero VariacionSegundoImporte();
  Dinero VariacionSegundoImporteActualizada();
  Dinero VariacionSegundoImportePadre();
  Dinero VariacionSegundoImporteActualizadaPadre();
  Dinero TercerImporteAnterior();
  Dinero TercerImporteAnteriorActualizado();
  Dinero VariacionTercerImporte();
  Dinero VariacionTercerImporteActualizada();
  Dinero VariacionTercerImportePadre();
  Dinero VariacionTercerImporteActualizadaPadre();

  // Figures of the parent chapter (capitulo_presupuesto_padre_importes.cpp); without parent the
  // whole budget's, or 0 where no budget figure is named. DC decimals, 6 for pesetas.
  Dinero Importe1Padre();
  Dinero ImporteDelPadre() { return Importe1Padre(); }
  Dinero Importe2Padre();
  Dinero Importe3Padre();
  Dinero Importe3PadreConPrecioActual();
  Dinero SegundoImportePesetasPadre();
  Dinero ImportePesetasPadre();
  Dinero ImporteCongeladoPadre();
  Dinero ImporteEfectivoPesetasPadre();
  Dinero ImportePesetasDelPadre();
  Dinero ImportePesetasDelPadre2() { return ImportePesetasDelPadre(); }
  Dinero ImporteCongeladoPrecio1DelPadre();
  Dinero ImporteEfectivoPesetasDelPadre();
  Dinero ImporteActualPrecio2DelPadre();

  // Differences: the pending forms subtract rounding to the result's decimals; the differences of
  // columns, pesetas and snapshot take the unrounded difference into the result's decimals.
  Dinero Pendiente2();
  Dinero Pendiente2ConPrecioActual();
  // The parent's stored amounts 1 and 2, read as they are.
  Dinero Pendiente2Padre();
  Dinero Pendiente2Padre2() { return Pendiente2Padre(); }
  Dinero Pendiente3();
  Dinero Pendiente3ConPrecioActual();
  Dinero Pendiente3Padre();
  Dinero Pendiente3PadreConPrecioActual();
  Dinero DiferenciaPrecios();
  Dinero DiferenciaPesetas();
  Dinero DiferenciaPesetasBis();
  Dinero DiferenciaCongelado();
  Dinero DiferenciaCongeladoPadre();
  Dinero DiferenciaPreciosPadre();
  Dinero DiferenciaPesetasPadre();
  Dinero DiferenciaPesetasDelPadre();

  // Figures of the budget that holds the chapter (capitulo_presupuesto_presupuesto.cpp); 0 when it
  // belongs to none. DC decimals, 6 for pesetas.
  Dinero ImportePresupuesto();
  Dinero Importe1Presupuesto() { return ImportePresupuesto(); }
  Dinero Importe2Presupuesto();
  Dinero Importe3Presupuesto();
  Dinero VariacionSegundoImporteActualizadaPresupuesto();
  Dinero VariacionTercerImportePresupuesto();
  Dinero VariacionTercerImporteActualizadaPresupuesto();
  Dinero SegundoImportePesetasPresupuesto();
  Dinero ImportePesetasPresupuesto();
  Dinero ImportePesetasPresupuesto2() { return ImportePesetasPresupuesto(); }
  Dinero ImportePesetasSumadoPresupuesto() { return ImportePesetasPresupuesto(); }
  Dinero ImporteEfectivoPesetasPresupuesto();
  Dinero ImporteEfectivoPesetasBisPresupuesto();
  Dinero ImporteCongeladoPresupuesto();
  Dinero ImporteCongeladoPrecio1Presupuesto();
  Dinero ImporteActualPrecio2Presupuesto();
  Dinero DiferenciaCongeladoPresupuesto();
  Dinero DiferenciaPreciosPresupuesto();
  Dinero DiferenciaPesetasPresupuesto();
  Dinero DiferenciaPesetasBisPresupuesto();
  // The budget's amount 1 (2, 3) with the work valued in price column N for the computation; the
  // work's column is set back however the computation ends.
  Dinero Importe1PresupuestoPrecio1() { return ImportePresupuestoEnColumna(1, 1); }
  Dinero Importe1PresupuestoPrecio2() { return ImportePresupuestoEnColumna(1, 2); }
  Dinero Importe1PresupuestoPrecio3() { return ImportePresupuestoEnColumna(1, 3); }
  Dinero Importe2PresupuestoPrecio1() { return ImportePresupuestoEnColumna(2, 1); }
  Dinero Importe2PresupuestoPrecio2() { return ImportePresupuestoEnColumna(2, 2); }
  Dinero Importe2PresupuestoPrecio3() { return ImportePresupuestoEnColumna(2, 3); }
  Dinero Importe3PresupuestoPrecio1() { return ImportePresupuestoEnColumna(3, 1); }
  Dinero Importe3PresupuestoPrecio2() { return ImportePresupuestoEnColumna(3, 2); }
  Dinero Importe3PresupuestoPrecio3() { return ImportePresupuestoEnColumna(3, 3); }

  // --- certifications (a certification is a copy of the budget; the same chapter is the one of
  // the same code) ---
  // The chapter of the previous certification, held by this chapter (cached until the chapter is
  // loaded again): the origin chapter when it is set; none in certification 1 or below; else the
  // first chapter of the code whose certification is below this one's and not below the highest
  // number under it that an archived budget holds (that search stops at 2).
  CapituloPresupuesto* CapituloCertificacionAnterior();
  // The first chapter of this code whose budget's current certification is number n, held by the
  // caller; null when none.
  CapituloPresupuesto* CapituloDeCertificacion(int n);
  // The number of the current certification of the chapter's budget (created when it has none);
  // -1 without budget.
  int NumeroCertificacion();
  // The date of PREEJECON's current certification / PREEJECON's own date; empty dates without work
  // or PREEJECON.
  PtDate FechaCertificacion();
  PtDate FechaPresupuesto();
  // The text of the current certification of the chapter's budget; empty without budget.
  PtString TextoCertificacion();
  // PREEJECON's contract text; empty without work or PREEJECON.
  PtString TextoPresupuestoContrata();
  // The work's listing value; 0.0 without work.
  double ValorListadoObra();

  // --- resources (capitulo_presupuesto_recursos.cpp) ---
  // Adds the items of the chapter and of its sub-chapters, in list order, to the accumulation: one
  // priced item per unit whose quantities are the weighted sums (Partida::AcumularEnLista). The
  // weights are multiplied by the chapter's factor when the bank's decimals are marked modified; a
  // chapter is walked only while some weight is not 0. A chapter listed below itself raises
  // error_datos.
  void AcumularPartidas(AcumulacionPartidas& acumulacion, double k1, double k2, double k3);
  // The consumption of the current alternative of every unit of the chapter, for its accumulated
  // quantity 1 (`primera`) or 2, added into the caller's set of decomposition lines: auxiliary
  // units kept as lines (the quantity times the multiplier) / flattened into elements (the
  // multiplier is not applied). Then the set is sorted by computed amount, largest first, and each
  // line's amount becomes the running total up to it, which is also left as the shared empty
  // amount (Consumo::ImporteConsumoVacio).
  void AcumularConsumosUnidades(PtObjectSet& consumos, double multiplicador, bool primera);
  void AcumularConsumosElementos(PtObjectSet& consumos, double multiplicador, bool primera);
  // The yield summed over the consumption lines of the auxiliary unit / of the element.
  double CantidadDeUnidadAuxiliar(UnidadDeObra* unidad, double multiplicador, bool primera);
  double CantidadDeElemento(Elemento* elemento, double multiplicador, bool primera);
  // The accumulated quantity 1 of the unit with the weights.
  double CantidadDeUnidad(UnidadDeObra* unidad, double k1, double k2, double k3);
  // Adds the chapter's amount broken down into the six categories (labour, materials, machinery,
  // other, subcontracts, and units without decomposition): each unit's breakdown into its five
  // associated concepts (without indirect costs) times its accumulated quantity 1, or its price
  // times that quantity for a unit without decomposition. A unit whose breakdown fails or gives
  // other than five concepts adds nothing to categories 1 to 5.
  void DesglosarImporte(Dinero categorias[6]);

  // --- price adjustment (capitulo_presupuesto_ajuste.cpp) ---
  // Which prices an adjustment may change: elements of kind 1, 2, 3, 4, 15 and units without
  // decomposition; category k of the breakdown goes with flag k.
  using MarcasAjuste = std::array<bool, 6>;
  // One pass: the prices selected by the flags that only this chapter's subtree uses are
  // multiplied so that the chapter's amount moves towards the target (each keeping its date);
  // answers the chapter's new amount in `resultado`. A chapter of amount 0 changes no price.
  void AjustarImporteUnaVez(Dinero& resultado, const Dinero& objetivo, const MarcasAjuste& marcas);
  // Passes until the amount is within 1.00 of the target, stops improving, or after one pass with
  // `unaVez`; at most kPasadasAjuste passes.
  void AjustarImporte(const Dinero& objetivo, const MarcasAjuste& marcas, bool unaVez);
  static constexpr int kPasadasAjuste = 100;

 private:
  PtString codigo_;
  PtString titulo_;
  CapituloPresupuestoOnDemandLSet subcapitulos_;
  PartidaOnDemandLSet partidas_;
  PresupuestoOnDemandLSet presupuestos_;
  Dinero importe1_;
  Dinero importe2_;
  Dinero importe3_;
  int32_t orden_ = 0;
  double factor_ = 1.0;
  double rendimiento_ = 1.0;
  int32_t valorEntero11_ = 0;
  CapituloPresupuestoOnDemand origen_;
  CapituloPresupuestoOnDemand padre_;
  int32_t nivel_ = kNivelSinCalcular;

  // The level a child of `padre` takes: the parent's + 1, 0 while the parent's is not computed.
  static int32_t NivelBajo(const CapituloPresupuesto* padre);
  // Member 13 repaired to the parent the list index gives (level and chapter stored); null when
  // no chapter lists this one.
  CapituloPresupuesto* RepararPadre();
  // Applies the operation to every item of the leaf chapters below (or of this one), storing each.
  void RecorrerHojas(const std::function<void(Partida&)>& operacion);
  // The recompute-and-store walk of amount `cual` (1 to 3): with `bajar` each sub-chapter first
  // recomputed the same way (else its stored member taken), each item through `item`; the
  // multiplied sum kept and the chapter stored. `reparar` drops the entries whose item was deleted
  // and makes every item listed this chapter's.
  Dinero Recomputar(int cual, bool bajar, const std::function<Dinero(Partida&)>& item, bool reparar = false);
  Dinero Importe1EnColumna(int columna);
  Dinero CalcularEnColumna(int cual, int columna);
  Dinero ActualizarEnColumna(int cual, int columna);
  // A sum over the tree in the decimals: each sub-chapter's `sub`, each item's `item`, times the
  // multipliers when asked. Entries whose object was deleted are passed over.
  Dinero Sumar(uint8_t decimales, bool multiplicar, Dinero (CapituloPresupuesto::*sub)(),
               const std::function<Dinero(Partida&)>& item);
  Dinero ImportePresupuestoEnColumna(int cual, int columna);

  // Transient: the chapter of the previous certification, held while cached.
  CapituloPresupuesto* anterior_ = nullptr;

 public:
  // --- conversions of a nested chapter (capitulo_presupuesto_conversion.cpp), one transaction;
  // the caller releases the chapter ---
  // A budget of the chapter's code already: the chapter is deleted, nothing more. Otherwise the
  // sub-chapters are converted first (last to first); a new budget of the chapter's code, its
  // title as title and text and unit "ud" takes the items (in order); an item of the parent
  // chapter refers to it with quantity factor x yield (each 1.0 unless the bank's decimals are
  // marked as modified), in place of the chapter among the parent's items; the budget joins the
  // work's member 11 and the chapter is deleted. Nothing without a parent chapter.
  void ConvertirEnPresupuesto();
  // The same shape with a unit of work: a unit of the code already deletes the chapter; otherwise
  // a new unit of the code (title as text and summary, "ud") has one line per item priced by a
  // unit, in order, its quantity 1 as yield, and an item of the parent priced by it replaces the
  // chapter.
  void ConvertirEnUnidad();
};

using IteradorCapituloPresupuesto = IteradorDe<CapituloPresupuesto, CapituloPresupuesto::kCodigo, false>;

// Query over budget chapters: code and title, the lists that hold a given object, the position.
template <class T>
class ConsultaCapituloPresupuestoDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  // Code / title compared with the text ("*" in it is a pattern: a lookup compares the result
  // again).
  int CondicionMiembro0(const PtString& codigo, int comparacion = 1) {
    return this->Filtrar(CapituloPresupuesto::kCodigo, pt::Value(codigo), comparacion);
  }
  int CondicionMiembro1(const PtString& titulo, int comparacion = 1) {
    return this->Filtrar(CapituloPresupuesto::kTitulo, pt::Value(titulo), comparacion);
  }
  int OrdenarPorCodigo(int orden = 0) { return this->Ordenar(CapituloPresupuesto::kCodigo, orden); }
  // The sub-chapters / items hold the object.
  int CondicionSubcapitulo(const PtObject* objeto) {
    return this->FiltrarObjeto(CapituloPresupuesto::kSubcapitulos, 1, 5, objeto);
  }
  int CondicionPartida(const PtObject* objeto) {
    return this->FiltrarObjeto(CapituloPresupuesto::kPartidas, 1, 5, objeto);
  }
  // The position compared with the value (comparison codes of the database).
  int CondicionOrden(int32_t orden, int comparacion) {
    return this->Filtrar(CapituloPresupuesto::kOrden, pt::Value(orden), comparacion);
  }
};

#include "works/obras.h"  // IWYU pragma: export
