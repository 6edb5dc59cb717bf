// Currency kinds of a bank and their codes, and the table of currency names that the configuration
// reads for the user's language.
#pragma once

#include <string>

// Code of a bank's currency kind: 0 "ESP", 1 "EURO", 3 "USD", 4 "CLP", 5 "BRL", 6 "ARS", 7 "MXN",
// 8 "COP", 9 "BOB", 10 "PEN", 11 "EUR", 12 "PAB"; nullptr for any other number (2 included).
const char* CodigoDeMoneda(int tipoMoneda);

// Currency kind of a code read from a file: "EUR" 1, "ESP" 0, "USD" 3, "BRL" 5, "CLP" 4, "MXN" 7,
// "ARS" 6, "COP" 8, "BOB" 9, "PEN" 10, "PAB" 12; -1 for any other code.
int TipoDeMoneda(const std::string& codigo);

// One row of the currency names; the texts are keys of the language tables as well as Spanish words.
struct FilaMoneda {
  const char* pais;
  const char* moneda;
  const char* codigo;
  const char* centesima;
  const char* milesima;
  const char* millonesima;
  int marca;
  int idioma;  // index into the program's languages: 0 "es", 2 "pt", 3 "en"
};

inline constexpr int kFilasTablaMonedas = 13;
extern const FilaMoneda TablaMonedas[kFilasTablaMonedas];
