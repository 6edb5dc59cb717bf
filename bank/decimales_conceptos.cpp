// Decimals read from the bank of a concept's database.
#include "bank/decimales_conceptos.h"

#include "bank/banco.h"
#include "bank/cache_banco.h"

uint8_t DecimalesDelBanco(PtBase* base, int (DecimalesFiebdc::*lector)() const, uint8_t porDefecto) {
  Banco* banco = BancoEnCache(base);
  if (!banco) return porDefecto;
  return static_cast<uint8_t>((banco->Decimales().*lector)());
}
