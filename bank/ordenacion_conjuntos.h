// Sorting sets of the bank's concepts by the name of a listing column, and the integer sort keys
// the price and value columns are sorted on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/objectdb/objectdb.h"

// A scaled amount as a sort key: cut toward zero and held within the range of a 32-bit key (an
// amount beyond it would wrap and sort out of place); NaN gives 0.
int32_t ClaveOrdenSaturada(double escalado);

// Elements: "CODIGO", "CODIGO2", "UNIDAD DE MEDIDA", "TIPO", "TEXTO", "RESUMEN",
// "CATEGORIA OBRALIA", and "PRECIO1" to "PRECIO3" or "PRECIO" (the current column) through the
// price keys; direction 2 descending, any other ascending. Any other name leaves the set as it is.
void OrdenarElementos(PtObjectSet& conjunto, const std::string& columna, int direccion);
// Each element of the set gets the key of its price in the column (hundredths; 0 when it has no
// price there) and is stored; other objects are skipped.
void AsignarClavesOrdenPrecio(PtObjectSet& conjunto, const std::string& columna);
