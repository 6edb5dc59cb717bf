// Narrow texts of the calculator: wide texts in the local code page, and messages by key with a
// name written in place of "%s" (MensajeConNombre, core/literales.h).
#pragma once

#include <string>

#include "core/literales.h"

// The wide text in the program's code page (Windows-1252).
std::string TextoLocal(const std::wstring& texto);

// The narrow text as a wide text.
std::wstring TextoAncho(const std::string& texto);
