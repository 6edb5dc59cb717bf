// The calculator of named variables through which measurement lines, validator checks and
// parametric texts evaluate expressions and fill "$" and "%" references in free text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "calculator/variable_calculadora.h"
#include "core/lista_acotada.h"

class Calculadora {
 public:
  Calculadora() = default;
  ~Calculadora();
  Calculadora(const Calculadora&) = default;
  Calculadora& operator=(const Calculadora&) = default;

  // Defines a variable from a declaration ("LARGO", "peso(10, 2)") and its element definitions
  // separated by "," outside quotes and parentheses, replacing one of the same name. Raises
  // std::invalid_argument with the key's text (L_CALCULAD_1 to L_CALCULAD_6) and then leaves the
  // calculator unchanged.
  void DefinirVariable(const std::wstring& declaracion, const std::wstring& definicion);

  // The value of the expression (blanks trimmed); the empty text for an empty one. Raises the
  // error_expresion family.
  std::wstring Evaluar(const std::wstring& expresion);

  // Evaluates and discards the value; answers the trimmed text as the tokenizer left it.
  std::wstring ComprobarExpresion(const std::wstring& expresion);

  // The text with every "$X" reference replaced by the variable's text value and every "%X" by
  // the letter of its number; a reference that fails to evaluate stays as written.
  std::wstring SustituirVariables(const std::wstring& texto);

  // Clears every cached value.
  void Inicializar();

  bool ExisteVariable(const std::wstring& nombre) const;
  // Raise error_expresion_semantico (L_CALCULAD_7) when no variable has the name.
  VariableCalculadora& ObtenerVariable(const std::wstring& nombre);
  void PonerValor(const std::wstring& nombre, const std::wstring& indices, const std::wstring& valor);

  void PonerComaDecimal(bool coma) { comaDecimal_ = coma; }
  bool ComaDecimal() const { return comaDecimal_; }
  void PonerSoloComprobar(bool solo) { soloComprobar_ = solo; }
  bool SoloComprobar() const { return soloComprobar_; }

  // The process-wide show-errors flag, shared by every calculator; true at program start.
  static void PonerMostrarErrores(bool mostrar);
  static bool MostrarErrores();

  // Marks the element as being evaluated for the length of the evaluation of its definition;
  // answers false when it already is (its definition refers back to itself).
  bool EmpezarEvaluacion(const std::wstring& nombre, int elemento);
  void TerminarEvaluacion();

 private:
  bool inicializado_ = true;
  ListaAcotada<VariableCalculadora> variables_;
  bool comaDecimal_ = true;
  bool soloComprobar_ = false;
  std::vector<std::pair<std::wstring, int>> enEvaluacion_;
};
