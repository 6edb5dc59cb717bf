// The decimals counts that the bank's concepts read from their database's bank, with the count
// each uses when the database holds no bank.
#pragma once

#include <cstdint>

#include "core/decimales_fiebdc.h"
#include "platform/objectdb/objectdb.h"

// The count `lector` of the decimals settings of the base's bank; `porDefecto` without a bank.
uint8_t DecimalesDelBanco(PtBase* base, int (DecimalesFiebdc::*lector)() const, uint8_t porDefecto);
