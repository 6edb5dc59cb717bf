// Peseta–euro conversions of amounts and prices, by database and on a loaded bank (Banco::Convertir
// ...). They act only for banks of kind peseta or euro; any other kind returns the input as it is.
// The product is rounded once, to the decimals of the result: 1000 pesetas give 6.01 euros.
#pragma once

#include "bank/precio.h"
#include "core/dinero.h"
#include "platform/objectdb/objectdb.h"

// Pesetas for one euro (Banco::CambioPesetaEuro).
inline constexpr double kCambioPesetaEuro = 166.386;
// The multiplier from pesetas to euros: 1/166.386 in double precision.
inline constexpr double kFactorEuro = 0.006010121043837823;
inline constexpr int kDecimalesPesetas = 0;
inline constexpr int kDecimalesEuros = 2;

// The amount times 166.386 with 0 decimals; a zero with 0 decimals when the database holds no bank.
Dinero ConvertirAPesetas(const Dinero& importe, PtBase* base);
// The amount times the euro factor with 2 decimals; a zero with 2 decimals without bank.
Dinero ConvertirAEuros(const Dinero& importe, PtBase* base);
// The price in pesetas, kept with the price's own decimals; same date. In a peseta bank the amount
// is whole pesetas; a euro bank (its storage units) keeps the pesetas at the price's decimals, so
// that the price converted back reads as it was. The price unchanged without bank.
Precio ConvertirPrecioAPesetas(const Precio& precio, PtBase* base);
// The price whose amount is converted to euros with the price's own decimals; same date. The price
// unchanged without bank.
Precio ConvertirPrecioAEuros(const Precio& precio, PtBase* base);
