// Banco: the root of every database of the system (a bank, a work, the validator's working
// database). It carries the bank-wide settings that price, quantity and amount computations ask
// for: current price column and process, currency kind, the ~K record text with the decimals
// settings built from it, legacy decimals, data version, calculation mode and variant, and a few
// carried values. While loaded it holds the code-sorted extents of the bank's concept classes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "bank/precio.h"
#include "core/decimales_fiebdc.h"
#include "persistence/operacion.h"
#include "persistence/turno.h"

class ArticuloPliego;  // specification articles; their companions come with their class
class Elemento;
class UnidadDeObra;
class Porcentaje;
class Pliego;
class Presupuesto;
using PresupuestoOnDemandLSet = PtOnDemandSetOf<Presupuesto>;

class Banco;
KALVIO_COMPANEROS_TURNO(Banco);

// Currency kinds of a bank (member 7). The euro test is true for kEuro, kEuroValidacion and
// kEuroEur; peseta–euro conversions act only for kPeseta and kEuro.
enum TipoMonedaBanco : int32_t {
  kMonedaPeseta = 0,
  kMonedaEuro = 1,
  kMonedaEuroValidacion = 2,  // set by the validation run; its settings keep their own currency
  kMonedaDolar = 3,
  kMonedaPesoChileno = 4,
  kMonedaReal = 5,
  kMonedaPesoArgentino = 6,
  kMonedaPesoMexicano = 7,
  kMonedaPesoColombiano = 8,
  kMonedaBoliviano = 9,
  kMonedaSol = 10,
  kMonedaEuroEur = 11,  // the euro written "EUR"
  kMonedaBalboa = 12,
};

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text or
// text list, 7 32-bit integer (and the blocks of four), 1 8-bit integer or boolean, 0 reference list.
#define PT_MEMBERS_Banco(X)                                  \
  X(kCodigo, codigo_, 11)                                    \
  X(kTitulo, titulo_, 11)                                    \
  X(kPrimerBloque, primerBloque_, 7)                         \
  X(kSegundoBloque, segundoBloque_, 7)                       \
  X(kPrecioActual, precioActual_, 7)                         \
  X(kProcesoActual, procesoActual_, 7)                       \
  X(kTextoSeleccionado, textoSeleccionado_, 1)               \
  X(kTipoMoneda, tipoMoneda_, 7)                             \
  X(kVersion, version_, 11)                                  \
  X(kDecimalesAntiguosPrecio, decimalesAntiguosPrecio_, 1)   \
  X(kDecimalesAntiguosImporte, decimalesAntiguosImporte_, 1) \
  X(kTextoAdicional, textoAdicional_, 11)                    \
  X(kTextos, textos_, 11)                                    \
  X(kRegistroK, registroK_, 11)                              \
  X(kArticulosPliego, articulos_, 0)                         \
  X(kModo, modo_, 7)                                         \
  X(kContador, contador_, 7)                                 \
  X(kIndicador, indicador_, 7)                               \
  X(kPrimeraMarca, primeraMarca_, 1)                         \
  X(kSegundaMarca, segundaMarca_, 1)                         \
  X(kVariante, variante_, 7)                                 \
  X(kTextoFinal, textoFinal_, 11)

class Banco : public Turno {
  PT_CLASS(Banco)
 public:
  // The transient extents, in the order activation builds them.
  enum Extension {
    kExtensionElementos = 0,
    kExtensionUnidades,
    kExtensionPorcentajes,
    kExtensionConceptosAsociados,
    kExtensionConceptosParametricos,
    kExtensionCapitulosUnidades,
    kExtensionCapitulosElementos,
    kExtensionCapitulosConceptos,
    kExtensionEntidades,
    kExtensionCertificaciones,
    kExtensionResiduos,
    kExtensionCapitulosResiduos,
    kNumeroExtensiones
  };

  static constexpr const char* kVersionActual = "11.0";
  // Variants that set a mark (any other value only sets the variant).
  static constexpr int kVariantePrimeraMarca = 1;
  static constexpr int kVarianteSegundaMarca = 2;
  static constexpr int kBloque = 4;  // integers in each integer block
  using Bloque = std::array<int32_t, kBloque>;

