// The class-number table of the whole system as data (rows in tabla_clases.def), the macro that
// declares a persistent class with its number and version taken from that table, and the check that
// every declared class is in its layer's registration list.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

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

// Whether a class is in a layer's registration list; KALVIO_LISTA_REGISTRO says so for every class
// of a list.
template <class T>
struct ClaseEnListaDeRegistro : std::false_type {};

// In a layer's registration header, after its list (a macro of rows X(Clase)): marks every class of
// the list. The layer's registration function registers the same list (KALVIO_REGISTRAR_CLASE).
#define KALVIO_CLASE_EN_LISTA_(Clase) \
  class Clase;                        \
  template <>                         \
  struct ClaseEnListaDeRegistro<Clase> : std::true_type {};
#define KALVIO_LISTA_REGISTRO(Lista) Lista(KALVIO_CLASE_EN_LISTA_) static_assert(true)
#define KALVIO_REGISTRAR_CLASE(Clase) ::pt::RegisterClass(&Clase::PtClass());

// Declares a persistent class (in its source file, which includes its layer's registration header)
// with the table's number and version and the members of its table PT_MEMBERS_<Clase>:
//   KALVIO_CLASE(AmbitoGeografico, Turno);
// The build fails when the class has no row in the table or is in no registration list. The class
// registers itself with the database when its declaration is first used; the layer's registration
// function uses it before any database opens (no object is built at start-up).
// What every class declaration checks before its definition, and how its first use ends: the class
// registered with the database and its definition kept where every later use reads it.
#define KALVIO_COMPROBAR_CLASE_(Clase)                                                      \
  static_assert(::clases::Clase.tipo == TipoClase::Persistente, #Clase " is no class row"); \
  static_assert(ClaseEnListaDeRegistro<Clase>::value, #Clase                                \
                " is in no registration list: add it to its layer's list and include that " \
                "list's header here")
#define KALVIO_REGISTRAR_CLASE_(def)                                  \
  static const bool registrada = (::pt::RegisterClass(&(def)), true); \
  (void)registrada;                                                   \
  pt_class_def_.store(&(def), std::memory_order_release);             \
  return def

#define KALVIO_CLASE(Clase, Base)                                                       \
  KALVIO_COMPROBAR_CLASE_(Clase);                                                       \
  const ::pt::ClassDef& Clase::PtClassFirst() {                                         \
    PT_CLASS_DEFINITION_(Clase, Base, ::clases::Clase.numero, ::clases::Clase.version); \
    KALVIO_REGISTRAR_CLASE_(def);                                                       \
  }                                                                                     \
  static_assert(true)
