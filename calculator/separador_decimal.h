// The window toolkit's locale decimal separator as the tokenizer reads it: one wide character, or
// none when the toolkit has no locale data. A settable source, so that tests can fix it.
#pragma once

#include <optional>

using FuenteSeparadorDecimal = std::optional<wchar_t> (*)();

// The separator the current source answers.
std::optional<wchar_t> SeparadorDecimalToolkit();

// Replaces the source; a null source restores the default one.
void PonerFuenteSeparadorDecimal(FuenteSeparadorDecimal fuente);
