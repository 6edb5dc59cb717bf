// Proceso: the numbers of decimals of its amounts, yields and shown price, from the bank's
// settings (fixed values without a bank).
#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/decimales_conceptos.h"
#include "bank/proceso.h"
#include "core/decimales_fiebdc.h"

uint8_t Proceso::DecimalesPresentacion(bool segunCostes) {
  const Banco* banco = BancoEnCache(GetBase());
  if (!banco) return 2;
  const DecimalesFiebdc& d = banco->Decimales();
  if (banco->ModoCero()) return static_cast<uint8_t>(d.DecimalesDI());
  if (segunCostes) {
    if (TieneCostesIndirectos() > 0) return 0;
    if (MonedaBancoTipoEuro(GetBase())) return static_cast<uint8_t>(d.DecimalesDIAntiguo());
  }
  return static_cast<uint8_t>(d.DecimalesDUO());
}

uint8_t Proceso::DecimalesImporte() { return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2); }

uint8_t Proceso::DecimalesRendimiento() {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDR, 4);
}

uint8_t Proceso::DecimalesUltimo() {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesUltimo, 2);
}