  // Price column 1, process 1, euro, version "11.0", legacy decimals 2 and 4, mode 1.
  Banco() = default;
  // The database's loading constructor: the loaded data fills the members.
  Banco(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}
  ~Banco() override;

  // Runs on every load (and is called by the database creation after the first store): builds the
  // missing extents of the bank's database sorted by their code indexes (a failing status raises
  // error_poet), reads a legacy amount decimals 0 as 4, builds the decimals settings from the bank
  // and hands the ~K text over in both directions. The settings object keeps its address.
  void Activate() override;

  // --- code and title ---
  // The bank's own code (Turno's virtual code stays empty for a bank).
  void AsignarCodigo(PtString codigo) { codigo_ = std::move(codigo); }
  PtString Codigo() const { return codigo_; }
  // The code up to its first blank; the whole code when it has none.
  PtString CodigoCorto() const;
  // Sets the title and writes it as the one line of "titulo.txt" in the database's folder (UTF-8,
  // LF). A file that cannot be written is not reported; the title is set anyway.
  void AsignarTitulo(const PtString& titulo) override;
  PtString ObtenerTitulo() const override { return titulo_; }

  // --- current price column and process (1-based) ---
  int PrecioActual() const { return precioActual_; }
  int ProcesoActual() const { return procesoActual_; }
  // The stored column, written without the bank-wide recalculation that a change of column asks
  // for (its caller marks the processes).
  void PonerPrecioActual(int columna) { precioActual_ = columna; }

  // --- currency ---
  // The kind, with kMonedaEuroValidacion reported as kMonedaEuro.
  int TipoMoneda() const { return tipoMoneda_ == kMonedaEuroValidacion ? kMonedaEuro : tipoMoneda_; }
  bool EsMonedaEuro() const;
  bool MonedaDistintaPesetaEuro() const { return tipoMoneda_ != kMonedaPeseta && tipoMoneda_ != kMonedaEuro; }
  // The stored kind, written and read without side effects. Changing the kind converts no stored
  // amount: a bank holding prices keeps them as they are (the validation run sets its kind before
  // it stores any price).
  void PonerTipoMoneda(int tipo) { tipoMoneda_ = tipo; }
  int TipoMonedaGuardado() const { return tipoMoneda_; }
  static double CambioPesetaEuro();
  // Peseta–euro conversions decided on this bank's kind (see conversion_moneda.h).
  Dinero ConvertirAPesetas(const Dinero& importe) const;
  Dinero ConvertirAEuros(const Dinero& importe) const;
  Precio ConvertirPrecioAPesetas(const Precio& precio) const;
  Precio ConvertirPrecioAEuros(const Precio& precio) const;

  // --- version, legacy decimals, ~K text, decimals settings ---
  void AsignarVersion(const PtString& version) { version_ = version; }
  PtString Version() const { return version_; }
  void AsignarDecimalesAntiguosPrecio(uint8_t decimales) { decimalesAntiguosPrecio_ = decimales; }
  uint8_t DecimalesAntiguosPrecio() const { return decimalesAntiguosPrecio_; }
  void AsignarDecimalesAntiguosImporte(uint8_t decimales) { decimalesAntiguosImporte_ = decimales; }
  uint8_t DecimalesAntiguosImporte() const { return decimalesAntiguosImporte_; }
  // Stores the text and has the decimals settings parse it.
  void AsignarRegistroK(const PtString& texto);
  PtString RegistroK() const { return registroK_; }
  // The bank's live decimals settings (built by activation; default settings before it).
  DecimalesFiebdc& ObtenerDecimales() { return decimales_; }
  const DecimalesFiebdc& Decimales() const { return decimales_; }
  int DecimalesModificados() const { return decimales_.Modificado() ? 1 : 0; }

  // --- mode, variant, marks ---
  void AsignarModo(int modo) { modo_ = modo; }
  int Modo() const { return modo_; }
  bool ModoCero() const { return modo_ == 0; }
  // Sets the variant; 1 also sets the first mark, 2 the second, and both flag the decimals settings
  // as modified. No value clears a mark.
  void AsignarVariante(int variante);
  int Variante() const { return variante_; }
  void AsignarPrimeraMarca(bool marca) { primeraMarca_ = marca; }
  bool PrimeraMarca() const { return primeraMarca_; }
  void AsignarSegundaMarca(bool marca) { segundaMarca_ = marca; }
  bool SegundaMarca() const { return segundaMarca_; }

