// Checked conversion of a rounded double to a 32-bit int.
#include "core/conversion_entera.h"

#include "core/redondeo.h"

int EnteroRedondeado(double valor) { return ParteEntera<int>(RedondearDecimales(valor, 0)); }
