// The built-in listings: number, key name, template files and default position in the first list
// of chosen work listings.
#pragma once

#include <array>
#include <string_view>

struct FilaListado {
  int numero;
  std::string_view nombre;         // key of the section "METALISTADOS"; "" for the last two rows
  std::string_view fichero;        // default template; "" when none
  std::string_view ficheroMexico;  // default template when the country is "MX"
  int posicion;                    // default position, -1 when not chosen
};

inline constexpr int kListadosPredefinidos = 285;
// User listings are numbered from these.
inline constexpr int kPrimerListadoUsuario = 5000;
inline constexpr int kPrimerListadoUsuarioObra = 6000;

extern const std::array<FilaListado, kListadosPredefinidos> CatalogoListados;

constexpr bool EsListadoPredefinido(int listado) { return listado >= 0 && listado < kListadosPredefinidos; }
