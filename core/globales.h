// Process-wide settings: the application mode, the country code, a list of identifiers, a flag,
// three options, the dictionary folder name and the table of language numbers. One GUI thread
// uses them; nothing is locked. None depends on another file's start-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Selects variants of shared behaviour; this program never changes it from 0.
int ModoAplicacion();
void PonerModoAplicacion(int modo);

// "ES" until changed.
std::string CodigoPais();
void PonerCodigoPais(const std::string& codigo);

void AnadirIdentificador(std::uint32_t identificador);
// Removes the first occurrence only; an absent identifier leaves the list unchanged.
void QuitarIdentificador(std::uint32_t identificador);
std::vector<std::uint32_t> CopiaIdentificadores();

// true until changed.
bool IndicadorProceso();
void PonerIndicadorProceso(bool indicador);

// 0 until changed.
int OpcionProcesoA();
void PonerOpcionProcesoA(int opcion);
int OpcionProcesoB();
void PonerOpcionProcesoB(int opcion);
int OpcionProcesoC();
void PonerOpcionProcesoC(int opcion);
bool EsOpcionProcesoC1();
bool EsOpcionProcesoC2();

// The name of the database dictionary folder, "dict" until the configuration replaces it.
std::string NombreDiccionario();
void PonerNombreDiccionario(const std::string& nombre);

struct EntradaIdioma {
  std::string_view codigo;
  std::int32_t numero;
};

// The toolkit's language codes and the numbers that index the texts of each language.
inline constexpr std::array<EntradaIdioma, 5> TablaIdiomas = {{
    {"es", 0},
    {"ca", 1},
    {"pt", 2},
    {"en", 3},
    {"gl", 4},
}};

// The number of a language code; a code that is not in the table counts as the first entry's.
constexpr std::int32_t NumeroIdioma(std::string_view codigo) {
  for (const EntradaIdioma& entrada : TablaIdiomas) {
    if (entrada.codigo == codigo) return entrada.numero;
  }
  return TablaIdiomas[0].numero;
}
