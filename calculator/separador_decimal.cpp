// Source of the toolkit's decimal separator for the tokenizer's comma rule.
#include "calculator/separador_decimal.h"

namespace {

// Default source: the toolkit's locale data, once the toolkit offers its decimal separator.
// Until then the toolkit has no locale data and a "," inside a number is kept as written.
std::optional<wchar_t> SeparadorDelToolkit() { return std::nullopt; }

FuenteSeparadorDecimal fuenteActual = &SeparadorDelToolkit;

}  // namespace

std::optional<wchar_t> SeparadorDecimalToolkit() { return fuenteActual(); }

void PonerFuenteSeparadorDecimal(FuenteSeparadorDecimal fuente) {
  fuenteActual = fuente != nullptr ? fuente : &SeparadorDelToolkit;
}
