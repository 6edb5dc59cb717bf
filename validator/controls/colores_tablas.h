// The colours of the program's data fields: text and background of editable fields and of
// read-only or disabled ones, as logical colour numbers (253: the platform's own colour), and
// their place in the user's configuration (section "COLOR_TABLAS").
#pragma once

#include <cstdint>

// Text colour of editable fields (kind 8, state 0x20); 2 at start.
std::uint8_t ColorTextoNormal();
void PonerColorTextoNormal(std::uint8_t color);
// Background of editable fields (kind 2, state 0x20); 253 at start.
std::uint8_t ColorFondoNormal();
void PonerColorFondoNormal(std::uint8_t color);
// Text colour of read-only and disabled fields (kind 8, state 0x10); 4 at start.
std::uint8_t ColorTextoLectura();
void PonerColorTextoLectura(std::uint8_t color);
// Background of read-only and disabled fields (kind 2, state 0x10); 253 at start.
std::uint8_t ColorFondoLectura();
void PonerColorFondoLectura(std::uint8_t color);

// Reads the four colours from the process-wide configuration; a stored number outside 0..255 is
// held at the nearest end.
void CargarColoresTablas();
// Writes the four colours to the process-wide configuration.
void GuardarColoresTablas();
