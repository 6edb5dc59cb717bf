// Registration of the model classes and installation of the models' hooks.
#include "bank/registro_clases_modelos.h"

#include <cassert>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "persistence/base_gbd.h"
#include "persistence/registro_clases.h"
#include "persistence/tabla_clases.h"

namespace {

void Registrar(const pt::ClassDef& clase) {
  // Debug builds stop when the class's number is missing from the class table or its version
  // differs from the table row.
  assert(BuscarFilaClase(clase.number) && BuscarFilaClase(clase.number)->version == clase.version &&
         "a persistent class takes its number and version from the class table");
  pt::RegisterClass(&clase);
}

// The manager's bank root is a Turno: the bank's operations cast it.
Banco& ComoBanco(Turno& raiz) {
  auto* banco = dynamic_cast<Banco*>(&raiz);
  assert(banco && "the manager's bank root is a Banco");
  return *banco;
}

OperacionesBanco OperacionesDelBancoModelo() {
  OperacionesBanco operaciones;
  // Each operation takes the manager's root as a Turno and reaches the Banco through ComoBanco, so
  // the layer below can call these bank operations without naming Banco.
  operaciones.version = [](Turno& raiz) { return ComoBanco(raiz).Version(); };
  operaciones.asignarVersion = [](Turno& raiz, const PtString& version) { ComoBanco(raiz).AsignarVersion(version); };
  operaciones.asignarModo = [](Turno& raiz, int modo) { ComoBanco(raiz).AsignarModo(modo); };
  return operaciones;
}

}  // namespace

void RegistrarClasesModelos() {
  // The persistence classes are registered before Banco, and the hooks are installed only after
  // both registrations.
  RegistrarClasesPersistencia();
  Registrar(Banco::PtClass());
  Turno::PonerFuenteDecimales(&DecimalesDSBanco);
  BaseGBD::PonerOperacionesBanco(OperacionesDelBancoModelo());
}
