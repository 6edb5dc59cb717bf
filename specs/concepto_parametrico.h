// ConceptoParametrico: a FIEBDC-3 parametric concept of a price bank, its description stored
// statement by statement, and the evaluation of that description for a combination of options
// (concrete code, texts, decomposition, values, the valid combinations). The record coded
// "DLLDLL$" names the database's parametric library instead.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "persistence/iterador.h"
#include "persistence/turno.h"

class Calculadora;
class CapituloConceptos;
class ConceptoParametrico;

// Query over parametric concepts: Turno's named conditions and the class's own.
template <class T>
class ConsultaConceptoParametricoDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  // The code (member 0) compared with a text or a "*" pattern.
  int PonerCodigo(const PtString& codigo, int comparacion = 1) {
    return this->Filtrar(T::kCodigo, pt::Value(codigo), comparacion);
  }
  // The concept's summary (member 1) compared with a text or a "*" pattern.
  int PonerResumenConcepto(const PtString& resumen, int comparacion = 1) {
    return this->Filtrar(T::kResumenConcepto, pt::Value(resumen), comparacion);
  }
  int OrdenarPorCodigo(int orden = 0) { return this->Ordenar(T::kCodigo, orden); }
};

KALVIO_COMPANEROS_CON_CONSULTA(ConceptoParametrico, ConsultaConceptoParametricoDe);

// Persistent members in schema order: X(number's name, field, type code[, .Key() or .Index(name)]).
// Type codes: 11 text or text list, 7 32-bit integer. Members 6 and 7 hold their templates or, for
// a concept opened by a parametric library, the counts of valid and of all combinations.
#define PT_MEMBERS_ConceptoParametrico(X)                   \
  X(kCodigo, codigo_, 11, .Index("conceptoParametricoIX_")) \
  X(kResumenConcepto, resumenConcepto_, 11)                 \
  X(kComentario, comentario_, 11)                           \
  X(kUnidad, unidad_, 11)                                   \
  X(kResumen, resumen_, 11)                                 \
  X(kTextoParametrico, textoParametrico_, 11)               \
  X(kClavesPlantilla, clavesPlantilla_, 11)                 \
  X(kTextoPliego, textoPliego_, 11)                         \
  X(kComercial, comercial_, 11)                             \
  X(kParametros, parametros_, 11)                           \
  X(kOpciones, opciones_, 11)                               \
  X(kLineasError, lineasError_, 11)                         \
  X(kDefiniciones, definiciones_, 11)                       \
  X(kLineasDescomposicion, lineasDescomposicion_, 11)       \
  X(kLineaPorcentaje, lineaPorcentaje_, 11)                 \
  X(kLineaDosPuntos, lineaDosPuntos_, 11)                   \
  X(kExpresionCe, expresionCe_, 11)                         \
  X(kExpresionECO2, expresionECO2_, 11)                     \
  X(kTextoAdicional, textoAdicional_, 11)                   \
  X(kExpresionM, expresionM_, 11)                           \
  X(kExpresionV, expresionV_, 11)                           \
  X(kExpresionD, expresionD_, 11)                           \
  X(kCombinaciones, combinaciones_, 11)                     \
  X(kReservado, reservado_, 7)

class ConceptoParametrico : public Turno {
  PT_CLASS(ConceptoParametrico)
 public:
  // Most letters a combination applies, and so most parameters a concept can enumerate.
  static constexpr int kMaximoParametros = 20;
  // The options of one parameter that letters name apart: a to z.
  static constexpr int kMaximoOpciones = 26;
  // The most combinations GenerarCombinaciones tries (the product of the option counts); a
  // description with more is refused before any is tried.
  static constexpr int64_t kMaximoCombinaciones = int64_t{1} << 20;

  ConceptoParametrico();
  explicit ConceptoParametrico(const char* codigo);
  ConceptoParametrico(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla);
  ~ConceptoParametrico() override;

