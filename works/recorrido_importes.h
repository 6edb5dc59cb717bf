// What the chapter amount files share: the path of the amount walks (a chapter listed below itself
// ends them with error_datos), loading a list entry that may name a deleted object, taking an
// amount into given decimals, and the bank's current column and process as 0-based indices.
#pragma once

#include <cstdint>

#include "bank/acceso_banco.h"
#include "works/recorrido_presupuesto.h"

// The path of the amount walks: one per thread, empty between walks, apart from the collectors'
// so that an item asked for its amount in the middle of a collection is not taken for a cycle.
CaminoRecorrido& CaminoDeImportes();

// The object at the position of the set, held by the caller; null when the entry names an object
// deleted since. Any other failing status is checked on `turno`.
template <class T>
T* CargarSiExiste(Turno& turno, PtObjectSet& conjunto, int posicion) {
  PtObject* objeto = nullptr;
  const int estado = conjunto.Get(objeto, posicion, 0);
  if (estado == pt::kNoSuchObject) return nullptr;
  turno.Comprobar(estado);
  return static_cast<T*>(objeto);
}

// The amount's value rounded into the decimals.
inline Dinero EnDecimales(const Dinero& importe, uint8_t decimales) {
  Dinero resultado(0.0, decimales);
  resultado.Asignar(importe);
  return resultado;
}

// minuendo - sustraendo unrounded, then taken into the decimals.
inline Dinero DiferenciaEn(const Dinero& minuendo, const Dinero& sustraendo, uint8_t decimales) {
  return EnDecimales(minuendo.Diferencia(sustraendo), decimales);
}

// minuendo taken into the decimals, then sustraendo subtracted rounding to them.
inline Dinero RestaEn(const Dinero& minuendo, const Dinero& sustraendo, uint8_t decimales) {
  Dinero resultado = EnDecimales(minuendo, decimales);
  resultado.Restar(sustraendo);
  return resultado;
}

// The bank's current price column and process of the database, 0-based (0 without bank).
inline int ColumnaActualDe(PtBase* base) { return ObtenerPrecioActual(base) - 1; }
inline int ProcesoActualDe(PtBase* base) { return ObtenerProcesoActual(base) - 1; }

// Decimals of the figures in pesetas.
inline constexpr uint8_t kDecimalesFigurasPesetas = 6;
