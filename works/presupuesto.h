// Presupuesto: a budget of a work: its first-level chapters, its own items, included budgets,
// certifications and specification articles, its code, texts, unit and stored amounts, and the
// working range of first-level chapters (kept in memory only).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "persistence/iterador.h"
#include "works/companeros_obras.h"

class AcumulacionPartidas;

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text,
// 4 float, 12 date, 13 time, 0 reference list, 19 amount, 1 8-bit integer or flag, 3 double.
#define PT_MEMBERS_Presupuesto(X)              \
  X(kCodigo, codigo_, 11, .Key())              \
  X(kTitulo, titulo_, 11)                      \
  X(kTexto, texto_, 11)                        \
  X(kPorcentajeCI, porcentajeCI_, 4)           \
  X(kFecha, fecha_, 12)                        \
  X(kTextoContrata, textoContrata_, 11)        \
  X(kSubpresupuestos, subpresupuestos_, 0)     \
  X(kCapitulos, capitulos_, 0)                 \
  X(kPartidas, partidas_, 0)                   \
  X(kCertificaciones, certificaciones_, 0)     \
  X(kImporte, importe_, 19)                    \
  X(kImporte2, importe2_, 19)                  \
  X(kImporte3, importe3_, 19)                  \
  X(kImportePesetas, importePesetas_, 19)      \
  X(kCongelaciones, congelaciones_, 1)         \
  X(kAlzadaAJustificar, alzadaAJustificar_, 1) \
  X(kUnidad, unidad_, 11)                      \
  X(kDecimales, decimales_, 1)                 \
  X(kTextoAuxiliar, textoAuxiliar_, 11)        \
  X(kFactor, factor_, 3)                       \
  X(kCantidadProceso, cantidadProceso_, 3)     \
  X(kImporte21, importe21_, 19)                \
  X(kImporte22, importe22_, 19)                \
  X(kImporte23, importe23_, 19)                \
  X(kImporte24, importe24_, 19)                \
  X(kArticulosPliego, articulos_, 0)           \
  X(kCoeficiente, coeficiente_, 3)             \
  X(kHora, hora_, 13)

class Presupuesto : public Turno {
  PT_CLASS(Presupuesto)
 public:
  static constexpr uint8_t kDecimalesPorDefecto = 3;

  // The status raised when PREEJEMAT or PREEJECON is deleted.
  static constexpr int kEstadoPresupuestoProtegido = -2310;

  Presupuesto() = default;
  Presupuesto(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}
  Presupuesto(const Presupuesto&) = delete;
  Presupuesto& operator=(const Presupuesto&) = delete;
  // Gives up the chapters of the working range.
  ~Presupuesto() override;

  // Clears the working range and gives its cache list the object's database.
  void Activate() override;

  // --- code, texts, unit ---
  // Stores the code with its leading run of "_" as the same number of "!".
  void PonerCodigo(const PtString& codigo);
  // The code with its leading run of "!" back as "_".
  PtString Codigo() const;
  void AsignarCodigo(const PtString& codigo) override { PonerCodigo(codigo); }
  PtString ObtenerCodigo() const override { return Codigo(); }
  PtString CodigoGuardado() const { return codigo_; }
  // Member 1 only: a budget writes no title file.
  void PonerTitulo(const PtString& titulo) { titulo_ = titulo; }
  void AsignarTitulo(const PtString& titulo) override { PonerTitulo(titulo); }
  PtString ObtenerTitulo() const override { return titulo_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }
  // Member 16; ObtenerUnidad keeps Turno's empty answer (read the unit with Unidad).
  void AsignarUnidad(const PtString& unidad) override { unidad_ = unidad; }
  PtString Unidad() const { return unidad_; }
  void PonerTextoContrata(const PtString& texto) { textoContrata_ = texto; }
  PtString TextoContrata() const { return textoContrata_; }
  void PonerTextoAuxiliar(const PtString& texto) { textoAuxiliar_ = texto; }
  PtString TextoAuxiliar() const { return textoAuxiliar_; }

