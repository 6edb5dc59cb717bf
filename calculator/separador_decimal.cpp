// Source of the toolkit's decimal separator for the tokenizer's comma rule.
#include "calculator/separador_decimal.h"

#include "platform/toolkit/i18n.h"

namespace {

// Default source: the decimal separator of the toolkit's running locale; none without a locale.
std::optional<wchar_t> SeparadorDelToolkit() {
  if (!zafLocale) return std::nullopt;
  return zafLocale->DecimalSeparator();
}

FuenteSeparadorDecimal fuenteActual = &SeparadorDelToolkit;

}  // namespace

std::optional<wchar_t> SeparadorDecimalToolkit() { return fuenteActual(); }

void PonerFuenteSeparadorDecimal(FuenteSeparadorDecimal fuente) {
  fuenteActual = fuente != nullptr ? fuente : &SeparadorDelToolkit;
}