  // Releases the calculator: a loaded object starts without one.
  void Activate() override;
  // Inside one transaction: with depth other than 0 takes the concept out of every chapter that
  // lists it (each chapter stored), then deletes it. -2017 (not stored) is answered unchanged;
  // any other failure throws error_poet and the transaction is aborted, so nothing changes.
  int Delete(int depth = 0, int lock = -1, int watch = -1) override;
  // The first chapter of the concept's database whose concept list holds it (held by the
  // caller), or null. A failed query or fetch throws error_poet.
  CapituloConceptos* Capitulo();

  // --- members ---
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarUnidad(const PtString& unidad) override { unidad_ = unidad; }
  PtString ObtenerUnidad() const override { return unidad_; }
  // The summary template (member 4); the concept's own summary is ResumenConcepto.
  void AsignarResumen(const PtString& resumen) override { resumen_ = resumen; }
  PtString ObtenerResumen() const override { return resumen_; }
  void AsignarResumenConcepto(const PtString& t) { resumenConcepto_ = t; }
  PtString ResumenConcepto() const { return resumenConcepto_; }
  void AsignarComentario(const PtString& t) { comentario_ = t; }
  PtString Comentario() const { return comentario_; }
  void AsignarTextoParametrico(const PtString& t) { textoParametrico_ = t; }
  PtString TextoParametrico() const { return textoParametrico_; }
  void AsignarClaves(const PtString& t) { clavesPlantilla_ = t; }
  PtString Claves() const { return clavesPlantilla_; }
  void AsignarTextoPliego(const PtString& t) { textoPliego_ = t; }
  PtString TextoPliego() const { return textoPliego_; }
  void AsignarComercial(const PtString& t) { comercial_ = t; }
  PtString Comercial() const { return comercial_; }
  void AsignarLineaPorcentaje(const PtString& t) { lineaPorcentaje_ = t; }
  PtString LineaPorcentaje() const { return lineaPorcentaje_; }
  void AsignarLineaDosPuntos(const PtString& t) { lineaDosPuntos_ = t; }
  PtString LineaDosPuntos() const { return lineaDosPuntos_; }
  void AsignarExpresionCe(const PtString& t) { expresionCe_ = t; }
  PtString ExpresionCe() const { return expresionCe_; }
  void AsignarExpresionECO2(const PtString& t) { expresionECO2_ = t; }
  PtString ExpresionECO2() const { return expresionECO2_; }
  void AsignarTextoAdicional(const PtString& t) { textoAdicional_ = t; }
  PtString TextoAdicional() const { return textoAdicional_; }
  void AsignarExpresionM(const PtString& t) { expresionM_ = t; }
  PtString ExpresionM() const { return expresionM_; }
  void AsignarExpresionV(const PtString& t) { expresionV_ = t; }
  PtString ExpresionV() const { return expresionV_; }
  void AsignarExpresionD(const PtString& t) { expresionD_ = t; }
  PtString ExpresionD() const { return expresionD_; }

  void AnadirParametro(const PtString& etiqueta) { parametros_.Append(etiqueta); }
  PtStringLSet& Parametros() { return parametros_; }
  void AnadirOpciones(const PtString& opciones) { opciones_.Append(opciones); }
  PtStringLSet& Opciones() { return opciones_; }
  void AnadirLineaError(const PtString& linea) { lineasError_.Append(linea); }
  PtStringLSet& LineasError() { return lineasError_; }
  void AnadirDefinicion(const PtString& definicion) { definiciones_.Append(definicion); }
  PtStringLSet& Definiciones() { return definiciones_; }
  void AnadirLineaDescomposicion(const PtString& linea) { lineasDescomposicion_.Append(linea); }
  PtStringLSet& LineasDescomposicion() { return lineasDescomposicion_; }
  int NumeroLineasDescomposicion() const { return static_cast<int>(lineasDescomposicion_.Items().size()); }
  PtStringLSet& Combinaciones() { return combinaciones_; }
  int NumeroCombinacionesGeneradas() const { return static_cast<int>(combinaciones_.Items().size()); }
  // Entry 0 of the valid combinations; empty when there is none.
  PtString PrimeraCombinacion() const;