  // --- plain values ---
  uint8_t ObtenerDecimales() const override { return decimales_; }
  void PonerDecimales(uint8_t decimales) { decimales_ = decimales; }
  void PonerFactor(double factor) { factor_ = factor; }
  double Factor() const { return factor_; }
  void PonerCantidadProceso(double cantidad) { cantidadProceso_ = cantidad; }
  double CantidadProceso() const { return cantidadProceso_; }
  void PonerFecha(const PtDate& fecha) { fecha_ = fecha; }
  PtDate Fecha() const { return fecha_; }
  // Member 3 only (PonerPorcentajeCI also writes the "%CI" concept).
  void PonerValorPorcentajeCI(float valor) { porcentajeCI_ = valor; }
  float ValorPorcentajeCI() const { return porcentajeCI_; }
  void PonerAlzadaAJustificar(uint8_t valor) { alzadaAJustificar_ = valor; }
  uint8_t AlzadaAJustificar() const { return alzadaAJustificar_; }
  int CantidadesCongeladas() const { return congelaciones_; }
  void PonerCantidadesCongeladas(uint8_t veces) { congelaciones_ = veces; }
  void PonerCoeficiente(double valor) { coeficiente_ = valor; }
  double Coeficiente() const { return coeficiente_; }
  void PonerHora(const PtTime& hora) { hora_ = hora; }
  PtTime Hora() const { return hora_; }

  // --- stored amounts ---
  Dinero Importe() const { return importe_; }
  void PonerImporte(const Dinero& importe) { CopiarDinero(importe_, importe); }
  Dinero SegundoImporte() const { return importe2_; }
  void PonerSegundoImporte(const Dinero& importe) { CopiarDinero(importe2_, importe); }
  Dinero TercerImporte() const { return importe3_; }
  void PonerTercerImporte(const Dinero& importe) { CopiarDinero(importe3_, importe); }
  // Member 13 as kept (in pesetas in a bank of a euro kind) and its plain setter.
  Dinero ImportePesetasGuardado() const { return importePesetas_; }
  void PonerImportePesetasGuardado(const Dinero& importe) { CopiarDinero(importePesetas_, importe); }
  // Amounts 21 to 24 by position 0 to 3 (a position outside answers 0 with 2 decimals and sets nothing).
  Dinero ImporteAdicional(int posicion) const;
  void PonerImporteAdicional(int posicion, const Dinero& importe);

