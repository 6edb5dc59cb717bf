// The path of a copy through a tree of chapters or budgets: an object met again on its own path
// (data that lists a chapter below itself, budgets that include each other) ends the copy with
// error_datos instead of recursing without end.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "persistence/turno.h"

class CaminoCopia {
 public:
  // One step of the path, taken back when the copy of the object ends (also by an exception).
  class Paso {
   public:
    // Raises error_datos with the text of `clave` followed by the object's code when the object is
    // already on the path.
    Paso(CaminoCopia& camino, const Turno& objeto, const char* clave) : camino_(camino) {
      std::vector<const Turno*>& v = camino.objetos_;
      if (std::find(v.begin(), v.end(), &objeto) != v.end())
        throw error_datos(BuscarLiteral(clave) + PtStringATexto(objeto.ObtenerCodigo()), 0);
      v.push_back(&objeto);
    }
    Paso(const Paso&) = delete;
    Paso& operator=(const Paso&) = delete;
    ~Paso() { camino_.objetos_.pop_back(); }

   private:
    CaminoCopia& camino_;
  };

 private:
  std::vector<const Turno*> objetos_;
};

// Calls `paso` with each object of the list, loaded and held for the call. With `saltarAusentes`
// an entry whose object is gone is passed over; otherwise its status raises through `duenno`.
template <class T, class Lista, class Paso>
void ParaCadaDe(Turno& duenno, Lista& lista, bool saltarAusentes, Paso paso) {
  const int numero = lista.GetNum();
  for (int i = 0; i < numero; ++i) {
    Retenido<T> objeto;
    const int estado = lista.Get(objeto.Recibir(), i, 0);
    if (saltarAusentes && estado == pt::kNoSuchObject) continue;
    duenno.Comprobar(estado);
    if (objeto) paso(*objeto);
  }
}
