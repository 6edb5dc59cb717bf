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
// duration when their ends differ and both were filled. Answers the destination generator's
// result when one ran, else the origin's; false when either activity is missing or the layer has no
// movement record. An activity left unfilled keeps the duration -1 (a borrow pit its summary).
bool GenerarActividadesMovimientoMT(CapaMT& capa, Tarea* origen, Tarea* destino, bool alinear);
// The same from a movement of a live earthworks project.
bool GenerarIntegracionMovimiento(mdt::Movimiento& movimiento, Tarea* origen, Tarea* destino, bool alinear);

// The generators of one activity, each answering whether it filled it: cut, direct (hillside) cut,
// borrow pit, fill, direct fill and stockpile. From a layer (false without movement record) ...
bool GenerarDesmonteMT(const CapaMT& capa, Tarea& tarea);
bool GenerarDesmonteMediaLaderaMT(const CapaMT& capa, Tarea& tarea);
bool GenerarPrestamoMT(const CapaMT& capa, Tarea& tarea);
bool GenerarTerraplenMT(const CapaMT& capa, Tarea& tarea);
bool GenerarTerraplenMediaLaderaMT(const CapaMT& capa, Tarea& tarea);
bool GenerarAcopioMT(const CapaMT& capa, Tarea& tarea);
// ... and from a project movement.
bool GenerarDesmonte(const mdt::Movimiento& movimiento, Tarea& tarea);
bool GenerarDesmonteMediaLadera(const mdt::Movimiento& movimiento, Tarea& tarea);
bool GenerarPrestamo(const mdt::Movimiento& movimiento, Tarea& tarea);
bool GenerarTerraplen(const mdt::Movimiento& movimiento, Tarea& tarea);
bool GenerarTerraplenMediaLadera(const mdt::Movimiento& movimiento, Tarea& tarea);
bool GenerarAcopio(const mdt::Movimiento& movimiento, Tarea& tarea);
