// Code-page conversions and keyed messages of the calculator.
#include "calculator/texto_local.h"

#include "core/conversiones.h"
#include "core/literales.h"

std::string TextoLocal(const std::wstring& texto) { return ConvertirALocal(texto.c_str()); }

std::wstring TextoAncho(const std::string& texto) { return ConvertirAUnicode(texto); }
