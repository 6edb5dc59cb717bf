// Operation journal: declarations, recording and the searches of an entry.
#include "persistence/operacion.h"

#include "persistence/cadenas_persistentes.h"
#include "persistence/registro_clases.h"

// Registers the three journal classes and implements recording an entry and finding its object
// again. An entry constructor gives the object an identity string, stores a snapshot of it in the
// chosen database, then stores the entry in the object's own database. A user entry is stored
// first and then records its object's entry. Lookups match the identity string over all Turno
// objects of a database, except for deletion entries, whose object is gone.
KALVIO_CLASE(Operacion, PtObject);
KALVIO_CLASE(OperacionBase, Operacion);
KALVIO_CLASE(OperacionUsuario, Operacion);

int Operacion::Comprobar(int estado) {
  ComprobarEstadoBase(estado);
  return estado;
}

OperacionBase::OperacionBase(Turno* objeto, PtBase* baseCopia, int tipo) : Operacion(tipo) {
  if (!objeto) {
    Comprobar(pt::kEmptyReference);  // throws: an entry records an object
    return;
  }
  AsignarObjeto(objeto);
  // Creation and copy entries snapshot the object plainly; every other kind goes through
  // CopiarEnBaseRegistrando with the kind.
  Turno* copia = (tipo == kOperacionCreacion || tipo == kOperacionCopia)
                     ? objeto->CopiarEnBase(baseCopia)
                     : objeto->CopiarEnBaseRegistrando(baseCopia, tipo);
  GuardarNuevo(*copia, *copia, 0);
  // Taken before Store so that the stored entry carries the snapshot's information text.
  informacionCopia_ = copia->GetInfo();
  try {
    Comprobar(Assign(objeto->GetBase()));
    Comprobar(Store(0));
  } catch (...) {
    copia->Delete(0);  // no snapshot stays without its entry
    copia->Forget();
    throw;
  }
  // Only the hold is given up; the snapshot stays stored in baseCopia.
  copia->Forget();
}

OperacionBase::OperacionBase(Turno* objeto, Turno* copia) : Operacion(kOperacionModificacion) {
  if (objeto) identificador_ = objeto->ObtenerIdentificador();
  AsignarCopia(copia);
}

void OperacionBase::AsignarObjeto(Turno* objeto) {
  objeto->Comprobar(objeto->AsegurarIdentificador());
  identificador_ = objeto->ObtenerIdentificador();
}

void OperacionBase::AsignarCopia(const PtObject* copia) {
  if (copia) informacionCopia_ = copia->GetInfo();
}

void OperacionBase::Borrar() { Comprobar(Delete(1)); }

Turno* OperacionBase::ObtenerCopia(PtBase* baseCopia) {
  // No snapshot database or an empty information text answers null without loading anything.
  if (!baseCopia || informacionCopia_.IsEmpty()) return nullptr;
  PtObject* copia = CargarObjetoPorInformacion(informacionCopia_, baseCopia);
  if (auto* turno = dynamic_cast<Turno*>(copia)) return turno;
  // A loaded object that is not a Turno is given up, and null is answered.
  if (copia) copia->Forget();
  return nullptr;
}

Turno* OperacionBase::BuscarObjeto() {
  // An entry not assigned to a database has no set to search.
  if (ObtenerTipo() == kOperacionBorrado || !GetBase()) return nullptr;
  TurnoAllSet todos(GetBase());
  return BuscarTurnoPorIdentificador(todos, identificador_);
}

Turno* OperacionBase::BuscarObjetoEn(PtObjectSet& conjunto) {
  if (ObtenerTipo() == kOperacionBorrado) return nullptr;
  return BuscarTurnoPorIdentificador(conjunto, identificador_);
}

OperacionUsuario::OperacionUsuario(int numero, const PtDateTime& momento, const PtString& texto,
                                   Turno* objeto, PtBase* baseCopia, int tipo)
    : OperacionUsuario(numero, momento, texto) {
  if (!objeto) {
    Comprobar(pt::kEmptyReference);  // throws: a user entry records an object
    return;
  }
  Comprobar(Assign(objeto->GetBase()));
  Comprobar(Store(3));
  auto* entrada = new OperacionBase(objeto, baseCopia, tipo);
  entrada->Forget();
}

Turno* UltimoObjetoRegistrado(PtBase* base) {
  OperacionBaseAllSet entradas(base);
  // Entries that fail to load are skipped; each entry's hold is given up after its search, and the
  // first object found ends the walk.
  for (int k = 0; k < entradas.GetNum(); ++k) {
    OperacionBase* entrada = nullptr;
    if (entradas.Get(entrada, k, 2) < 0 || !entrada) continue;
    Turno* objeto = entrada->BuscarObjeto();
    entrada->Forget();
    if (objeto) return objeto;
  }
  return nullptr;
}