  // --- specification articles ---
  // Appends the article unless the list holds it (status checked). A template only so that this
  // header needs no article class.
  template <class A>
  void AnadirArticuloPliego(A* articulo) {
    AnadirArticulo(static_cast<PtObject*>(articulo));
  }
  // Deletes the article's entry when the list holds it (status checked); otherwise nothing.
  template <class A>
  void QuitarArticuloPliego(A* articulo) {
    QuitarArticulo(static_cast<PtObject*>(articulo));
  }
  PtOnDemandSetOf<ArticuloPliego>& ArticulosPliego() { return articulos_; }

  // --- activation flag ---
  bool Activado() const { return activado_; }
  void PonerActivado(bool activado) { activado_ = activado; }

  // --- text list and its selected entry ---
  void AnadirTexto(const PtString& texto) { textos_.Append(texto); }
  int NumeroTextos() const { return textos_.GetNum(); }
  // Deletes the entry at 0 <= posicion < count; any other position changes nothing.
  void BorrarTexto(int posicion);
  PtStringLSet& Textos() { return textos_; }
  // The entry at the selected index; empty when the index is past the list.
  PtString TextoSeleccionado() const;
  uint8_t IndiceTextoSeleccionado() const { return textoSeleccionado_; }
  void AsignarIndiceTextoSeleccionado(uint8_t indice) { textoSeleccionado_ = indice; }

  // --- integer blocks (indexes 0..3; a write outside them changes nothing, a read answers 0) ---
  int AsignarPrimerBloque(int indice, int32_t valor) { return AsignarEnBloque(primerBloque_, indice, valor); }
  int32_t PrimerBloque(int indice) const { return LeerDeBloque(primerBloque_, indice); }
  void AsignarPrimerBloque(const Bloque& bloque) { primerBloque_ = bloque; }
  const Bloque& PrimerBloque() const { return primerBloque_; }
  int AsignarSegundoBloque(int indice, int32_t valor) {
    return AsignarEnBloque(segundoBloque_, indice, valor);
  }
  int32_t SegundoBloque(int indice) const { return LeerDeBloque(segundoBloque_, indice); }
  void AsignarSegundoBloque(const Bloque& bloque) { segundoBloque_ = bloque; }
  const Bloque& SegundoBloque() const { return segundoBloque_; }

  // --- counter, flag word and carried text (not stored by these) ---
  void AsignarContador(int32_t contador) { contador_ = contador; }
  int32_t Contador() const { return contador_; }
  void AsignarIndicador(int32_t indicador) { indicador_ = indicador; }
  int32_t Indicador() const { return indicador_; }
  void AsignarTextoAdicional(const PtString& texto) { textoAdicional_ = texto; }
  PtString TextoAdicional() const { return textoAdicional_; }

  // The extent built by activation for a slot; null before activation and for a class the program
  // does not have.
  PtAllSet* ObtenerExtension(Extension extension) const { return extensiones_[extension].get(); }

