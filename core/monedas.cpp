// Currency kinds, codes and names.
#include "core/monedas.h"

namespace {

// One row of a lookup table pairing a currency kind number with its code text.
struct TipoYCodigo {
  int tipo;
  const char* codigo;
};

// Kind to code, searched front to back by CodigoDeMoneda; kind 1 gives "EURO" and kind 11 gives
// "EUR", and no row has kind 2.
constexpr TipoYCodigo kTipos[] = {
    {0, "ESP"}, {1, "EURO"}, {3, "USD"}, {4, "CLP"},  {5, "BRL"},  {6, "ARS"},
    {7, "MXN"}, {8, "COP"},  {9, "BOB"}, {10, "PEN"}, {11, "EUR"}, {12, "PAB"},
};

// Reading a code back: "EUR" is kind 1, the kind of "EURO".
constexpr TipoYCodigo kCodigos[] = {
    {1, "EUR"}, {0, "ESP"}, {3, "USD"}, {5, "BRL"},  {4, "CLP"},  {7, "MXN"},
    {6, "ARS"}, {8, "COP"}, {9, "BOB"}, {10, "PEN"}, {12, "PAB"},
};

// Values of the idioma column of TablaMonedas.
constexpr int kEspanol = 0;
constexpr int kPortugues = 2;
constexpr int kIngles = 3;

}  // namespace

// Rows in the order the configuration reads them; only the "ES" row has marca 1.
const FilaMoneda TablaMonedas[kFilasTablaMonedas] = {
    {"ES", "PESETA", "ESP", "CENTIMO", "MILESIMA", "MILLONESIMA", 1, kEspanol},
    {"CL", "PESO CHILENO", "CLP", "CENTIMO", "MILESIMA", "MILLONESIMA", 0, kEspanol},
    {"PT", "ESCUDO", "PTE", "CENTIMO", "MILESIMA", "MILLONESIMA", 0, kPortugues},
    {"EU", "EURO", "EUR", "CENT", "MILESIMA", "MILLONESIMA", 0, kEspanol},
    {"EC", "DOLAR", "USD", "CENTAVO", "MILESIMA", "MILLONESIMA", 0, kEspanol},
    {"US", "DOLAR", "USD", "CENTAVO", "MILESIMA", "MILLONESIMA", 0, kIngles},
    {"BR", "REAL", "BRL", "CENTIMO", "MILESIMA", "MILLONESIMA", 0, kPortugues},
    {"BO", "BOLIVIANO", "BOB", "CENTIMO", "MILESIMA", "MILLONESIMA", 0, kEspanol},
    {"CO", "PESO COLOMBIANO", "COP", "CENTIMO", "MILESIMA", "MILLONESIMA", 0, kEspanol},
    {"MX", "PESO MEXICANO", "MXN", "CENTIMO", "MILESIMA", "MILLONESIMA", 0, kEspanol},
    {"AR", "PESO ARGENTINO", "ARS", "CENTIMO", "MILESIMA", "MILLONESIMA", 0, kEspanol},
    {"PE", "SOL", "PEN", "CENTIMO", "MILESIMA", "MILLONESIMA", 0, kEspanol},
    {"PA", "BALBOA", "PAB", "CENTIMO", "MILESIMA", "MILLONESIMA", 0, kEspanol},
};

// Linear search returning the first row whose kind matches; for example, 11 yields "EUR" and 2
// yields nullptr.
const char* CodigoDeMoneda(int tipoMoneda) {
  for (const TipoYCodigo& fila : kTipos) {
    if (fila.tipo == tipoMoneda) return fila.codigo;
  }
  return nullptr;
}

// Exact, case-sensitive match against kCodigos; "EURO" and "PTE" are absent there and give -1, and
// no code yields kind 11.
int TipoDeMoneda(const std::string& codigo) {
  for (const TipoYCodigo& fila : kCodigos) {
    if (codigo == fila.codigo) return fila.tipo;
  }
  return -1;
}
