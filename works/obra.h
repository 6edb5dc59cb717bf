// Obra: the root object of a works database, next to the bank root. Keeps the database name, the
// title and text of the work, the price column it is valued in, its standard budgets and four
// budget lists, two lists of three setting strings and a set of numeric settings. While loaded it
// holds the code-sorted extents of the bank classes of its database.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "bank/conjuntos_precio.h"
#include "persistence/turno.h"
#include "works/consulta_obra.h"

class Presupuesto;
class Elemento;
class UnidadDeObra;
class Porcentaje;
class ConceptoAsociado;
class CapituloUnidades;
class CapituloElementos;
class CapituloConceptos;
class ParametroVexo;
class ModeloTextoMT;
class Obra;
KALVIO_COMPANEROS_CON_CONSULTA(Obra, ConsultaObraDe);

// A group of four integer settings (members 3 and 4).
using GrupoObra = std::array<int32_t, 4>;
// Twelve doubles (members 20 to 24).
using SerieObra = std::array<double, 12>;

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text or
// text list, 7 32-bit integer (and the groups of four), 1 8-bit character, 0 reference, list or
// value set, 3 double (and the series of twelve), 12 date.
#define PT_MEMBERS_Obra(X)                                     \
  X(kNombreBase, nombreBase_, 11)                              \
  X(kTitulo, titulo_, 11)                                      \
  X(kTexto, texto_, 11)                                        \
  X(kGrupo1, grupo1_, 7)                                       \
  X(kGrupo2, grupo2_, 7)                                       \
  X(kPrecioActual, precioActual_, 7)                           \
  X(kIndice2, indice2_, 7)                                     \
  X(kModoOrden, modoOrden_, 1)                                 \
  X(kPresupuestos, presupuestos_, 0)                           \
  X(kPresupuestoContrata, presupuestoContrata_, 0)             \
  X(kPresupuestoMaterial, presupuestoMaterial_, 0)             \
  X(kSubpresupuestos, subpresupuestos_, 0)                     \
  X(kPresupuestosAlzados, presupuestosAlzados_, 0)             \
  X(kPresupuestosCertificacion, presupuestosCertificacion_, 0) \
  X(kEntero14, entero14_, 7)                                   \
  X(kFactor, factor_, 3)                                       \
  X(kFecha, fecha_, 12)                                        \
  X(kTextoAuxiliar, textoAuxiliar_, 11)                        \
  X(kLista2, lista2_, 11)                                      \
  X(kPrecios, precios_, 0)                                     \
  X(kSerie20, serie20_, 3)                                     \
  X(kSerie21, serie21_, 3)                                     \
  X(kSerie22, serie22_, 3)                                     \
  X(kSerie23, serie23_, 3)                                     \
  X(kSerie24, serie24_, 3)                                     \
  X(kReal25, real25_, 3)                                       \
  X(kReal26, real26_, 3)                                       \
  X(kReal27, real27_, 3)                                       \
  X(kReal28, real28_, 3)                                       \
  X(kReal29, real29_, 3)                                       \
  X(kValorListado, valorListado_, 3)

class Obra : public Turno {
  PT_CLASS(Obra)
 public:
  // The transient extents, in the order activation builds them.
  enum Extension {
    kExtensionElementos = 0,
    kExtensionUnidades,
    kExtensionPorcentajes,
    kExtensionCapitulosUnidades,
    kExtensionCapitulosElementos,
    kExtensionCapitulosConceptos,
    kExtensionConceptosAsociados,
    kExtensionPartidasAlzadas,
    kNumeroExtensiones
  };
  static constexpr int kCadenasLista = 3;
  static constexpr int kSeries = 5;
  static constexpr int kReales = 5;
  static constexpr char kModoOrdenCodigo = 'c';
  static constexpr char kModoOrdenNumero = 'n';

  // Groups 3, 2, 2, 3 and 3, 2, 0, 0; price column 1; member 6 = 1; mode 'c'; factor 1.0; the
  // rest empty or zero; no extents.
  Obra();
  Obra(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla);
  ~Obra() override;

  // Builds the extents of the work's database (those already built are kept: they are live),
  // sorting the indexed ones by their code index; a failed sort raises error_poet and leaves the
  // later extents unbuilt.
  void Activate() override;

