// The program decides the colours of its text fields itself: read-only and disabled fields take
// one pair of table colours, editable fields the other.
#pragma once

#include "platform/toolkit/palette.h"

// The palette hook: the palette found, with the text and background colours of the table colours
// (for the text and background kinds; other kinds pass unchanged). The answer is PaletaFiltrada,
// overwritten by every call.
const ZafPaletteStruct& FiltrarPaleta(const ZafPaletteStruct& paleta, int tipo, ZafWindowObject& objeto);
// The hook's own record.
extern ZafPaletteStruct PaletaFiltrada;
// Makes FiltrarPaleta the toolkit's palette hook; the main routine calls it at start.
void InstalarFiltroPaleta();
