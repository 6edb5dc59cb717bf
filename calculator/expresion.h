// One expression being evaluated: a recursive-descent parser over the tokenizer that evaluates as
// it parses, on a stack of wide-text values (numbers in digits, texts with their double quotes).
#pragma once

#include <string>
#include <vector>

#include "calculator/tokenizador.h"

class Calculadora;

enum class OperacionExpresion {
  OR = 0,
  AND = 1,
  MAYOR = 2,
  MENOR = 3,
  MAYOR_O_IGUAL = 4,
  MENOR_O_IGUAL = 5,
  IGUAL = 6,
  DISTINTO = 7,
  NEGAR = 8,
  RESTAR = 9,
  SUMAR = 10,
  MULTIPLICAR = 11,
  DIVIDIR = 12,
  ELEVAR = 13,
  NEGATIVO = 14,
  CONDICIONAL = 15,
};

// The operation's name text ("OR", "MAYOR O IGUAL", ...), as the messages show it.
const char* NombreOperacion(OperacionExpresion operacion);

// The message window that application modes other than 0 and 6 show for an expression error: it
// gets the error's text and answers the new show-errors flag (false once the user ticked "do not
// show errors"). No window is installed until the validator's controls provide one.
using VentanaErrorExpresion = bool (*)(const std::wstring& mensaje);
void PonerVentanaErrorExpresion(VentanaErrorExpresion ventana);

class Expresion {
 public:
  // Reads the first token at once (may raise error_expresion_sintactico). With a calculator the
  // tokenizer converts commas as the calculator's comma-decimal flag says, and the flag is set back
  // to true.
  Expresion(const std::wstring& texto, Calculadora* calculadora);

  // The value of the expression, or the empty text. In application mode 0 an expression error is
  // raised again as a plain error_expresion with the caught what-text as its message.
  std::wstring Evaluar();

  std::wstring Texto() const { return tokenizador_.Texto(); }
  void PonerMostrarErrores(bool mostrar) { mostrarErrores_ = mostrar; }

  // 2 for ROUND, ATAN2, ASOCIA, RELLENA; 1 for the other functions of one argument; 0 otherwise.
  static int NumeroParametros(const std::wstring& funcion);
  static int NumeroOperandos(OperacionExpresion operacion);

 private:
  // Grammar steps, from the loosest binding to the tightest.
  void AnalizarExpresion();
  void ColaO();
  void ColaY();
  void ColaComparacion();
  void ColaIgualdad();
  void AnalizarNegacion();
  void ColaSuma();
  void ColaProducto();
  // One operator of a left-associative tail, the tail's step group (which operator) given: reads
  // it, parses its right operand and applies it.
  void OperarComparacion(int paso);
  void OperarIgualdad(int paso);
  void OperarSuma(int paso);
  void OperarProducto(int paso);
  void ColaPotencia();
  void AnalizarUnario();
  void AnalizarPrimario();
  void PrimarioVariable();
  void PrimarioFuncion();
  void ColaCondicional();

  void Leer();
  void LeerEnFuncion(const std::wstring& funcion);
  [[noreturn]] void ErrorSintactico(const std::string& mensaje) const;
  [[noreturn]] void ErrorSemantico(const std::string& mensaje) const;

  // Evaluation.
  void Operar(OperacionExpresion operacion);
  void Comparar(const std::wstring& derecho, const std::wstring& izquierdo, OperacionExpresion operacion);
  void EvaluarFuncion(const std::wstring& nombre);
  std::wstring Asocia(const std::wstring& tabla, const std::wstring& clave);
  std::wstring ValorVariable(const std::wstring& nombre, const std::wstring& indices);
  int DimensionesVariable(const std::wstring& nombre) const;
  void InformarError(const class error_expresion& error);

  void Apilar(std::wstring valor) { valores_.push_back(std::move(valor)); }
  std::wstring Desapilar();

  std::vector<std::wstring> valores_;
  Tokenizador tokenizador_;
  Calculadora* calculadora_;
  bool mostrarErrores_ = true;
};