  PtBase* Base() const { return GetBase(); }
  // The extents activation built; null before activation (and for a class not in the program).
  PtAllSetOf<Elemento>* Elementos() const;
  PtAllSetOf<UnidadDeObra>* UnidadesDeObra() const;
  PtAllSetOf<Porcentaje>* Porcentajes() const;
  // Unit and element chapters sorted by code; concept chapters in the database's order.
  PtAllSetOf<CapituloUnidades>* CapitulosUnidades() const;
  PtAllSetOf<CapituloElementos>* CapitulosElementos() const;
  PtAllSetOf<CapituloConceptos>* CapitulosConceptos() const;
  PtAllSet* PartidasAlzadas() const { return extensiones_[kExtensionPartidasAlzadas].get(); }
  // The associated-concept extent sorted by its code index (status not checked).
  PtAllSetOf<ConceptoAsociado>* ConceptosAsociados();

  // --- texts ---
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }
  // Sets the title and writes it as the one line of "titulo.txt" in the database's own folder
  // (UTF-8, LF). A file that cannot be written is not reported; the title is set in any case.
  void AsignarTitulo(const PtString& titulo) override;
  PtString ObtenerTitulo() const override { return titulo_; }
  void AsignarNombreBase(const PtString& nombre) { nombreBase_ = nombre; }
  PtString NombreBase() const { return nombreBase_; }
  // The database name after its first blank; the whole name when it holds none.
  PtString NombreBaseTrasBlanco() const;
  void AsignarTextoAuxiliar(const PtString& texto) { textoAuxiliar_ = texto; }
  PtString TextoAuxiliar() const { return textoAuxiliar_; }

  // --- the two lists of three strings (the first list of Turno, member 18) ---
  // Position 0 to 2; a list that does not hold exactly three strings is first refilled with
  // three empty ones. A position above 2 is ignored by the setters and reads empty.
  PtString CadenaLista1(int posicion);
  void AsignarCadenaLista1(int posicion, const PtString& cadena);
  PtString CadenaLista2(int posicion);
  void AsignarCadenaLista2(int posicion, const PtString& cadena);
  void PrepararLista1();
  void PrepararLista2();
  PtStringLSet& Lista2() { return lista2_; }

  // --- budgets ---
  // Appends to member 8 even when the list holds the budget.
  void AnadirPresupuesto(Presupuesto* presupuesto);
  // Append to member 11, 12 or 13 when the list does not hold the budget yet.
  void AnadirSubpresupuesto(Presupuesto* presupuesto);
  void AnadirPresupuestoAlzado(Presupuesto* presupuesto);
  void AnadirPresupuestoCertificacion(Presupuesto* presupuesto);
  // Remove the budget's entry from member 8, 11, 12 or 13 (the budget stays in the database);
  // when the list does not hold it, answer the find's status and change nothing.
  int QuitarPresupuesto(Presupuesto* presupuesto);
  int QuitarSubpresupuesto(Presupuesto* presupuesto);
  int QuitarPresupuestoAlzado(Presupuesto* presupuesto);
  int QuitarPresupuestoCertificacion(Presupuesto* presupuesto);
  PtOnDemandSetOf<Presupuesto>& Presupuestos() { return presupuestos_; }
  // Members 11 and 12 sorted in place by budget code.
  PtOnDemandSetOf<Presupuesto>& PresupuestosLista1Ordenados();
  PtOnDemandSetOf<Presupuesto>& PresupuestosLista2Ordenados();
  // Member 13 sorted in place by budget code.
  PtOnDemandSetOf<Presupuesto>& PresupuestosCertificacion();
  PtOnDemandSetOf<Presupuesto>& Subpresupuestos() { return subpresupuestos_; }
  PtOnDemandSetOf<Presupuesto>& PresupuestosAlzados() { return presupuestosAlzados_; }
  // The PREEJEMAT (member 10) and PREEJECON (member 9) budgets, loaded (status checked) and held
  // by the caller; null when unset.
  Presupuesto* PresupuestoEjecucionMaterial();
  Presupuesto* PresupuestoEjecucionContrata();
  void PonerPresupuestoEjecucionMaterial(Presupuesto* presupuesto);
  void PonerPresupuestoEjecucionContrata(Presupuesto* presupuesto);
  // The PREEJEMAT budget's factor and date; 1.0 and the empty date without one. The setters
  // store the budget and do nothing without one.
  double FactorPresupuestoMaterial();
  void PonerFactorPresupuestoMaterial(double factor);
  PtDate FechaPresupuestoMaterial();
  void PonerFechaPresupuestoMaterial(const PtDate& fecha);
  // The measurement passes of the PREEJEMAT budget's chapters (obra_mediciones.cpp), each under a
  // progress window; nothing without PREEJEMAT. The measurements of every item (or the first
  // certified measurements) deleted - the quantity kept with `conservar` not 0, else set to 0 -,
  // or the measurements copied into the first certified ones; the chapters then store the amount
  // of that column.
  void BorrarMediciones(int conservar);
  void BorrarMedicionesCertificacion(int conservar);
  void CopiarMedicionesACertificacion();

  // --- certification budgets (member 13) by certification number ---
  // The number of member-13 budgets whose certification list holds a certification numbered n
  // (at least one such entry: a budget keeps one certification).
  int ExisteCertificacion(int n);
  int ContarCertificacionesNumero(int n);
  // The same count for the certifications whose number stands against 3 under the database's
  // comparison `operador` (1 equal, 2 less, ...).
  int ContarCertificacionesSegunOperador(int operador);
  // With budgets in member 13: the first of them (by code) holding a certification numbered n,
  // held by the caller, or null. With member 13 empty and n > 0: the PREEJEMAT budget (held).
  // Otherwise `presupuesto` is left as it was.
  void PresupuestoDeCertificacion(int n, Presupuesto*& presupuesto);
  // 0 when n < 0 or n has no certification budget; otherwise the first of n - 1, n - 2, ..., 0
  // that has one, or 0.
  int CertificacionAnterior(int n);
  // False when n has no certification budget; otherwise false as soon as a member-13 budget
  // (walked by code) has a current certification numbered above n, true when none has.
  bool EsUltimaCertificacion(int n);
  // The same walk for the number of PREEJEMAT's current certification (0 without PREEJEMAT or
  // without a certification: none is created),
  // without the existence test.
  bool CertificacionActualEsUltima();

  // --- standard budgets, price column and currency (obra_presupuestos_estandar.cpp) ---
  // "PRECONPR", "PRECONCO" and "PREGESDI": found by code, or created with their code and title
  // and stored; held by the caller.
  Presupuesto* PresupuestoContrataPrincipal();
  Presupuesto* PresupuestoContrataComplementaria();
  Presupuesto* PresupuestoGestionDirecta();
  // Values the work and its bank in the column and recomputes PREEJEMAT's first amount (its second
  // and third too when it holds the latest certification); the same column changes nothing.
  // Neither the work nor the bank is stored.
  void AsignarPrecioActual(int columna);
  // The bank's currency kind (0 without a bank); a new kind recomputes the first amount of every
  // budget of the two lists, then PREEJEMAT's three amounts, afresh.
  int TipoMoneda();
  void AsignarTipoMoneda(int tipo);
  // 1 when no archived budget has a current certification numbered above PREEJEMAT's (0 when it
  // has none; nothing is created), else 0.
  int TieneUltimaCertificacion();
  // Makes the archived budget of certification n PREEJEMAT and a sub-budget of PREEJECON, after
  // archiving the current PREEJEMAT when its number is not archived yet. A number no archived
  // budget holds changes nothing.
  void CambiarCertificacion(int n);

  // --- certification periods (obra_periodos.cpp) ---
  // The dates of period n: from the day after certification n - 1 (or the plan's reference date,
  // or the first day of the end's month) to the date of certification n. Unknown dates stay.
  void FechasCertificacion(int n, PtDate& inicio, PtDate& fin);
  void FechasEntreCertificaciones(int a, int b, PtDate& inicio, PtDate& fin);
  void FechasCertificaciones(PtDate& inicio, PtDate& fin);
  // Archives PREEJEMAT first when its certification is the last one.
  void FechasUltimaCertificacion(PtDate& inicio, PtDate& fin);
  // Archives PREEJEMAT unless its certification number is archived; answers the count of the
  // archived budgets of that number when it is (0 otherwise).
  int RegistrarCertificacionActual();
  // Archives PREEJEMAT and makes a copy of it the new PREEJEMAT.
  void NuevaCertificacion();
  // Cancels the last certification n: the budget of the previous certification becomes PREEJEMAT
  // and a sub-budget of PREEJECON, and the budget of n is deleted. A number that is not the last,
  // or without an earlier certification budget, deletes nothing.
  void AnularCertificacion(int n);

  // --- work parameters ---
  // Queries every family of the work's database into the set.
  void FamiliasParametrosVexo(PtObjectSet& familias);
  // The value of the parameter whose name (flag 0) or second name (flag not 0) is exactly
  // `nombre`; false, and the value untouched, when none has it.
  bool ValorParametroVexo(const PtString& nombre, double* valor, int porNombre2);
  // Sets (and stores) the value of that parameter; false, creating nothing, when none has it.
  bool PonerValorParametroVexo(const PtString& nombre, double valor, int porNombre2);

  // --- earthworks results (mdt/costeo/obra_publicacion_mt.cpp) ---
  // Publish figures of an earthworks text model as the work's "#MT" parameters; a parameter the
  // database does not hold is skipped.
  // "#MTCET", "#MTCCT", "#MTCEN", "#MTCCN", "#MTCER", "#MTCCR": the coefficient means of earth,
  // transition and rock, all read before the first is written.
  void PublicarVolumenesMT(const ModeloTextoMT& modelo);
  // "#MTDTE", "#MTDTT" and "#MTHCPM" (the haul time over the total volume).
  void PublicarDistanciasMT(const ModeloTextoMT& modelo);
  // "#MTPML" and its eight per-class values; "#MTTIN" and the other eight spoil-tip volumes.
  void PublicarValoresPMLMT(const ModeloTextoMT& modelo);
  void PublicarValoresNMT(const ModeloTextoMT& modelo);
  // Reads the text model file and publishes its volumes, "#MTDTE", "#MTDTT" and "#MTPML" as the
  // share of the marked movements. Nothing for an empty name; a file that cannot be read raises
  // the reader's error.
  void PublicarModeloMT(const PtString& fichero);
  // Reads every file of a list separated by ";" into one model (an empty piece names no file),
  // then publishes the volumes, the distances and haul ratio, and the PML and N groups.
  void PublicarModelosMT(const PtString& ficheros);
  // Plan chapters of earthworks activities (mdt/costeo/obra_actividades_mt.cpp). Each adds to the
  // database's first plan a chapter titled and coded from the arguments, fills it, and computes the
  // plan's duration; nothing for an empty file name or a database without plan. A file that cannot
  // be read raises the reader's error.
  // From a text model file, in `grupos` groups of equal volume (none when not positive); the plan's
  // chapters are then linked.
  void GenerarActividadesModeloMT(const PtString& fichero, const PtString& titulo, const PtString& codigo,
                                  int grupos);
  // From the period records of a text model file, one per `longitud` of stations, in `grupos`
  // groups of equal count.
  void GenerarActividadesModeloMTVariante(const PtString& fichero, const PtString& titulo,
                                          const PtString& codigo, int grupos, double longitud);
  // From an earthworks project file (binary): the routed movements split into `periodos` periods of
  // the total cut; with two or more, each period's activities go into a group chapter of its own
  // (titled with the work's title, " grupo " and its number and "."). The last period also takes
  // the movements that no share took. The plan's chapters are then linked.
  void GenerarActividadesProyecto(const PtString& fichero, const PtString& titulo, const PtString& codigo,
                                  int periodos);

  // --- settings ---
  int32_t PrecioActual() const { return precioActual_; }
  // The stored column, written as it is (the bank and the budgets are not told).
  void PonerPrecioActual(int32_t columna) { precioActual_ = columna; }
  void PonerIndice2(int32_t indice) { indice2_ = indice; }
  int32_t Indice2() const { return indice2_; }
  void PonerModoOrden(char modo) { modoOrden_ = modo; }
  char ModoOrden() const { return modoOrden_; }
  void PonerModoOrdenC() { modoOrden_ = kModoOrdenCodigo; }
  void PonerModoOrdenN() { modoOrden_ = kModoOrdenNumero; }
  bool OrdenarUnidadesAlNumerar() const { return modoOrden_ == kModoOrdenNumero; }
  bool ConservarOrdenUnidades() const { return modoOrden_ != kModoOrdenNumero; }
  void PonerFactor(double factor) { factor_ = factor; }
  double Factor() const { return factor_; }
  void PonerValorListado(double valor) { valorListado_ = valor; }
  double ValorListado() const { return valorListado_; }
  GrupoObra Grupo1() const { return grupo1_; }
  void PonerGrupo1(const GrupoObra& grupo) { grupo1_ = grupo; }
  int32_t ValorGrupo1(int indice) const { return grupo1_.at(static_cast<size_t>(indice)); }
  int PonerValorGrupo1(int indice, int32_t valor);
  GrupoObra Grupo2() const { return grupo2_; }
  void PonerGrupo2(const GrupoObra& grupo) { grupo2_ = grupo; }
  int32_t ValorGrupo2(int indice) const { return grupo2_.at(static_cast<size_t>(indice)); }
  int PonerValorGrupo2(int indice, int32_t valor);
  // The third integer of member 4, read as 0 where it holds 2.
  int32_t TercerValorGrupo2() const;
  void AsignarTercerValorGrupo2(int32_t valor) { grupo2_[2] = valor; }
  int32_t CuartoGrupo2() const { return grupo2_[3]; }
  void PonerCuartoGrupo2(int32_t valor) { grupo2_[3] = valor; }
  // Members whose role the system does not settle: stored, copied and queried only.
  void PonerEntero14(int32_t valor) { entero14_ = valor; }
  int32_t Entero14() const { return entero14_; }
  void PonerFecha(const PtDate& fecha) { fecha_ = fecha; }
  PtDate Fecha() const { return fecha_; }
  PrecioLSet& Precios() { return precios_; }
  // Members 20 to 24 (n = 0..4) and 25 to 29 (n = 0..4).
  SerieObra& Serie(int n);
  double Real(int n) const;
  void PonerReal(int n, double valor);

 private:
  // Empties the list and appends three empty strings unless it holds exactly three.
  static void AsegurarTres(PtStringLSet& lista);
  static PtString LeerCadena(PtStringLSet& lista, int posicion);
  static void EscribirCadena(PtStringLSet& lista, int posicion, const PtString& cadena);
  // Appends to a list unless it holds the budget; removes its entry or answers the find.
  void AnadirSiFalta(PtOnDemandSetOf<Presupuesto>& lista, Presupuesto* presupuesto);
  int QuitarDe(PtOnDemandSetOf<Presupuesto>& lista, Presupuesto* presupuesto);
  // The first parameter of the database whose member 0 (flag 0) or 1 equals the name exactly;
  // held by the caller, null when none.
  ParametroVexo* BuscarParametro(const PtString& nombre, int porNombre2);

  PtString nombreBase_;
  PtString titulo_;
  PtString texto_;
  GrupoObra grupo1_{3, 2, 2, 3};
  GrupoObra grupo2_{3, 2, 0, 0};
  int32_t precioActual_ = 1;
  int32_t indice2_ = 1;
  char modoOrden_ = kModoOrdenCodigo;
  PtOnDemandSetOf<Presupuesto> presupuestos_;
  PtOnDemandOf<Presupuesto> presupuestoContrata_;
  PtOnDemandOf<Presupuesto> presupuestoMaterial_;
  PtOnDemandSetOf<Presupuesto> subpresupuestos_;
  PtOnDemandSetOf<Presupuesto> presupuestosAlzados_;
  PtOnDemandSetOf<Presupuesto> presupuestosCertificacion_;
  int32_t entero14_ = 0;
  double factor_ = 1.0;
  PtDate fecha_;
  PtString textoAuxiliar_;
  PtStringLSet lista2_;
  PrecioLSet precios_;
  SerieObra serie20_{};
  SerieObra serie21_{};
  SerieObra serie22_{};
  SerieObra serie23_{};
  SerieObra serie24_{};
  double real25_ = 0.0;
  double real26_ = 0.0;
  double real27_ = 0.0;
  double real28_ = 0.0;
  double real29_ = 0.0;
  double valorListado_ = 0.0;

  std::array<std::unique_ptr<PtAllSet>, kNumeroExtensiones> extensiones_;  // not stored

 public:
  // --- whole-database conversions and clean-up ---
  // Every lump-sum item under a chapter becomes, at its place in the chapter, an item priced by a
  // new unit coded item code + "_" + chapter code whose six stored prices are the item's price,
  // with its quantities, frozen quantity, parent budget and certified measurements (as its own
  // measurements); a lump-sum item under no chapter is deleted. One transaction.
  void ConvertirPartidasAlzadas();
  // --- work-wide passes (obra_recalculo.cpp, obra_acumulados.cpp, obra_listados.cpp) ---
  // Every process marked, every unit priced under "Calculando Unidades...", then every priced item
  // of PREEJEMAT given its own amount and measured quantity under "Calculando Partidas...", then
  // the budgets of member 11 and PREEJEMAT's three amounts recomputed. A cancel in either window
  // ends that phase only; processes not reached keep their mark and are priced when next read.
  void Recalcular();
  // Every measurement's total, then its item's measured quantities and own amount, each stored.
  void RecalcularMediciones();
  // PREEJEMAT's priced items appended to the set and its three amounts recomputed as the priced
  // items' grand totals.
  void PrepararAcumulados(PtObjectSet& partidas);
  // The set sorted by amount 1 / 2 / 3, largest first; each item keeps the running totals of
  // amounts 1 and 2 (and 3 in the third) up to itself, stored.
  void CalcularAcumuladosPorImporte1(PtObjectSet& partidas);
  void CalcularAcumuladosPorImporte2(PtObjectSet& partidas);
  void CalcularAcumuladosPorImporte3(PtObjectSet& partidas);
  // Every budget chapter's factor / yield becomes 1.0, stored.
  void RestablecerPrimerFactorCapitulos();
  void RestablecerSegundoFactorCapitulos();
  // The bank's texts, then those of the budgets of members 11 and 12, in capitals (accented
  // letters too) / in sentence case.
  void TextosAMayusculas();
  void TextosAFrases();
  // The relations the same-code units, elements and budgets of the other database have, brought
  // here.
  void CopiarRelacionesABase(PtBase* otra);
  // The bank's element / unit prices taken from the same-code objects of the other database's
  // bank root; nothing without a bank here or there.
  void SincronizarPreciosElementos(PtBase* otra);
  void SincronizarPreciosUnidades(PtBase* otra);
  // The summary total the listing would show with the trial amount as PREEJEMAT's amount; the
  // stored budget, and a budget loaded elsewhere, keep their amount. Nested in the caller's
  // transaction when one is open.
  Dinero CalcularLineaResumen(const Dinero& prueba);
  // Creates the named file when it is absent (an existing one is left as it is), then loads every
  // unit and the budgets of members 11 and 12. error_fichero_apertura when it cannot be opened.
  void ListarEnFichero(const PtString& nombre);
  // What nothing uses: every budget of the set (in its order) that no budget-reference item refers
  // to and no budget includes is appended to the result, but for the execution budgets PREEJEMAT
  // and PREEJECON (the work's own, which a delete refuses); the budgets stay in the database.
  void PresupuestosSinUso(PtObjectSet& presupuestos, PtObjectSet& resultado);
  // The full clean-up, in one transaction: the budgets of members 11 and 12 no item refers to
  // (sorted by code, taken out of the list and deleted), the units no item uses that act as no
  // compound element (three rounds, each unit with its alternatives, so a unit used only by
  // deleted units goes in the next round), the elements no alternative uses, and the percentages
  // no alternative and no percentage item uses, but for the eight standard codes.
  void PurgarConceptosSinUso();
  void PurgarPresupuestosLista1();
  void PurgarPresupuestosLista2();
  void PurgarUnidadesSinUso();
  void PurgarElementosSinUso();
  void PurgarPorcentajesSinUso();
  // The percentages made with every database, which emptying keeps.
  static constexpr int kPorcentajesEstandar = 8;
  // Empties the database of concepts, in one transaction: every unit, element, alternative,
  // associated concept, unit and element chapter, specification article, paragraph, scope and
  // facet, every percentage but the first eight, the first plan's activity chapters, the member-11
  // budgets no item refers to, and every budget chapter.
  void Vaciar();
  // Every chapter whose parent holds both items and sub-chapters becomes a budget referred to by
  // an item of the parent (its sub-chapters first) / a unit priced by an item of the parent; the
  // scan starts again after each conversion and ends when a pass converts nothing. One
  // transaction.
  void ConvertirCapitulosEnSubpresupuestos();
  void ConvertirCapitulosEnUnidades();
  // Every chapter's items sorted by code (the chapter stored).
  void OrdenarPartidasCapitulos();
  // Values 2 and 3 of every line of every measurement of kind 1 exchanged (3 decimals, stored).
  void IntercambiarDimensionesMediciones();
  // Every unit separates its indirect costs with the bank's "%CI"; nothing without it.
  void SepararCostesIndirectosUnidades();
  // Every measurement whose source loads has its "MED" replaced by the source's total and the
  // source cleared.
  void ResolverReferenciasMediciones();

 private:
  void PurgarPresupuestos(PtOnDemandSetOf<Presupuesto>& lista);
  void ConvertirCapitulos(bool enUnidades);
};
