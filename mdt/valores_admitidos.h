// The values the earthworks model admits for conversion factors, stations and connection lengths, checked
// alike by the setters and constructors, the project and clipboard archives (reading and writing) and the
// cross-section import.
#pragma once

#include <cmath>
#include <string>

#include "mdt/error.h"

namespace mdt {

// A conversion factor divides the quantities a movement carries out and is written to the text
// model as a material's coefficient, whose reader takes reals of magnitude up to 1e15 and divisors
// down to 1e-15: a factor within [1e-15, 1e15].
inline constexpr double kFactorMinimo = 1e-15;
inline constexpr double kFactorMaximo = 1e15;
inline bool FactorAdmitido(double factor) { return factor >= kFactorMinimo && factor <= kFactorMaximo; }

// The greatest station magnitude an axis holds: half the int range, so that the length between any
// two stations (the axis's length) and a station truncated to an int are both held by an int.
inline constexpr double kEstacionMaxima = 1073741823.0;

// A finite station within [-kEstacionMaxima, kEstacionMaxima].
inline bool EstacionAdmitida(double estacion) { return std::fabs(estacion) <= kEstacionMaxima; }

// A connection's length, which the haul network takes rounded to whole metres in an int: within
// [0, the int range]. ErrorDistancia answers the text that refuses another (NaN counts as below 0),
// empty for one admitted.
inline constexpr double kDistanciaMaxima = 2147483647.0;
inline bool DistanciaAdmitida(double distancia) { return distancia >= 0.0 && distancia <= kDistanciaMaxima; }
inline std::string ErrorDistancia(double distancia) {
  if (!(distancia >= 0.0)) return "La distancia no puede ser menor que " + std::to_string(0.0);
  if (!(distancia <= kDistanciaMaxima))
    return "La distancia no puede ser mayor que " + std::to_string(kDistanciaMaxima);
  return {};
}

// The texts of the errors that refuse them (Windows-1252); the station's is followed by "." or by
// ": " and the station as it was read.
inline constexpr char kFactorNoValido[] = "Factor de conversi\xF3n no v\xE1lido.";
inline constexpr char kEstacionNoValida[] = "Estaci\xF3n fuera del intervalo que admite un eje";

// Raises the model's argument error (kEstacionNoValida and ".") for a station EstacionAdmitida
// refuses, naming `fichero` and `linea` (the caller's __FILE__ and __LINE__): the setters and
// constructors admit what the archives read back.
inline void ComprobarEstacion(double estacion, const char* fichero, int linea) {
  if (!EstacionAdmitida(estacion)) LanzarErrorDominio(std::string(kEstacionNoValida) + ".", fichero, linea);
}

}  // namespace mdt
