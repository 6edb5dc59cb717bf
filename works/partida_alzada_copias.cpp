// PartidaAlzada: the copies into another lump-sum item, within a database and across databases
// whose banks keep prices in different currencies.
//
// The price a copy writes is the other item's kept price in the other database's stored currency,
// whatever state the other item is in (a new item keeps what it is given until it is stored, and
// is read converted afterwards):
//
// | this bank (S)          | other bank (T)         | the other item keeps                      |
// |------------------------|------------------------|-------------------------------------------|
// | foreign                | foreign                | this item's kept price                    |
// | peseta or euro, euro   | foreign                | this item's price (euros)                 |
// | foreign                | peseta                 | this item's price made pesetas            |
// | peseta or euro         | peseta or euro         | this item's kept price (both in pesetas)  |
// | peseta                 | foreign                | this item's price made euros              |
// | foreign                | euro                   | this item's price kept in pesetas         |
//
// "foreign" is a currency other than peseta and euro (the conversions leave its amounts alone);
// "euro" the euro kind, whose prices are kept in pesetas.
#include "bank/acceso_banco.h"
#include "bank/conversion_moneda.h"
#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "works/obras.h"

PartidaAlzada& PartidaAlzada::Destino(Partida* destino) {
  auto* otra = dynamic_cast<PartidaAlzada*>(destino);
  if (!otra) throw error_datos(BuscarLiteral("M_COPIAPRESUP_3") + PtStringATexto(ObtenerCodigo()), 0);
  otra->AsignarCodigo(ObtenerCodigo());
  otra->AsignarResumen(ObtenerResumen());
  otra->AsignarTexto(ObtenerTexto());
  return *otra;
}

void PartidaAlzada::CopiarEn(Partida* destino) {
  PartidaAlzada& otra = Destino(destino);
  PtBase* s = GetBase();
  PtBase* t = otra.GetBase();
  const bool sExtranjera = MonedaBancoDistintaPesetaEuro(s);
  const bool tExtranjera = MonedaBancoDistintaPesetaEuro(t);
  if (sExtranjera == tExtranjera) {
    otra.precio_.Asignar(precio_);
  } else if (tExtranjera) {
    if (MonedaBancoTipoEuro(s))
      otra.precio_.Asignar(PrecioActual());
    else
      otra.precio_.Asignar(ConvertirPrecioAEuros(::Precio(PrecioActual()), s).Importe());
  } else if (MonedaBancoTipoEuro(t)) {
    otra.precio_.PonerValor(PrecioActual().Valor() * kCambioPesetaEuro);
  } else {
    otra.precio_.Asignar(ConvertirPrecioAPesetas(::Precio(PrecioActual()), t).Importe());
  }
  otra.PonerCantidad1(cantidad1_);
  otra.PonerCantidad2(cantidad2_);
  otra.Comprobar(otra.Store(0));
}

void PartidaAlzada::CopiarEnConTextos(Partida* destino) {
  PartidaAlzada& otra = Destino(destino);
  otra.precio_.Asignar(precio_);
  otra.PonerCantidad1(cantidad1_);
  otra.PonerCantidad2(cantidad2_);
  otra.Comprobar(otra.Store(0));
}