  // --- amounts (presupuesto_importes.cpp, presupuesto_sumas.cpp) ---
  // Recalculations store their result in a member and store the budget; sums only answer. Each
  // walk visits the own items, the chapters (the working range when one is set), then the included
  // budgets; a budget met again on its own path (through included budgets or referring items)
  // raises error_datos.
  // DC of the bank root's settings; 2 without one.
  uint8_t DecimalesDC() const;
  // Member 13: in a bank of a euro kind the amount goes in converted to pesetas and comes back
  // converted to euros; elsewhere as given. In euros: the kept value / 166.386, 6 decimals.
  void PonerImportePesetas(const Dinero& importe);
  Dinero ImporteMoneda() const;
  Dinero ImporteEnEuros() const;
  // Member 10 from each item's ActualizarImporte1ConPrecioActual and the chapters' same operation.
  Dinero CalcularImporte();
  // Member 10 from each item's current amount and the chapters' current amount (levels computed).
  Dinero ImporteActual();
  Dinero CalcularImporteColumnaProceso(int columna, int proceso);
  // True when the budget has nothing to work an amount out from: no items, no chapters and no
  // included budgets of its own (whatever working range is set).
  bool SinDescomposicion();
  // Member 10 taking the sum's decimals, as CalcularImporte, but every item's amount and every
  // percentage item's base computed again for the current column and process: what a road that
  // changed quantities, prices or the column stores (a kept base stands on the former figures).
  Dinero RecalcularImporte();
  // Member 11 from the items' and chapters' amount 2 of the current column and process.
  Dinero CalcularSegundoImporte();
  // Member 11 from the items' and chapters' amount 2 with the current price; the included budgets
  // add their kept member 11 as it is.
  Dinero ActualizarSegundoImporte();
  Dinero CalcularTercerImporte();
  Dinero ActualizarTercerImporte();
  // Members 10, 11, 12 as the sum of the kept amount of every chapter without sub-chapters
  // (ListarCapitulos); own items and included budgets are not added.
  Dinero SumarImportesCapitulos();
  Dinero SumarSegundosImportesCapitulos();
  Dinero SumarTercerosImportesCapitulos();
  // Answered sums (nothing kept).
  Dinero VariacionSegundoImporte();
  Dinero VariacionSegundoImporteActualizada();
  Dinero VariacionTercerImporte();
  Dinero VariacionTercerImporteActualizada();
  // Figures in pesetas, 6 decimals: quantity 2, quantity 1, the snapshot quantity.
  Dinero SegundoImportePesetas();
  Dinero ImportePesetas();
  Dinero ImporteEfectivoPesetas();
  Dinero ImporteEfectivoPesetasBis() { return ImporteEfectivoPesetas(); }
  // The snapshot amount; the snapshot quantity at column 1; quantity 1 at column 2.
  Dinero ImporteEfectivo();
  Dinero ImporteEfectivoPrecio1();
  Dinero ImportePrecio2();
  // The chapters' amounts without percentage items.
  Dinero ImporteSinPorcentajes();
  // Add to `total` (rounding to its decimals) the chapters' / own items' / included budgets' part
  // of ImporteActual.
  void AcumularImporteCapitulosActual(Dinero& total);
  void AcumularImportePartidasActual(Dinero& total);
  void AcumularImporteSubpresupuestosActual(Dinero& total);
  // CalcularImporte (stored) less ImporteEfectivo; ImportePrecio2 less ImporteEfectivoPrecio1 in
  // whole units; the peseta differences in 6 decimals.
  Dinero DiferenciaImporteEfectivo();
  Dinero DiferenciaPrecios();
  Dinero DiferenciaPesetas();
  Dinero DiferenciaPesetasBis();
  // The cost categories of the chapters and own items (no included budgets).
  Dinero ImporteAuxiliares();
  Dinero ImporteManoDeObra();
  Dinero ImporteMateriales();
  Dinero ImporteMaquinaria();
  Dinero ImportePorcentajes();
  Dinero ImporteTipo15();
  Dinero ImporteTipo4();
  // Energy (MJ) and emissions of the chapters of member 7 and the own items but percentage items,
  // 2 decimals; the energy in kWh (MJ / 3.6, 2 decimals).
  double CantidadCe();
  double CantidadCeKwh();
  double CantidadECO2();
  // The kept base of the percentage item.
  Dinero BasePorcentaje(PartidaPorcentaje* partida);

  // --- consumption, breakdown, percentage item (presupuesto_consumos.cpp) ---
  // Every item of the chapters of member 7, the own items and the included budgets adds its
  // weighted quantities into the accumulation (nothing when k1, k2 and k3 are all 0). A progress
  // window without cancel shows each chapter.
  void AcumularConsumos(AcumulacionPartidas& acumulacion, double k1, double k2, double k3);
  // The consumption of the budget for the work plan: each unit used adds its lines of the current
  // process for its quantity 1 (`cantidad1`) or 2 times the factor; the list is then sorted by the
  // computed amount, descending, and each line keeps the running total of the amounts up to
  // itself (the shared empty amount keeps the grand total).
  void CalcularConsumos(PtObjectSet& consumos, double factor, bool cantidad1);
  // Adds the budget's amount broken down into the five associated concepts of the units
  // (categories 0 to 4) and the rest (category 5) to the six amounts.
  void DesglosarConceptosAsociados(Dinero (&categorias)[6]);
  // A new percentage item of this budget (not stored) gathering the chapters' percentage items
  // ("%SPA" once two of them differ in code), held by the caller; null when no chapter has one.
  PartidaPorcentaje* PorcentajeDelPresupuesto();

