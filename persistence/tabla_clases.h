// The class-number table of the whole system as data (rows in tabla_clases.def), and the macro that
// declares a persistent class with its number and version taken from that table.
#pragma once

#include <span>
#include <string_view>

#include "platform/objectdb/classdef.h"

enum class TipoClase { Persistente, Valor, Conjunto, Companero };

struct FilaClase {
  const char* nombre;
  int numero;
  int version;
  TipoClase tipo;
};

// One constant per row: clases::Turno, clases::AmbitoGeograficoOnDemand, ...
namespace clases {
#define CLASE(n, num, ver) inline constexpr FilaClase n{#n, num, ver, TipoClase::Persistente};
#define VALOR(n, num) inline constexpr FilaClase n{#n, num, 0, TipoClase::Valor};
#define CONJUNTO(n, num) inline constexpr FilaClase n{#n, num, 0, TipoClase::Conjunto};
#define COMPANERO(n, num) inline constexpr FilaClase n{#n, num, 0, TipoClase::Companero};
#include "persistence/tabla_clases.def"
#undef CLASE
#undef VALOR
#undef CONJUNTO
#undef COMPANERO
}  // namespace clases

// Every row, in the order of the table.
std::span<const FilaClase> TablaClases();
// The row of a class number or a name; null when there is none.
const FilaClase* BuscarFilaClase(int numero);
const FilaClase* BuscarFilaClase(std::string_view nombre);

// Declares a persistent class (in its source file) with the table's number and version:
//   KALVIO_CLASE(AmbitoGeografico, Turno, pt::Member(&AmbitoGeografico::codigo_, 11).Key(), ...);
// The class registers itself with the database when its declaration is first used; the layer's
// registration function uses it before any database opens (no object is built at start-up).
#define KALVIO_CLASE(Clase, Base, ...)                                           \
  const ::pt::ClassDef& Clase::PtClass() {                                       \
    static const ::pt::ClassDef def = ::pt::DefineClass<Clase, Base>(            \
        ::clases::Clase.numero, ::clases::Clase.version, #Clase, {__VA_ARGS__}); \
    static const bool registrada = (::pt::RegisterClass(&def), true);            \
    (void)registrada;                                                            \
    return def;                                                                  \
  }                                                                              \
  static_assert(::clases::Clase.tipo == TipoClase::Persistente, #Clase " is no class row")
