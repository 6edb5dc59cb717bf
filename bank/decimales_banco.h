// The decimals and currency settings of a bank, built from the bank's stored members.
#pragma once

#include "core/decimales_fiebdc.h"

class Banco;

// Settings outside file mode for the bank: its ~K text parsed when it has one; otherwise the default
// set seeded with the legacy decimals (price decimals into DC antiguo and DES, amount decimals into
// DI antiguo, DI and último) and no record text. Then the bank's currency is selected.
DecimalesFiebdc DecimalesDeBanco(const Banco& banco);
