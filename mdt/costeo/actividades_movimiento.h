// Work-plan activities from earthworks movements: an excavation activity at the origin and a
// placing activity at the destination, each with its duration from the yield of a bank unit, its
// measurement lines, texts, positions, symbol and keywords, and a finish-to-finish link between
// them. One family reads a layer of a text model's movement record, the other a live project
// movement.
#pragma once

class CapaMT;
class Tarea;
namespace mdt {
class Movimiento;
}

// Fills `origen` and `destino` (transient activities of the work's database, duration -1) from
// the layer, which points at its movement record; `alinear` gives the destination the origin's
// duration when their ends differ. False when either activity is missing or nothing was filled.
bool GenerarActividadesMovimientoMT(CapaMT& capa, Tarea* origen, Tarea* destino, bool alinear);
// The same from a movement of a live earthworks project.
bool GenerarIntegracionMovimiento(mdt::Movimiento& movimiento, Tarea* origen, Tarea* destino, bool alinear);
