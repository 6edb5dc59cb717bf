// Errors about an expression: the message, the expression text and the 0-based position of the
// fault, composed into a three-line what-text in the running language.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class error_expresion : public std::runtime_error {
 public:
  // The what-text is the message, the expression and position + 1, each line ended by CR LF.
  error_expresion(const std::string& mensaje, const std::string& expresion, int posicion);

  std::string Expresion() const { return expresion_; }
  int Posicion() const { return posicion_; }

 private:
  std::string expresion_;
  int32_t posicion_;
};

// Raised by the tokenizer and the parser; the message is prefixed with "Error sintactico: ".
class error_expresion_sintactico : public error_expresion {
 public:
  error_expresion_sintactico(const std::string& mensaje, const std::string& expresion, int posicion);
};

// Raised by the evaluator and the calculator; the message is prefixed with "Error semantico: ".
class error_expresion_semantico : public error_expresion {
 public:
  error_expresion_semantico(const std::string& mensaje, const std::string& expresion, int posicion);
};
