// Steps shared by the copies of the bank's concepts: finding a counterpart by code through the code
// index, the texts, keywords and documents a concept carries into another database, how prices
// cross between databases that keep their amounts in different units, and the stand-ins by which a
// journal snapshot refers to objects of the journalled database.
#pragma once

#include "bank/precio.h"
#include "persistence/iterador.h"
#include "persistence/operacion.h"
#include "persistence/turno.h"

// The object of class T whose code member, as stored, equals `codigoGuardado`, in the base (held by
// the caller); null when none. One indexed query: a copy of a whole bank stays linear.
template <class T, class Cursor>
T* BuscarPorCodigoEnBase(PtBase* base, const PtString& codigoGuardado) {
  if (!base || codigoGuardado.IsEmpty()) return nullptr;
  PtAllSetOf<T> extension(base);
  Cursor cursor(&extension);
  PtOnDemandSet encontrados(base);
  cursor.SeleccionarCodigo(codigoGuardado, encontrados);
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontrados.Get(objeto, k) < 0 || !objeto) continue;
    auto* tipado = dynamic_cast<T*>(objeto);
    // The query treats "*" as a pattern: only an exact match counts.
    if (tipado && tipado->CodigoGuardado() == codigoGuardado) return tipado;
    objeto->Forget();
  }
  return nullptr;
}

// Appends the entries of the source's first string list and its keywords to the target's, and
// gives the target, in the target's database, the source's documents (found there by code or
// created) appended to its document list.
void CopiarCadenasClavesDocumentos(Turno& origen, Turno& destino);

// True when amounts are kept in pesetas in the database although they are read in euros (a bank of
// kind euro): a price crosses to a database that does not do the same only through its reading.
bool GuardaEnPesetas(PtBase* base);
// True when both databases keep their amounts in the same units.
bool MismaUnidadDeGuardado(PtBase* a, PtBase* b);

// How a price of a concept crosses into another database, given the two databases' banks.
enum class PasoPrecio {
  kComoGuardado,   // the stored amount as it is
  kLeido,          // read out of storage units, appended into the target's storage units
  kLeidoAEuros,    // read, converted to euros with the source's bank, appended
  kLeidoAPesetas,  // read, converted to pesetas with the target's bank, appended
};
// The elements' table: databases count as peseta-stored (kind 0, 1 or no bank) or other-currency.
PasoPrecio PasoPrecioElemento(PtBase* origen, PtBase* destino);
// The units' rule: the first of its six rows that applies.
PasoPrecio PasoPrecioUnidad(PtBase* origen, PtBase* destino);
// The read price converted as the step says (kLeidoAEuros, kLeidoAPesetas); unchanged otherwise.
Precio ConvertirPorPaso(PasoPrecio paso, const Precio& leido, PtBase* origen, PtBase* destino);

// For a journal snapshot in `base`: the object itself when it belongs to `base`, otherwise a
// stand-in made there that carries only its identity string (no reference ever crosses
// databases). Held by the caller; null for null.
Turno* ReferidoEnBase(Turno* objeto, PtBase* base);
// For a restore into `base`: the object itself when it belongs to `base`, otherwise the object of
// `base` with the stand-in's identity string. Held by the caller; null when none.
Turno* ReferidoDesde(Turno* referido, PtBase* base);
// Deletes a stand-in made by ReferidoEnBase once its snapshot is used (nothing for an object of
// `base` itself).
void BorrarSustituto(Turno* referido, PtBase* base);

// The start of a journal snapshot of `origen` in `base`: the copy journalled first when `tipo` is 2,
// then the new object `nueva()` makes (assigned to `base`) stored, given `origen`'s shared members
// and identity. The caller fills it and stores it again; a failed store gives it up and raises.
template <class Nueva>
auto EmpezarCopiaDeDiario(Turno& origen, PtBase* base, int tipo, Nueva nueva) -> decltype(nueva()) {
  if (tipo == 2) (new OperacionBase(&origen, base, kOperacionCopia))->Forget();
  auto* copia = nueva();
  GuardarNuevo(origen, *copia, 0);
  copia->CopiarCamposTurno(origen);
  origen.Comprobar(origen.AsegurarIdentificador());
  copia->AsignarIdentificador(origen.ObtenerIdentificador());
  return copia;
}

// The rest of a copy into another database once `nuevo` (assigned there, with its code) is made:
// stored first, so that a decomposition that comes back to it finds it instead of making it twice,
// then `copiar(*nuevo)`. Held by the caller; given up when a step fails.
template <class T, class Copiar>
T* GuardarNuevoYCopiar(Turno& origen, T* nuevo, Copiar copiar) {
  GuardarNuevo(origen, *nuevo, 0);
  try {
    copiar(*nuevo);
  } catch (...) {
    nuevo->Forget();
    throw;
  }
  return nuevo;
}

// A restore from a journal snapshot: `destino` takes Turno's shared members of `otro` and, when
// `otro` is a T, `llenar(otro)` and is stored.
template <class T, class Llenar>
void CopiarDesdeDiario(T& destino, const Turno& otro, Llenar llenar) {
  destino.Turno::CopiarDesde(otro);
  const auto* fuente = dynamic_cast<const T*>(&otro);
  if (!fuente) return;
  llenar(*fuente);
  destino.Comprobar(destino.Store(0));
}
