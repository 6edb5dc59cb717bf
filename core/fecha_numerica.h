// A date packed in one integer: day × 10000 + month × 100 + the last two digits of the year.
#pragma once

#include <cstdint>

class FechaNumerica {
 public:
  FechaNumerica() = default;
  // The year keeps its last two digits (the remainder carries the year's sign).
  FechaNumerica(int dia, int mes, int anyo)
      : valor_(static_cast<std::int32_t>(static_cast<std::int64_t>(dia) * 10000 +
                                         static_cast<std::int64_t>(mes) * 100 + anyo % 100)) {}

  // Stores a packed value unchanged.
  void PonerValor(int empaquetado) { valor_ = empaquetado; }
  int Valor() const { return valor_; }

  int Dia() const { return valor_ / 10000; }
  int Mes() const { return (valor_ % 10000) / 100; }
  // Two stored digits from 69 to 99 are read as 1969 to 1999, from 00 to 68 as 2000 to 2068.
  int Anyo() const {
    const int digitos = valor_ % 100;
    return digitos >= 69 ? 1900 + digitos : 2000 + digitos;
  }

 private:
  std::int32_t valor_ = 0;
};
