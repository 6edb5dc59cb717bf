// Narrow texts of the calculator: wide texts in the local code page, and messages by key with a
// name written in place of "%s".
#pragma once

#include <string>

// The wide text in the program's code page (Windows-1252).
std::string TextoLocal(const std::wstring& texto);

// The narrow text as a wide text.
std::wstring TextoAncho(const std::string& texto);

// The literal of the key with the first "%s" replaced by the name. The literal is never read as a
// format, and the name is copied as it stands, whatever its length or content.
std::string MensajeConNombre(const char* clave, const std::string& nombre);
