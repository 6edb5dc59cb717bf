// Small string helpers over the program's narrow text (Windows-1252) and wide text: replace-all,
// Spanish upper and lower case, sentence case, the DOS form of Spanish letters, path comparison.
#pragma once

#include <string>

// Replaces every occurrence of a non-empty pattern, resuming after each inserted replacement, and
// answers a copy of the result. An empty pattern is a programmer error (the text is left as is).
std::string ReemplazarTodo(std::string& texto, const std::string& patron, const std::string& reemplazo);
std::wstring ReemplazarTodoAncho(std::wstring& texto, const std::wstring& patron,
                                 const std::wstring& reemplazo);

// Upper case: the small letters with acute accent and n with tilde become capitals; any other
// letter changes case only when it is ASCII. Never follows the process locale.
void PasarAMayusculas(std::string& texto);
// The reverse mapping.
void PasarAMinusculas(std::string& texto);
// Sentence case: the first letter of the text and of each sentence (after ".", ":", tab, CR or LF)
// in capitals, every other letter small.
void CapitalizarFrases(std::string& texto);

// The Spanish letters and ordinal signs in the DOS code page 850 bytes; any other byte unchanged.
void ConvertirAOem(std::string& texto);

// Whether two paths name the same place, ignoring ASCII case, one trailing separator and the
// difference between "/" and "\".
bool MismaRuta(const std::string& a, const std::string& b);
