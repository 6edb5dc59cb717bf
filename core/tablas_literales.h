// The literal tables of the four languages, generated at build time from resources/literales/.
// Each table is in file order and ends with a row whose key is null.
#pragma once

struct FilaLiteral {
  const char* clave;
  const char* texto;
};

extern const FilaLiteral LiteralesEspanol[];
extern const FilaLiteral LiteralesIngles[];
extern const FilaLiteral LiteralesPortugues[];
extern const FilaLiteral LiteralesMexicano[];