  // Members 7 and 6 written as decimal integers, and read back (leading digits; 0 when none).
  void PonerNumeroCombinaciones(unsigned numero);
  int NumeroCombinaciones() const;
  void PonerCombinacionesValidas(int numero);
  int CombinacionesValidas() const;

  // Delete the last entry of a list (members 9 to 13); the status of the failed positioning,
  // else of the deletion.
  int QuitarUltimoParametro() { return QuitarUltima(parametros_); }
  int QuitarUltimasOpciones() { return QuitarUltima(opciones_); }
  int QuitarUltimaLineaError() { return QuitarUltima(lineasError_); }
  int QuitarUltimaDefinicion() { return QuitarUltima(definiciones_); }
  int QuitarUltimaLineaDescomposicion() { return QuitarUltima(lineasDescomposicion_); }

  // The calculator of the evaluation (none before the first evaluation and after every load).
  Calculadora* ObtenerCalculadora() const { return calculadora_.get(); }

  // --- evaluation of the description ---
  // Creates the calculator with the definitions (each split at its first "="), once; switches the
  // process-wide display of expression errors off. A malformed definition raises
  // std::invalid_argument and leaves the concept without calculator.
  void PrepararCalculadora();
  // Defines the parameter variables ("%A" the option's position from 1, "$A" its display text in
  // double quotes, each inner double quote as a TAB) of at most 20 letters. A letter whose
  // position is 0 or past the options gives an empty display text.
  void AplicarCombinacion(const PtString& letras);
  // The same from option texts: parameter i gets the position of text i (IndiceOpcion) and the
  // text itself; n is cut to the number of parameters.
  void AplicarOpciones(int n, const char* const* textos);
  // 1 when an error condition ("%E" statement) holds for the applied combination, with the last
  // message statement's value before it in `mensaje`; else 0 and an empty message. Expression
  // errors propagate.
  int CombinacionInvalida(PtString& mensaje);
  // Rebuilds member 22: every valid combination, first parameter outermost, letters increasing.
  // A concept with a parameter without options gets none; one with more than 20 parameters is
  // refused with error_datos (member 22 left empty).
  void GenerarCombinaciones();
  // Applies the first `cuenta` letters and appends them to member 22 when valid.
  void ProbarCombinacion(const char* letras, int cuenta);
  // The concrete code of the applied combination: the code before its "$" and the pieces of the
  // parameters up to the first empty one.
  PtString CodigoCombinacion();
  // The code piece of parameter i for the applied combination; empty past the parameters or the
  // options.
  PtString LetraParametro(int i);

  // Templates resolved for the applied combination (references replaced, TABs back to quotes).
  PtString ResumenCombinacion() { return Plantilla(resumen_); }
  PtString TextoCombinacion() { return Plantilla(textoParametrico_); }
  PtString ClavesCombinacion() { return Plantilla(clavesPlantilla_); }
  PtString PliegoCombinacion() { return Plantilla(textoPliego_); }
  PtString TextoAdicionalCombinacion() { return Plantilla(textoAdicional_); }
  // Values of the expression members for the applied combination; empty for an empty member.
  PtString CalcularCe() { return Valor(expresionCe_); }
  PtString CalcularECO2() { return Valor(expresionECO2_); }
  PtString CalcularM() { return Valor(expresionM_); }
  PtString CalcularV() { return Valor(expresionV_); }
  PtString CalcularD() { return Valor(expresionD_); }
  PtString CalcularLineaDosPuntos() { return Valor(lineaDosPuntos_); }
  PtString CalcularCadena10() { return Valor(ObtenerCadena10()); }
  PtString CalcularCadena11() { return Valor(ObtenerCadena11()); }
  // Member 14 up to and including its first ":" followed by the value of the rest.
  PtString CalcularLineaPorcentaje();
  // Decomposition statement n resolved: the code (leading "%" kept out of the substitution), ":"
  // and the value; empty past the list.
  PtString LineaDescomposicionCombinacion(int n);

