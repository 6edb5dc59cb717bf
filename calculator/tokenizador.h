// Cuts the text of an expression into tokens on demand: operators, variable names, constants
// (numbers and quoted texts) and function names, with the decimal-comma rules of the system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum TipoToken { OPERADOR = 0, VARIABLE = 1, CONSTANTE = 2, FUNCION = 3 };

class Tokenizador {
 public:
  // Reads the first token at once (no function; aceptarComa as for SiguienteToken); raises
  // error_expresion_sintactico when it starts with a character that starts no token.
  Tokenizador(const std::wstring& texto, bool convertirComa, bool aceptarComa = true);

  // Reads the next token. With aceptarComa a "," may be the point of a number; funcion names the
  // built-in function whose first argument is being read, or is empty. At the end of the text the
  // token is the empty OPERADOR token. Raises error_expresion_sintactico (L_TOKEN_1, L_TOKEN_2).
  void SiguienteToken(bool aceptarComa, const std::wstring& funcion);

  // 1-based number of the group of the list holding the current token's code; 0 when none does.
  // The list is read in pairs of code units; the pair U+000B U+0008 separates the groups.
  int Grupo(std::wstring_view grupos) const;

  std::wstring TextoToken() const { return token_; }
  const std::wstring& Token() const { return token_; }
  std::wstring Texto() const { return texto_; }
  const std::wstring& TextoActual() const { return texto_; }
  int Posicion() const { return posicion_; }
  TipoToken Tipo() const { return tipo_; }

  // True when the current token is the operator of that one character.
  bool EsOperador(wchar_t c) const { return tipo_ == OPERADOR && token_.size() == 1 && token_[0] == c; }

 private:
  void LeerNumero(bool aceptarComa, const std::wstring& funcion);
  [[noreturn]] void Error(const char* clave) const;

  std::wstring texto_;
  int32_t posicion_ = 0;
  TipoToken tipo_ = OPERADOR;
  std::wstring token_;
  bool convertirComa_;
};

// True when the name is a built-in function of the calculator.
bool EsFuncionIncorporada(const std::wstring& nombre);
