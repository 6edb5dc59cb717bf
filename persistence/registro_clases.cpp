// Registration of the persistence layer's classes.
#include "persistence/registro_clases.h"

#include <cassert>

#include "persistence/ambito_geografico.h"
#include "persistence/operacion.h"
#include "persistence/tabla_clases.h"

namespace {

void Registrar(const pt::ClassDef& clase) {
  assert(BuscarFilaClase(clase.number) && BuscarFilaClase(clase.number)->version == clase.version &&
         "a persistent class takes its number and version from the class table");
  pt::RegisterClass(&clase);
}

}  // namespace

void RegistrarClasesPersistencia() {
  Registrar(Turno::PtClass());
  Registrar(AmbitoGeografico::PtClass());
  Registrar(Operacion::PtClass());
  Registrar(OperacionBase::PtClass());
  Registrar(OperacionUsuario::PtClass());
}
