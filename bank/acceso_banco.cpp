// The by-database accessors: each reads the activated root kept by the bank cache.
#include "bank/acceso_banco.h"

#include <limits>

#include "bank/banco.h"
#include "bank/cache_banco.h"

// Unlike the readers below, which only read through the cached pointer during the call, this one
// calls Remember, so the caller holds the bank and must give it up with Forget.
Banco* ObtenerBanco(PtBase* base) {
  Banco* banco = BancoEnCache(base);
  if (banco) banco->Remember();
  return banco;
}

int ObtenerPrecioActual(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  // A database without a bank reads as price column 1, the first one.
  return banco ? banco->PrecioActual() : 1;
}

int ObtenerProcesoActual(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  // As with the price column, a database without a bank reads as process 1.
  return banco ? banco->ProcesoActual() : 1;
}

bool MonedaBancoTipoEuro(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco && banco->EsMonedaEuro();
}

bool MonedaBancoDistintaPesetaEuro(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco && banco->MonedaDistintaPesetaEuro();
}

int DecimalesBancoModificados(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco ? banco->DecimalesModificados() : 0;
}

uint8_t DecimalesAntiguosPrecioBanco(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  // Without a bank the legacy decimals are 2 for prices and 4 for amounts, as in the next
  // function.
  return banco ? banco->DecimalesAntiguosPrecio() : 2;
}

uint8_t DecimalesAntiguosImporteBanco(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco ? banco->DecimalesAntiguosImporte() : 4;
}

bool ModoCeroBanco(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco && banco->ModoCero();
}

bool PrimeraMarcaBanco(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco && banco->PrimeraMarca();
}

bool SegundaMarcaBanco(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco && banco->SegundaMarca();
}

int32_t ContadorBanco(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco ? banco->Contador() : 0;
}

int32_t IndicadorBanco(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco ? banco->Indicador() : 0;
}

int DecimalesDSBanco(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  // The -1 answered without a bank lies outside any decimal count, so callers can tell it from a
  // stored setting.
  return banco ? banco->Decimales().DecimalesDS() : -1;
}

namespace {

// Applies a change to the bank and stores it at once; nothing without bank.
template <class Cambio>
void CambiarYGuardar(PtBase* base, Cambio cambio) {
  // Every mutator goes through here: a change is applied to the cached bank and stored at once at
  // depth 0, and the store status is passed to Comprobar; with no bank in the cache nothing is
  // changed.
  Banco* banco = BancoEnCache(base);
  if (!banco) return;
  cambio(*banco);
  banco->Comprobar(banco->Store(0));
}

}  // namespace

void ActivarIndicadorBanco(PtBase* base) {
  CambiarYGuardar(base, [](Banco& b) { b.AsignarIndicador(1); });
}

void DesactivarIndicadorBanco(PtBase* base) {
  CambiarYGuardar(base, [](Banco& b) { b.AsignarIndicador(0); });
}

int32_t IncrementarContadorBanco(PtBase* base) {
  CambiarYGuardar(base, [](Banco& b) {
    // The cap keeps the counter from overflowing: at 2147483647 the bank is still stored but the
    // value stays.
    if (b.Contador() < std::numeric_limits<int32_t>::max()) b.AsignarContador(b.Contador() + 1);
  });
  // The answer is read back from the bank, so it is 0 without a bank and the capped value at the
  // maximum.
  return ContadorBanco(base);
}

int32_t DecrementarContadorBanco(PtBase* base) {
  // The check comes first, so a counter at 0, or no bank (which reads as 0), stores nothing; for
  // example, 3 becomes 2 and is stored, while 0 stays 0 and nothing is written.
  if (ContadorBanco(base) > 0) CambiarYGuardar(base, [](Banco& b) { b.AsignarContador(b.Contador() - 1); });
  return ContadorBanco(base);
}

void ReiniciarContadorBanco(PtBase* base) {
  CambiarYGuardar(base, [](Banco& b) {
    // Counter and flag word are zeroed in the same change, so a single store writes both.
    b.AsignarContador(0);
    b.AsignarIndicador(0);
  });
}
