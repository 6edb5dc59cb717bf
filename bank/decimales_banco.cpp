// Decimals settings from a bank: only the settings' public operations are used.
#include "bank/decimales_banco.h"

#include "bank/banco.h"
#include "persistence/conversiones_ptstring.h"

DecimalesFiebdc DecimalesDeBanco(const Banco& banco) {
  DecimalesFiebdc decimales(false);
  const std::string registro = PtStringATexto(banco.RegistroK());
  if (registro.empty()) {
    // An empty text reads nothing and keeps the sets: it drops the exchange text that the plain
    // construction wrote, which would carry the defaults rather than the bank's decimals.
    decimales.AsignarRegistroK(std::string());
    const int precio = banco.DecimalesAntiguosPrecio();
    const int importe = banco.DecimalesAntiguosImporte();
    decimales.PonerDecimalesDCAntiguo(precio);
    decimales.PonerDecimalesDES(precio);
    decimales.PonerDecimalesDIAntiguo(importe);
    decimales.PonerDecimalesDI(importe);
    decimales.PonerDecimalesUltimo(importe);
  } else {
    decimales.AsignarRegistroK(registro);
  }
  decimales.PonerMoneda(banco.TipoMoneda());
  return decimales;
}