  // --- lookups by code and extent views (busquedas_banco.cpp) ---
  // The object whose code is exactly `codigo` (a leading "_" run as stored, "*" no pattern), held
  // by the caller; null when none.
  Elemento* BuscarElementoPorCodigo(const PtString& codigo);
  UnidadDeObra* BuscarUnidadDeObraPorCodigo(const PtString& codigo);
  Porcentaje* BuscarPorcentajePorCodigo(const PtString& codigo);
  // The bank's extents of the class (sorted by code).
  PtAllSet* Elementos();
  PtAllSet* UnidadesDeObra();
  PtAllSet* Porcentajes();
  // Every object of the extent into the caller's set, sorted by code. The set must belong to a
  // database: otherwise error_poet -10000 "En una consulta el conjunto resultado no esta asignado.".
  void ElementosPorCodigo(PtObjectSet& resultado);
  void UnidadesDeObraPorCodigo(PtObjectSet& resultado);
  void PorcentajesPorCodigo(PtObjectSet& resultado);
  // The percentages whose code is none of "%BI", "%CC", "%CI", "%GG", "%IVA", unsorted.
  void PorcentajesNoEstandar(PtObjectSet& resultado);
  // The associated concepts' extent sorted by "codigoAsociadoIX_"; the waste, waste chapter,
  // entity and certification extents as built.
  PtAllSet* ConceptosAsociados();
  PtAllSet* Residuos();
  PtAllSet* CapitulosResiduos();
  PtAllSet* Entidades();
  PtAllSet* Certificaciones();
  // Copies into the caller's set: associated concepts and waste verified (as above), by code; waste
  // chapters by code; entities by their code (member 0); certifications by their number.
  void ConceptosAsociadosPorCodigo(PtObjectSet& resultado);
  void ResiduosPorCodigo(PtObjectSet& resultado);
  void CapitulosResiduosPorCodigo(PtObjectSet& resultado);
  void EntidadesPorCodigo(PtObjectSet& resultado);
  void CertificacionesPorNumero(PtObjectSet& resultado);

  // --- lookups of budgets, parametric concepts and chapters (busquedas_banco_capitulos.cpp) ---
  // As the finds above: the exact code (a leading "_" run as stored), held by the caller, or null.
  PtObject* BuscarPresupuestoPorCodigo(const PtString& codigo);
  PtObject* BuscarConceptoParametricoPorCodigo(const PtString& codigo);
  PtObject* BuscarCapituloUnidadesPorCodigo(const PtString& codigo);
  PtObject* BuscarCapituloElementosPorCodigo(const PtString& codigo);
  PtObject* BuscarCapituloPresupuestoPorCodigo(const PtString& codigo);
  PtObject* BuscarCapituloConceptosPorCodigo(const PtString& codigo);
  // The first class that has the code, in the order unit chapters, element chapters, concept
  // chapters.
  PtObject* BuscarCapituloPorCodigo(const PtString& codigo);
  // The first class that has the code, in the order elements, units, budgets, budget chapters,
  // percentages, the chapters (as BuscarCapituloPorCodigo), parametric concepts: at most nine
  // indexed finds.
  PtObject* BuscarConceptoPorCodigo(const PtString& codigo);
  // The bank's extents of the class; the parametric concepts' is first sorted by code.
  PtAllSet* ConceptosParametricosPorCodigo();
  PtAllSet* CapitulosUnidades();
  PtAllSet* CapitulosElementos();
  PtAllSet* CapitulosConceptos();
  // Every object of the extent into the caller's set, sorted by code.
  void CapitulosUnidadesPorCodigo(PtObjectSet& resultado);
  void CapitulosElementosPorCodigo(PtObjectSet& resultado);
  void CapitulosConceptosPorCodigo(PtObjectSet& resultado);
  void ConceptosParametricosPorCodigo(PtObjectSet& resultado);
  // Every unit and budget whose own decimals differ from the bank's DS decimals.
  void ConceptosConOtrosDecimales(PtObjectSet& resultado);
  // Every object of the database whose document list is not empty.
  void ObjetosConDocumentos(PtObjectSet& resultado);
  // Every object of the database carrying a file (Turno member 1 not empty in generic form), but
  // `excluido` and the work root.
  void ObjetosConFichero(const PtObject* excluido, PtObjectSet& resultado);
  // The database's specification document (the first of its extent) while the bank is activated,
  // held by the caller; null otherwise.
  Pliego* ObtenerPliego();