  // --- options and combinations ---
  int NumeroParametros() const { return static_cast<int>(parametros_.Items().size()); }
  int NumeroOpciones(int i) const;
  // Option k of parameter i; empty when k is not below the option count. Without the marker an
  // option that begins with "!" loses everything up to and including its first blank.
  PtString TextoOpcion(int i, int k, bool conMarca) const;
  // Position (from 1) of the first option of parameter i whose display text is the text; the
  // option count plus 1 when none is.
  int IndiceOpcion(int i, const PtString& texto) const;
  // Product of the option counts (1 without parameters; INT32_MAX when it does not fit).
  int TotalCombinaciones() const;
  int MaximoOpciones() const;
  // The display texts of parameter k's options that some valid combination offers after the
  // texts chosen for parameters 0 to k-1, in first-met order; one empty text when none.
  void OpcionesPosibles(int k, const std::vector<PtString>& elegidos, std::vector<PtString>& opciones) const;

  // Special parameters: "TRABAJO", "PLAN MARCO", "GRADO DE DIFICULTAD".
  int PosicionPrimerParametroEspecial() const;
  static bool EsParametroOrdinario(const PtString& etiqueta);
  int PosicionPlanMarco() const;
  PtString CombinacionPlanMarcoC(const std::vector<PtString>& combinaciones) const;

  // Groups: a combination's group is its letters before the first special parameter.
  int CombinacionesDelGrupo(const PtString& combinacion, std::vector<PtString>& salida) const;
  int RepresentantesDeGrupos(std::vector<PtString>& salida) const;
  static int NumeroGruposDeCinco(const std::vector<PtString>& combinaciones);
  // The prices of group g (positions 5g to 5g+4 of the list that exist), each computed by the
  // parametric generator of this concept's database inside a transaction rolled back; answers
  // the group's first combination with its last letter as "?", empty (and no price) for a group
  // outside the list.
  PtString PreciosGrupoDeCinco(const std::vector<PtString>& combinaciones, int grupo,
                               std::vector<PtString>& precios);

  static void ReemplazarComillasPorTabuladores(PtString& texto);
  static void ReemplazarTabuladoresPorComillas(PtString& texto);
  // The variable letter of parameter i: A, B, C, D, F, G, ... (E is never one).
  static char LetraVariable(int i);

 private:
  static int QuitarUltima(PtStringLSet& lista);
  PtString Plantilla(const PtString& plantilla);
  PtString Valor(const PtString& expresion);
  // Entry i of a list; empty past its end.
  static PtString Entrada(const PtStringLSet& lista, int i);
  void DefinirParametro(int i, int valor, const PtString& texto);

  PtString codigo_;
  PtString resumenConcepto_;
  PtString comentario_;
  PtString unidad_;
  PtString resumen_;
  PtString textoParametrico_;
  PtString clavesPlantilla_;
  PtString textoPliego_;
  PtString comercial_;
  PtStringLSet parametros_;
  PtStringLSet opciones_;
  PtStringLSet lineasError_;
  PtStringLSet definiciones_;
  PtStringLSet lineasDescomposicion_;
  PtString lineaPorcentaje_;
  PtString lineaDosPuntos_;
  PtString expresionCe_;
  PtString expresionECO2_;
  PtString textoAdicional_;
  PtString expresionM_;
  PtString expresionV_;
  PtString expresionD_;
  PtStringLSet combinaciones_;
  int32_t reservado_ = 0;
  std::unique_ptr<Calculadora> calculadora_;  // transient
};

// Finds by code exactly as given; selects by code as stored (a leading "_" run as "!").
using IteradorConceptoParametrico =
    IteradorDe<ConceptoParametrico, ConceptoParametrico::kCodigo, false, kSeleccionaComoGuardado>;
