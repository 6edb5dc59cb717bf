// Decimals and currency settings: construction, the current set and the choice of currency.
#include "core/decimales_fiebdc.h"

#include <cassert>

#include "core/literales.h"
#include "core/monedas.h"

namespace {

// Indexed by revision index, so the order must match kVersionesRegistroK's numbering: "2007" sits
// at 4.
constexpr const char* kPalabrasVersion[kVersionesRegistroK] = {"95",   "98",   "2002", "2004",
                                                               "2007", "2012", "2016", "2020"};

}  // namespace

// The rows keep the order of DecimalesDeFila's cuentas array and of kClaves, so row 5 is DC in all
// three.
const char* const DescripcionesDecimales[kFilasDecimales] = {
    "DN - N\xFAmero de partes iguales de mediciones",  // \xFA: u acute
    "DD - Dimensiones de las tres magnitudes de mediciones",
    "DS - Total de mediciones",
    "DSP - Subtotal de mediciones",
    "DFS - Factores de unidades de obra y elementos compuestos",
    "DC - Importe de partidas, presupuestos y cap\xEDtulos",  // \xED: i acute
    "DRS - Rendimiento de unidades de obra y elementos compuestos",
    "DI - Importe l\xEDnea de descompuesto, costes directos e indirectos y base de porcentaje",  // \xED: i
                                                                                                 // acute
    "DUO - Coste total unidades de obra",
    "DEC - Importe de elementos compuestos",
    "DES - Importe de elementos simples",
    "DRC - Rendimiento y factor de presupuesto",
};

std::string DescripcionDecimalesIdioma(int fila) {
  // The keys of the literal tables, in the rows' order.
  static constexpr const char* kClaves[kFilasDecimales] = {
      "L_DECIMALES_1", "L_DECIMALES_2",  "L_DECIMALES_3",  "L_DECIMALES_4",
      "L_DECIMALES_5", "L_DECIMALES_6",  "L_DECIMALES_7",  "L_DECIMALES_8",
      "L_DECIMALES_9", "L_DECIMALES_10", "L_DECIMALES_11", "L_DECIMALES_12"};
  // Row n maps to key "L_DECIMALES_" followed by n + 1, for example row 0 to "L_DECIMALES_1".
  if (fila < 0 || fila >= kFilasDecimales) return {};
  return BuscarLiteral(kClaves[fila]);
}

const char* PalabraVersionRegistroK(int version) {
  if (version < 0 || version >= kVersionesRegistroK) return nullptr;
  return kPalabrasVersion[version];
}

int IndiceVersionRegistroK(const std::string& palabra) {
  for (int i = 0; i < kVersionesRegistroK; ++i) {
    if (palabra == kPalabrasVersion[i]) return i;
  }
  return -1;
}

// The list gets its first set before anything else, so actual_ 0 is valid from the start; outside
// file mode the text is written at once in exchange form for index 3 ("2004"), in file mode
// registro_ stays empty.
DecimalesFiebdc::DecimalesFiebdc(bool modoFichero) : modoFichero_(modoFichero ? 1 : 0) {
  divisas_.Anadir(DivisaPorDefecto(modoFichero));
  if (!modoFichero) EscribirRegistroK(3, false);
}

DecimalesDivisa DecimalesFiebdc::DivisaPorDefecto(bool modoFichero) {
  DecimalesDivisa divisa;
  if (modoFichero) divisa.AplicarDefectosFichero();
  return divisa;
}

DecimalesDivisa& DecimalesFiebdc::Actual() {
  // Every count accessor goes through here: actual_ must index an existing set, which only debug
  // builds check.
  assert(actual_ >= 0 && actual_ < divisas_.Numero());
  return divisas_[actual_];
}

const DecimalesDivisa& DecimalesFiebdc::Actual() const {
  assert(actual_ >= 0 && actual_ < divisas_.Numero());
  return divisas_[actual_];
}

int DecimalesFiebdc::DecimalesDeFila(int fila) const {
  if (fila < 0 || fila >= kFilasDecimales) return -1;
  const DecimalesDivisa& d = Actual();
  // Maps the dialog's row order onto the set's fields; for example row 3 reads dsp and row 7 reads
  // di, which is not the struct's field order.
  const int cuentas[kFilasDecimales] = {d.dn,  d.dd, d.ds,  d.dsp, d.dfs, d.dc,
                                        d.drs, d.di, d.duo, d.dec, d.des, d.drc};
  return cuentas[fila];
}

void DecimalesFiebdc::PonerDivisa(const std::string& codigo) {
  DecimalesDivisa& actual = Actual();
  // In file mode a current set whose currency is still empty takes the code in place instead of a
  // new set being added.
  if (actual.divisa.empty() && ModoFichero()) {
    actual.divisa = codigo;
    return;
  }
  if (actual.divisa == codigo) return;

  // A set whose currency is already the code is found here and made current without changing its
  // counts.
  int encontrada = divisas_.Buscar(codigo);
  if (encontrada == ListaAcotada<DecimalesDivisa>::kNoEncontrado) {
    // The euro goes by two codes; a set found by the other one keeps its own.
    if (codigo == "EURO") {
      encontrada = divisas_.Buscar(std::string("EUR"));
    } else if (codigo == "EUR") {
      encontrada = divisas_.Buscar(std::string("EURO"));
    }
  }
  if (encontrada != ListaAcotada<DecimalesDivisa>::kNoEncontrado) {
    actual_ = encontrada;
    return;
  }

  // The new set starts from the mode's defaults; for "COP" version_ becomes 4 but the record text
  // is not rewritten here.
  DecimalesDivisa nueva = DivisaPorDefecto(ModoFichero());
  nueva.divisa = codigo;
  if (nueva.AplicarDefectosMoneda(codigo)) version_ = 4;
  // actual_ takes the list's count before the new set is added.
  actual_ = divisas_.Numero();
  divisas_.Anadir(nueva);
}

void DecimalesFiebdc::PonerMoneda(int tipoMoneda) {
  const char* codigo = CodigoDeMoneda(tipoMoneda);
  // CodigoDeMoneda answers null for a kind without a code, and then the current set is left as it
  // was.
  if (codigo != nullptr) PonerDivisa(codigo);
}

void DecimalesFiebdc::PonerMarca(bool valor) {
  const unsigned char nuevo = valor ? 1 : 0;
  // An unchanged value returns early, so the record text is rebuilt only on a real change.
  if (nuevo == marca_) return;
  marca_ = nuevo;
  EscribirRegistroK(version_, true);
}