  // --- searches by text, keyword and code prefix (busquedas_texto_banco.cpp) ---
  // The objects holding the text as given, in lower case or in upper case (ASCII letters only:
  // accented letters keep their case) and, in the members marked so, in sentence case; "%", "_",
  // quotes and "*" of the text match only themselves. Units and elements: text, summary (sentence
  // case too); parametric concepts: their summary (member 1). The forms with a set search that
  // set (its objects of the class), the others the bank's extent.
  void BuscarTextoUnidades(const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoUnidades(PtObjectSet& conjunto, const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoElementos(const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoElementos(PtObjectSet& conjunto, const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoConceptosParametricos(const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoConceptosParametricos(PtObjectSet& conjunto, const PtString& texto, PtObjectSet& resultado);
  // The units / elements whose keyword list holds the keyword exactly.
  void BuscarClaveUnidades(const PtString& clave, PtObjectSet& resultado);
  void BuscarClaveUnidades(PtObjectSet& conjunto, const PtString& clave, PtObjectSet& resultado);
  void BuscarClaveElementos(const PtString& clave, PtObjectSet& resultado);
  void BuscarClaveElementos(PtObjectSet& conjunto, const PtString& clave, PtObjectSet& resultado);
  // The units / elements whose keyword list holds every keyword of the list exactly; an empty list
  // finds nothing.
  void BuscarClavesUnidades(const std::vector<PtString>& claves, PtObjectSet& resultado);
  void BuscarClavesElementos(const std::vector<PtString>& claves, PtObjectSet& resultado);
  // The objects whose code begins with the text, taken literally (a leading "_" run compared as
  // the classes that store it as "!" keep it), in code order; the bank's extent (a fresh one for
  // budgets) or the given set.
  void BuscarUnidadesPorCodigoInicial(const PtString& texto, PtObjectSet& resultado);
  void BuscarUnidadesPorCodigoInicial(PtObjectSet& conjunto, const PtString& texto, PtObjectSet& resultado);
  void BuscarElementosPorCodigoInicial(const PtString& texto, PtObjectSet& resultado);
  void BuscarElementosPorCodigoInicial(PtObjectSet& conjunto, const PtString& texto, PtObjectSet& resultado);
  void BuscarConceptosParametricosPorCodigoInicial(const PtString& texto, PtObjectSet& resultado);
  void BuscarConceptosParametricosPorCodigoInicial(PtObjectSet& conjunto, const PtString& texto,
                                                   PtObjectSet& resultado);
  void BuscarPorcentajesPorCodigoInicial(const PtString& texto, PtObjectSet& resultado);
  void BuscarPorcentajesPorCodigoInicial(PtObjectSet& conjunto, const PtString& texto,
                                         PtObjectSet& resultado);
  void BuscarPresupuestosPorCodigoInicial(const PtString& texto, PtObjectSet& resultado);
  void BuscarPresupuestosPorCodigoInicial(PtObjectSet& conjunto, const PtString& texto,
                                          PtObjectSet& resultado);
  // The code-prefix searches of units, elements, parametric concepts, percentages and (in the
  // first form) budgets, in this order.
  void BuscarPorCodigoInicial(const PtString& texto, PtObjectSet& resultado);
  void BuscarConceptosPorCodigoInicial(const PtString& texto, PtObjectSet& resultado);

  // --- text searches over works and other classes (busquedas_texto_obras.cpp), fresh extents ---
  // Budgets: text, title (sentence case too); percentages and associated concepts: text, summary
  // (sentence case too); unit and element chapters: title (sentence case too); budget chapters:
  // title; documents: description; measurements: text; measurement lines: comment.
  void BuscarTextoPresupuestos(const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoPorcentajes(const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoConceptosAsociados(const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoCapitulosUnidades(const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoCapitulosElementos(const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoCapitulosPresupuesto(const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoDocumentos(const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoMediciones(const PtString& texto, PtObjectSet& resultado);
  void BuscarTextoLineasMedicion(const PtString& texto, PtObjectSet& resultado);
  // The union of the text searches, class by class in the order units (with their keyword search),
  // elements (the same), parametric concepts, budgets, percentages, associated concepts, unit
  // chapters, element chapters, budget chapters, documents, measurements, measurement lines; each
  // object found once per class.
  void BuscarTexto(const PtString& texto, PtObjectSet& resultado);

  // --- lookups by Turno member 13 (busquedas_cadena13.cpp): exact ("*" no pattern) ---
  // The first item, else the first measurement, else the first measurement line whose member 13
  // is the text; held by the caller, null when none.
  PtObject* BuscarPorCadena13(const PtString& texto);
  PtObject* BuscarPartidaPorCadena13(const PtString& texto);
  PtObject* BuscarMedicionPorCadena13(const PtString& texto);
  PtObject* BuscarLineaMedicionPorCadena13(const PtString& texto);
  // Every such item / measurement / line into the set; TodosPorCadena13 all three in this order.
  void PartidasPorCadena13(const PtString& texto, PtObjectSet& resultado);
  void MedicionesPorCadena13(const PtString& texto, PtObjectSet& resultado);
  void LineasMedicionPorCadena13(const PtString& texto, PtObjectSet& resultado);
  void TodosPorCadena13(const PtString& texto, PtObjectSet& resultado);

  // --- specification paragraphs (reemplazo_parrafos.cpp) ---
  // Every occurrence of `viejo` in both texts of every specification paragraph of the database
  // becomes `nuevo`; each changed paragraph is stored. Nothing for an empty `viejo`.
  void ReemplazarEnParrafos(const PtString& viejo, const PtString& nuevo);

  // --- bank-wide recalculation (recalculo_banco.cpp) ---
  // Marks every process of the bank's database for recalculation (each stored).
  void MarcarProcesosParaRecalculo();
  // A new currency kind marks every process; the same kind changes nothing. The bank itself is not
  // stored (its caller stores it).
  void AsignarTipoMoneda(int tipo);
  // A new price column (1 to 3) marks every process, reprices every unit in it (each after the
  // auxiliary units it uses) and recomputes every budget of the work's two lists (by code), each
  // stored, under a progress window that cannot be cancelled; the present column does nothing.
  // The bank itself is not stored. It all runs in one transaction: a failure (error_poet, or
  // error_datos kErrorElementoSinPrecio naming an element without a price in the column) leaves
  // the bank, in memory and stored, as it was. A column outside 1..3 raises error_datos
  // (kErrorValorFueraDeRango) and changes nothing.
  void AsignarPrecioActual(int columna);
  // The same for the current process (1 or more).
  void AsignarProcesoActual(int proceso);

  // --- calculation states (estado_calculo_banco.cpp) ---
  // Every unit, then every budget, whose unit of measure matches the pattern ("*" any run) gets
  // the state (for a unit, its decimals; its items recompute their measured quantity), each
  // stored, under a progress window. A cancel raises interrupcion_proceso at the next step; the
  // objects changed before it stay changed.
  void AsignarEstadoCalculoPorCodigo(const PtString& patron, uint8_t valor);
  void AsignarEstadoCalculoUnidades(const PtString& patron, uint8_t valor);
  void AsignarEstadoCalculoPresupuestos(const PtString& patron, uint8_t valor);

  // --- bulk value operations (operaciones_masivas_banco.cpp): every object stored ---
  // Every unit with fewer than n processes gets new empty ones up to n.
  void CompletarProcesos(int n);
  // Every item recomputes its measured quantities 2, 1 and 3 (mode 3; the item stores itself).
  void RecalcularCantidadesPartidas();
  // Every process's effective quantity becomes its quantity.
  void IgualarCantidadesProcesos();
  // Every line's / every item's factor becomes 1; the process of a line whose factor changed is
  // marked for recalculation (stored).
  void FactoresConsumosAUno();
  void FactoresPartidasAUno();
  // Every price of every element gets the DES decimals; of every simple unit the DUO decimals; of
  // every unit that acts as a compound element the DEC decimals. Values are kept.
  void AjustarDecimalesPreciosElementos();
  void AjustarDecimalesPreciosUnidades();
  void AjustarDecimalesPreciosUnidadesCompuestas();

  // --- prices from another database (sincronizar_precios_banco.cpp) ---
  // For every element / unit here, the one of the same stored code in the database of `origen`
  // gives each of its prices that differs (elements: columns 1 to 3, a column either lacks
  // skipped; units: the six stored prices, only into a unit without decomposition); a changed
  // object is stored. A null source changes nothing.
  void SincronizarPreciosElementos(PtObject* origen);
  void SincronizarPreciosUnidades(PtObject* origen);

  // --- texts and codes (textos_banco.cpp, reemplazos_mediciones_banco.cpp) ---
  // Every element, percentage and unit: text and summary in upper case with accents / in
  // sentence case; each stored.
  void TextosAMayusculas();
  void TextosAFrases();
  // Every object of the set whose code with each `desde` replaced by `hasta` is no concept's code
  // takes it and is stored; an object whose new code another concept has keeps its own. An empty
  // `desde` changes nothing here and in the replacements below.
  void ReemplazarEnCodigos(PtObjectSet& conjunto, const PtString& desde, const PtString& hasta);
  // The same given the set's address; a null set changes nothing.
  void ReemplazarEnCodigos(PtObjectSet* conjunto, const PtString& desde, const PtString& hasta) {
    if (conjunto) ReemplazarEnCodigos(*conjunto, desde, hasta);
  }
  // Text, summary, title and unit of measure of every element / percentage / budget / unit.
  void ReemplazarEnTextosElementos(const PtString& desde, const PtString& hasta);
  void ReemplazarEnTextosPorcentajes(const PtString& desde, const PtString& hasta);
  void ReemplazarEnTextosPresupuestos(const PtString& desde, const PtString& hasta);
  void ReemplazarEnTextosUnidades(const PtString& desde, const PtString& hasta);
  // The title of every budget chapter.
  void ReemplazarEnTitulosCapitulos(const PtString& desde, const PtString& hasta);
  // Every formula line whose formula changes is recomputed; then its measurement's total, the
  // measurement's item (quantities and amounts of the three columns) and the item's chapter
  // (its three amounts), each stored.
  void ReemplazarEnFormulas(const PtString& desde, const PtString& hasta);
  // The comment of every measurement line.
  void ReemplazarEnComentarios(const PtString& desde, const PtString& hasta);
  // Every unit, element, percentage, associated concept, unit chapter, element chapter and budget
  // normalises its code; every unit, element, percentage and budget its texts; each stored. The
  // bank's own code and texts stay as they are.
  void NormalizarCodigo() override;
  void NormalizarTextos() override;

  // --- operation journal and budget template (diario_banco.cpp) ---
  // Undoes the journal back to its last user entry (that entry removed too); answers the object
  // the newest undone entry gave back, held by the caller, or null.
  Turno* DeshacerOperaciones(PtBase* copias);
  // Deletes every journal entry and every object of the copies database. Given the bank's own
  // database as the copies database it raises error_datos (kErrorCopiasEnLaPropiaBase) and
  // deletes nothing.
  void VaciarDiario(PtBase* copias);
  // The newest journalled object that still exists, held by the caller; null when none.
  Turno* UltimoObjetoDiario();
  // Every user entry of the journal.
  std::unique_ptr<OperacionUsuarioIndirectLSet> OperacionesUsuario();
  // The budget coded "PlantillaPresupuestoVexo", made and stored the first time; held by the
  // caller.
  Presupuesto* PlantillaPresupuestoVexo();
  // Every other budget, by code.
  std::unique_ptr<PresupuestoOnDemandLSet> PresupuestosPlantillaVexo();

 private:
  void AnadirArticulo(PtObject* articulo);
  void QuitarArticulo(PtObject* articulo);
  static int AsignarEnBloque(Bloque& bloque, int indice, int32_t valor);
  static int32_t LeerDeBloque(const Bloque& bloque, int indice);
  void CrearExtensiones();
  void RecalcularPreciosYPresupuestos();
  void CambiarYRecalcular(int32_t& ajuste, int valor);

  // Persistent members (the table above).
  PtString codigo_;
  PtString titulo_;
  Bloque primerBloque_{};
  Bloque segundoBloque_{};
  int32_t precioActual_ = 1;
  int32_t procesoActual_ = 1;
  uint8_t textoSeleccionado_ = 0;
  int32_t tipoMoneda_ = kMonedaEuro;
  PtString version_{kVersionActual};
  uint8_t decimalesAntiguosPrecio_ = 2;
  uint8_t decimalesAntiguosImporte_ = 4;
  PtString textoAdicional_;
  PtStringLSet textos_;
  PtString registroK_;
  PtOnDemandSetOf<ArticuloPliego> articulos_;
  int32_t modo_ = 1;
  int32_t contador_ = 0;
  int32_t indicador_ = 0;
  bool primeraMarca_ = false;
  bool segundaMarca_ = false;
  int32_t variante_ = 0;
  PtString textoFinal_;

  // Transient members, built by activation.
  std::array<std::unique_ptr<PtAllSet>, kNumeroExtensiones> extensiones_;
  DecimalesFiebdc decimales_;
  bool activado_ = false;
};
