// One variable of a calculator: its name, the sizes of its dimensions, the definition text of each
// element in row-major order and a cache of each element's evaluated value.
#pragma once

#include <string>

#include "core/lista_acotada.h"

class VariableCalculadora {
 public:
  VariableCalculadora() = default;
  explicit VariableCalculadora(const std::wstring& nombre) : nombre_(nombre) {}

  std::wstring ObtenerNombre() const { return nombre_; }
  const std::wstring& Nombre() const { return nombre_; }

  void AnadirDimension(int tamano) { dimensiones_.Anadir(tamano); }
  int ObtenerDimension(int dimension) const { return dimensiones_[dimension]; }
  int NumeroDimensiones() const { return dimensiones_.Numero(); }

  // Appends the definition of the next element and an empty cached value.
  void AnadirDefinicion(const std::wstring& definicion);
  int NumeroDefiniciones() const { return definiciones_.Numero(); }

  // Element access by index text ("2,3"; empty for a scalar). Raise error_expresion_semantico
  // when the index text does not address an element (see Indice).
  std::wstring ObtenerDefinicion(const std::wstring& indices) const;
  std::wstring ObtenerValor(const std::wstring& indices) const;
  void PonerValor(const std::wstring& indices, const std::wstring& valor);
  void BorrarValores();

  // 0-based row-major position of the element: the empty text gives 0; otherwise one 1-based
  // index per dimension, digits separated by ",". Raises error_expresion_semantico (L_VARICALC_1,
  // L_VARICALC_2, L_VARICALC_4) with the reference "NAME(indices)" and the offending position.
  int Indice(const std::wstring& indices) const;

  friend bool operator==(const VariableCalculadora& variable, const std::wstring& nombre) {
    return variable.nombre_ == nombre;
  }

 private:
  std::wstring nombre_;
  ListaAcotada<int> dimensiones_;
  ListaAcotada<std::wstring> definiciones_;
  ListaAcotada<std::wstring> valores_;
};
