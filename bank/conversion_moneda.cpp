// Peseta–euro conversions.
#include "bank/conversion_moneda.h"

#include <cstdint>

#include "bank/banco.h"
#include "bank/cache_banco.h"

namespace {

Dinero ImporteCon(double valor, int decimales) { return Dinero(valor, static_cast<std::uint8_t>(decimales)); }

Dinero APesetas(const Dinero& importe) {
  return ImporteCon(importe.Valor() * kCambioPesetaEuro, kDecimalesPesetas);
}

Dinero AEuros(const Dinero& importe) { return ImporteCon(importe.Valor() * kFactorEuro, kDecimalesEuros); }

// The price with a new amount in its own decimals and its own date.
Precio ConImporte(const Precio& precio, double valor) {
  return Precio(ImporteCon(valor, precio.Decimales()), precio.Fecha());
}

}  // namespace

double Banco::CambioPesetaEuro() { return kCambioPesetaEuro; }

Dinero Banco::ConvertirAPesetas(const Dinero& importe) const {
  return MonedaDistintaPesetaEuro() ? importe : APesetas(importe);
}

Dinero Banco::ConvertirAEuros(const Dinero& importe) const {
  return MonedaDistintaPesetaEuro() ? importe : AEuros(importe);
}

Precio Banco::ConvertirPrecioAPesetas(const Precio& precio) const {
  if (MonedaDistintaPesetaEuro()) return precio;
  // A euro bank keeps its prices in pesetas: with the price's own decimals, so that a price reads
  // back in euros exactly as it was written (the pesetas' rounding is below the euro decimals'
  // half unit). A peseta bank's own currency is in whole pesetas.
  if (tipoMoneda_ == kMonedaEuro) return ConImporte(precio, precio.Importe().Valor() * kCambioPesetaEuro);
  return ConImporte(precio, APesetas(precio.Importe()).Valor());
}

Precio Banco::ConvertirPrecioAEuros(const Precio& precio) const {
  if (MonedaDistintaPesetaEuro()) return precio;
  return ConImporte(precio, precio.Importe().Valor() * kFactorEuro);
}

Dinero ConvertirAPesetas(const Dinero& importe, PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco ? banco->ConvertirAPesetas(importe) : ImporteCon(0.0, kDecimalesPesetas);
}

Dinero ConvertirAEuros(const Dinero& importe, PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco ? banco->ConvertirAEuros(importe) : ImporteCon(0.0, kDecimalesEuros);
}

Precio ConvertirPrecioAPesetas(const Precio& precio, PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco ? banco->ConvertirPrecioAPesetas(precio) : precio;
}

Precio ConvertirPrecioAEuros(const Precio& precio, PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco ? banco->ConvertirPrecioAEuros(precio) : precio;
}