  // --- measurements between quantity columns (presupuesto_mediciones.cpp) ---
  // Over the chapters: the column's measurements removed (its quantity kept with `conservar`,
  // else 0), then the column's amount recomputed. Own items are not touched.
  void BorrarMediciones1(bool conservar);
  void BorrarMediciones2(bool conservar);
  void BorrarMediciones3(bool conservar);
  // Over the chapters: one column's measurements copied into another, then its amount recomputed.
  void CopiarMediciones2a1();
  void CopiarMediciones2a3();
  void CopiarMediciones1a2();
  void CopiarMediciones1a3();
  void CopiarMediciones3a2();

  // --- adjusting the budget to a target amount (presupuesto_ajuste.cpp) ---
  // Flags 0 to 3 select the elements of kinds 1 to 4, flag 5 the units without decomposition;
  // their prices of the current column are scaled (each keeping its date) pass after pass until
  // the amount stops getting closer to the target, at most kPasadasAjuste passes (one with
  // `unaVez`). A budget whose amount is 0 changes no price. Answers the last amount.
  static constexpr int kPasadasAjuste = 100;
  Dinero AjustarAImporte(const Dinero& objetivo, const bool (&marcas)[6], bool unaVez);

  // --- lists (they change the budget in memory; the caller stores it) ---
  PresupuestoOnDemandLSet& Subpresupuestos() { return subpresupuestos_; }
  PartidaOnDemandLSet& Partidas() { return partidas_; }
  CertificacionOnDemandLSet& Certificaciones() { return certificaciones_; }
  PtOnDemandSetOf<ArticuloPliego>& ArticulosPliego() { return articulos_; }
  // The first-level chapters of member 7 (the working range is applied by the budget walks).
  CapituloPresupuestoOnDemandLSet& CapitulosPrimerNivel() { return capitulos_; }
  // Appends the budget to the included budgets (no duplicate test); status checked.
  void AnadirSubpresupuesto(Presupuesto* presupuesto);
  // Appends the chapter to the first-level chapters; status checked.
  void AnadirCapitulo(CapituloPresupuesto* capitulo);
  void InsertarCapituloAlPrincipio(CapituloPresupuesto* capitulo);
  // At 0 <= position < count: inserted there, the check's result answered; else the count.
  int InsertarCapitulo(CapituloPresupuesto* capitulo, int posicion);
  int InsertarCertificacion(Certificacion* certificacion, int posicion);
  int InsertarPartida(Partida* partida, int posicion);
  int InsertarSubpresupuesto(Presupuesto* presupuesto, int posicion);
  // Remove the entry when the list holds it; nothing otherwise.
  void QuitarCapitulo(CapituloPresupuesto* capitulo);
  void QuitarPartida(Partida* partida);
  void QuitarSubpresupuesto(Presupuesto* presupuesto);
  void QuitarCertificacion(Certificacion* certificacion);
  void QuitarArticuloPliego(ArticuloPliego* articulo);
  // Appends the article unless the list already holds it.
  void AnadirArticuloPliego(ArticuloPliego* articulo);
  // Appends the item (null: nothing), makes this budget its parent and stores the item unless its
  // database is open in mode 1.
  void AnadirPartida(Partida* partida);

