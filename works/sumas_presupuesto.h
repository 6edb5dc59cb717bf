// The walk every budget sum makes: its own items in list order, then its chapters (the working
// range when one is set), then each included budget once, in list order. The walk keeps the budget
// on the path of the amount walks, so a budget met again below itself - through an included budget
// or an item that refers to a budget - ends the walk with error_datos naming its code instead of
// recursing without end. Entries whose object was deleted are passed over.
#pragma once

#include <cstdint>
#include <functional>

#include "persistence/retenido.h"
#include "works/recorrido_importes.h"

// Calls each function (a null one is skipped) for the budget's items, chapters and included budgets.
inline void RecorrerPresupuesto(Presupuesto& presupuesto, const std::function<void(Partida&)>& item,
                                const std::function<void(CapituloPresupuesto&)>& capitulo,
                                const std::function<void(Presupuesto&)>& incluido, bool rango = true) {
  CaminoRecorrido::Paso paso(CaminoDeImportes(), presupuesto, kCicloPresupuesto);
  if (item) {
    PartidaOnDemandLSet& partidas = presupuesto.Partidas();
    for (int i = 0; i < partidas.GetNum(); ++i) {
      Retenido<Partida> partida(CargarSiExiste<Partida>(presupuesto, partidas, i));
      if (partida) item(*partida);
    }
  }
  if (capitulo) {
    CapituloPresupuestoOnDemandLSet& capitulos =
        rango ? presupuesto.Capitulos() : presupuesto.CapitulosPrimerNivel();
    for (int i = 0; i < capitulos.GetNum(); ++i) {
      Retenido<CapituloPresupuesto> c(CargarSiExiste<CapituloPresupuesto>(presupuesto, capitulos, i));
      if (c) capitulo(*c);
    }
  }
  if (incluido) {
    PresupuestoOnDemandLSet& incluidos = presupuesto.Subpresupuestos();
    for (int i = 0; i < incluidos.GetNum(); ++i) {
      Retenido<Presupuesto> b(CargarSiExiste<Presupuesto>(presupuesto, incluidos, i));
      if (b) incluido(*b);
    }
  }
}

// The sum from zero in the decimals of each part's figure (each addition rounded to them).
inline Dinero SumaDePresupuesto(Presupuesto& presupuesto, uint8_t decimales,
                                const std::function<Dinero(Partida&)>& item,
                                const std::function<Dinero(CapituloPresupuesto&)>& capitulo,
                                const std::function<Dinero(Presupuesto&)>& incluido) {
  Dinero suma(0.0, decimales);
  RecorrerPresupuesto(
      presupuesto, item ? std::function<void(Partida&)>([&](Partida& p) { suma.Sumar(item(p)); }) : nullptr,
      capitulo ? std::function<void(CapituloPresupuesto&)>(
                     [&](CapituloPresupuesto& c) { suma.Sumar(capitulo(c)); })
               : nullptr,
      incluido ? std::function<void(Presupuesto&)>([&](Presupuesto& b) { suma.Sumar(incluido(b)); })
               : nullptr);
  return suma;
}
