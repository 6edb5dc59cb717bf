// The pair of plan activities the earthworks costing fills for one movement, made and then kept or
// thrown away by the callers that build plan chapters from earthworks data.
#pragma once

class CapituloActividades;
class PtBase;
class PtString;
class Tarea;

// How a filled activity is stored once it is in its chapter.
struct GuardadoActividad {
  int profundidad = 1;          // depth of the activity's store
  bool guardarSimbolo = false;  // the activity's symbol stored too (depth 3)
};

// A new activity with duration -1, assigned to the base; held by the caller.
Tarea* NuevaActividadSinDuracion(PtBase* base);

// An activity the costing filled (duration above -1) is appended to `destino` and stored as
// `guardado` says; any other is deleted (depth 1). Answers whether it was kept; the caller keeps
// its hold either way.
bool ConservarActividad(Tarea& tarea, CapituloActividades& destino, GuardadoActividad guardado);

// A new chapter assigned to the base and stored (depth 0), titled and coded; held by the caller.
CapituloActividades* NuevoCapituloActividades(PtBase* base, const PtString& titulo, const PtString& codigo);