  // --- chapters ---
  // The chapters to work on: member 7, or the working range's chapters (by order number).
  CapituloPresupuestoOnDemandLSet& Capitulos();
  // The working range between two first-level chapters, both included; std::runtime_error when
  // both are null, or one is, or either is not of level 1 (the range then stays).
  void PonerRango(CapituloPresupuesto* primero, CapituloPresupuesto* ultimo);
  void QuitarRango();
  // Every chapter of Capitulos in pre-order, each with its level computed (stored) when unknown.
  void ListarCapitulos(PtObjectSet& lista);
  // Each chapter of the list gets its position as order number and is stored.
  void NumerarCapitulos(PtObjectSet& lista);
  // The first chapter of member 7 with exactly this code, held by the caller; null when none.
  CapituloPresupuesto* BuscarCapitulo(const PtString& codigo);
  bool TieneCodigosCapituloRepetidos();
  // Empties the list, then the chapters of the level of every chapter of Capitulos.
  void CapitulosDeNivel(PtObjectSet& lista, int nivel);

  // --- references between budgets ---
  // The referring items (PartidaBase kind) whose referred budget is this one.
  void PartidasQueLoReferencian(PtObjectSet& partidas);
  // The parent chapter's code of the first of those items; empty without one.
  PtString CodigoCapituloReferente();
  // Whether `otro` has this budget's code or refers to it through its own budget items,
  // recursively; a budget met again answers false.
  bool EsReferidoPor(Presupuesto* otro);
  // Out of every budget that includes it and of every list of the work (stored), its referring
  // items deleted, then deleted with the depth; one transaction. PREEJEMAT and PREEJECON raise
  // error_poet (-2310) before anything changes.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;
  // The same clean-up and delete without the refusal of the standard codes: for the work's own
  // passes over budgets that carry a standard code but are not the live ones (certification copies).
  int BorrarDeLaObra(int profundidad, int bloqueo = -1, int vigilancia = -1);

  // --- collectors: chapters, own items, included budgets (a budget met again below itself raises
  // error_datos) ---
  void Reunir(PtObjectSet& conjunto, ColeccionPresupuesto que);
  // Auxiliary units of the units used / units that price the items (sorted by code) / elements
  // (sorted by code) / priced items / budgets referred to by items (sorted by code).
  void ReunirUnidades(PtObjectSet& unidades) { Reunir(unidades, ColeccionPresupuesto::kUnidadesAuxiliares); }
  void ReunirDePartidas(PtObjectSet& unidades);
  void ReunirElementos(PtObjectSet& elementos);
  void ReunirPartidas(PtObjectSet& partidas) { Reunir(partidas, ColeccionPresupuesto::kPartidas); }
  void ReunirPresupuestos(PtObjectSet& presupuestos);
  // Every item of every chapter of member 7 (not own items nor included budgets).
  void ReunirPartidasCapitulos(PtObjectSet& partidas);
  void ReunirUnidadesSinDescomposicion(PtObjectSet& conjunto);
  // The element chapters of the elements used / the unit chapters of the units used (auxiliary
  // and pricing ones), each followed by its ancestors up to one already in the set.
  void ReunirCapitulosElementos(PtObjectSet& capitulos);
  void ReunirCapitulosUnidades(PtObjectSet& capitulos);
  // The units of ReunirDePartidas (by member 11 when the work orders by number) numbered 1, 2 ...
  // into their sort key, each stored.
  void NumerarUnidades();
  // Mode 0: the distinct pieces of Turno member 1 between bytes 0xFF; mode 3: those of the units
  // used, of the referred budgets and of every chapter tree.
  void ReunirClaves(PtStringLSet& lista, int modo);

