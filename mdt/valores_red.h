// The values the haul network takes in whole units held by an int: balances (volumes) and
// distances. Both networks (the project's and the text model's) refuse another in words, naming it.
#pragma once

#include <array>
#include <charconv>
#include <string>

#include "mdt/error.h"

namespace mdt {

inline constexpr char kVolumenRedNoValido[] = "Volumen fuera del intervalo que admite la red de acarreo";
inline constexpr char kDistanciaRedNoValida[] = "Distancia fuera del intervalo que admite la red de acarreo";

// The value as the shortest text that reads back to it, for the messages.
inline std::string TextoValorRed(double valor) {
  std::array<char, 32> texto{};
  const auto fin = std::to_chars(texto.data(), texto.data() + texto.size(), valor).ptr;
  return {texto.data(), fin};
}

// std::domain_error with the message, ": " and the value.
[[noreturn]] inline void RechazarValorRed(const char* mensaje, double valor) {
  MDT_ERROR_DOMINIO(std::string(mensaje) + ": " + TextoValorRed(valor));
}

}  // namespace mdt