  // --- copies (presupuesto_copias.cpp) ---
  // Duplicates this budget into a new budget already assigned to the same database: code as stored
  // ("!" form included), second code, texts, unit, the "%CI" value (also into member 3), date,
  // member 5, amounts 1 and 2, the amount in pesetas, members 15, 17, 18, strings 1 and 2, a copy
  // of the last certification, the included budgets duplicated the same way, a new chapter for
  // each first-level chapter (CopiarContenidoEn: its origin is the source chapter) and a new item
  // of the same class for each own item; the target is stored. Entries whose object was deleted
  // are passed over. One transaction; budgets that include each other raise error_datos.
  void DuplicarEn(Presupuesto* destino);
  // Copies this budget into a new budget assigned to another database: code, second code, texts,
  // unit, date, members 5, 15 and 18, strings 1 and 2, the included budgets copied the same way,
  // the chapters (CapituloPresupuesto::CopiarEn) and a new item of the same class for each own
  // item (its CopiarEn); entries whose object was deleted are passed over. A budget not to be
  // justified joins the other database's work (its first list of concept budgets). The target is
  // stored. One transaction on the other database; budgets that include each other raise
  // error_datos.
  void CopiarEn(Presupuesto* destino);

  // --- sorting, texts, indirect costs, frozen quantities (presupuesto_ordenacion.cpp,
  // presupuesto_servicios.cpp) ---
  // Sorts the set in place by the column ("CODIGO", "CODIGO2", "UNIDAD DE MEDIDA", "TEXTO",
  // "RESUMEN", "PRECIO"); direction 2 descending, any other ascending; any other column leaves
  // the set as it is. "PRECIO" first writes each budget's first amount in whole units of its
  // decimals (rounded half away from zero, held within the 32-bit range) into its sort key and
  // stores the budget.
  static void OrdenarPresupuestos(PtObjectSet& conjunto, const std::string& columna, int direccion);
  // Text and title in capitals (accented letters too) / in sentence case; the budget is stored.
  void PasarAMayusculas();
  void CapitalizarTextos();
  // The database's "%CI" percentage takes the value in the bank's current price column and is
  // stored (when there is one); member 3 takes the value in any case.
  void PonerPorcentajeCI(float valor);
  // The database's "%CI" percentage alone takes the value (unnarrowed) and is stored.
  void EscribirPorcentajeCI(double valor);
  // The "%CI" value of the bank's current price column; 0 without "%CI" (member 3 is not read).
  double PorcentajeCI();
  // Below 127: the counter grows by one and every item of the database keeps its quantity 1 as its
  // frozen quantity (stored; entries whose item was deleted are passed over). The budget itself is
  // not stored.
  void CongelarCantidades();
  // When the counter is not 0: the counter becomes 0 and every item's frozen quantity 0 (stored).
  void DescongelarCantidades();
  // --- certifications ---
  // Deletes from the database every certification the list holds (but `certificacion` itself,
  // when the list already holds it), empties the list and appends `certificacion`: the budget
  // keeps one certification. The budget is not stored.
  void AnadirCertificacion(Certificacion* certificacion);
  // The last certification of the list, held by the caller. A budget without one gets a new
  // certification numbered 0, stored, and is stored itself; list entries whose certification
  // was deleted are dropped first.
  Certificacion* CertificacionActual();

  // --- the working range (memory only) ---
  CapituloPresupuesto* PrimerCapituloRango() const { return primeroRango_; }
  CapituloPresupuesto* UltimoCapituloRango() const { return ultimoRango_; }
  CapituloPresupuestoOnDemandLSet& CacheRango() { return cacheRango_; }

 private:
  PtString codigo_;
  PtString titulo_;
  PtString texto_;
  float porcentajeCI_ = 0.0F;
  PtDate fecha_;
  PtString textoContrata_;
  PresupuestoOnDemandLSet subpresupuestos_;
  CapituloPresupuestoOnDemandLSet capitulos_;
  PartidaOnDemandLSet partidas_;
  CertificacionOnDemandLSet certificaciones_;
  Dinero importe_;
  Dinero importe2_;
  Dinero importe3_;
  Dinero importePesetas_;
  uint8_t congelaciones_ = 0;
  uint8_t alzadaAJustificar_ = 0;
  PtString unidad_;
  uint8_t decimales_ = kDecimalesPorDefecto;
  PtString textoAuxiliar_;
  double factor_ = 1.0;
  double cantidadProceso_ = 1.0;
  Dinero importe21_;
  Dinero importe22_;
  Dinero importe23_;
  Dinero importe24_;
  PtOnDemandSetOf<ArticuloPliego> articulos_;
  double coeficiente_ = 1.0;
  PtTime hora_;

  void SoltarRango();
  // One pass of AjustarAImporte: answers the new amount.
  Dinero AjustarUnaVez(const Dinero& objetivo, const bool (&marcas)[6]);
  // The walk of a measurement operation over the chapters with its window, then `recalcular`.
  void RecorrerMediciones(const char* titulo, const char* paso,
                          const std::function<void(CapituloPresupuesto&)>& operacion,
                          Dinero (Presupuesto::*recalcular)());

  // Transient: the working range and the cache of its chapters.
  CapituloPresupuesto* primeroRango_ = nullptr;
  CapituloPresupuesto* ultimoRango_ = nullptr;
  CapituloPresupuestoOnDemandLSet cacheRango_;

 public:
  // --- other databases (presupuesto_traslado.cpp) ---
  // The budget of that code in the database (a leading "_" run searched as "!"), held by the
  // caller; null when there is none.
  static Presupuesto* BuscarEnBase(PtBase* base, const PtString& codigo);
  // The budget of this code in the other database - found, or made there (code, second text and a
  // CopiarEn of this one) - given the associations of this budget's articles there, its amount of
  // the current column and process recomputed, stored and answered, held by the caller.
  Presupuesto* TrasladarA(PtBase* otra);
  // The articles of the other database's budget of this code give their associations to the
  // same-titled articles here, what this database lacks copied here first; nothing without such a
  // budget.
  void TraerArticulosDe(PtBase* otra);
};

using IteradorPresupuesto = IteradorDe<Presupuesto, Presupuesto::kCodigo, true>;

// Query over budgets: the code, the lists that hold a given object, the certification list by
// sub-query, and the sorts the budget lists use.
template <class T>
class ConsultaPresupuestoDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  // Code compared with the text as it is stored ("*" in it is a pattern: a lookup compares the
  // result again).
  int PonerCodigo(const PtString& codigo, int comparacion = 1) {
    return this->Filtrar(Presupuesto::kCodigo, pt::Value(codigo), comparacion);
  }
  int OrdenarPorCodigo(int orden = 0) { return this->Ordenar(Presupuesto::kCodigo, orden); }
  int OrdenarPorTitulo(int orden = 0) { return this->Ordenar(Presupuesto::kTitulo, orden); }
  int OrdenarPorTexto(int orden = 0) { return this->Ordenar(Presupuesto::kTexto, orden); }
  int OrdenarPorUnidad(int orden = 0) { return this->Ordenar(Presupuesto::kUnidad, orden); }
  // The included budgets / chapters / own items / certifications hold the object.
  int CondicionSubpresupuesto(const PtObject* objeto) {
    return Contiene(Presupuesto::kSubpresupuestos, objeto);
  }
  int CondicionCapitulo(const PtObject* objeto) { return Contiene(Presupuesto::kCapitulos, objeto); }
  int CondicionPartida(const PtObject* objeto) { return Contiene(Presupuesto::kPartidas, objeto); }
  int CondicionCertificacion(const PtObject* objeto) {
    return Contiene(Presupuesto::kCertificaciones, objeto);
  }
  // The certification list holds entries matching the sub-query, counted by (cuenta, comparacion):
  // (1, 5) is "at least one", the mode every caller of the system passes.
  int CondicionCertificaciones(int cuenta, int comparacionCuenta, const PtQuery& subconsulta) {
    return this->Subconsulta(Presupuesto::kCertificaciones, cuenta, comparacionCuenta, subconsulta);
  }

 private:
  int Contiene(int m, const PtObject* objeto) { return this->FiltrarObjeto(m, 1, 5, objeto); }
};

#include "works/obras.h"  // IWYU pragma: export
