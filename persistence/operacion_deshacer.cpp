// Operation journal: undoing an entry and the last user operation.
#include "persistence/operacion.h"

namespace {

// Gives up a hold when it goes out of scope, unless released.
class Retencion {
 public:
  explicit Retencion(PtObject* objeto) : objeto_(objeto) {}
  Retencion(const Retencion&) = delete;
  Retencion& operator=(const Retencion&) = delete;
  ~Retencion() {
    if (objeto_) objeto_->Forget();
  }
  PtObject* Soltar() {
    PtObject* o = objeto_;
    objeto_ = nullptr;
    return o;
  }

 private:
  PtObject* objeto_;
};

}  // namespace

// Each path that breaks out of the switch leaves the snapshot non-null, so it can be deleted at
// the end. The guards inside the cases give up the holds if a check throws and are released on
// success, so that the guards after the switch take over.
PtObject* OperacionBase::Deshacer(PtBase* baseCopia) {
  PtBase* base = GetBase();
  Turno* copia = nullptr;
  Turno* objeto = nullptr;
  switch (ObtenerTipo()) {
    case kOperacionCopia:
      copia = ObtenerCopia(baseCopia);
      if (!copia) return nullptr;
      objeto = copia->BuscarEnBase(base);
      break;
    case kOperacionCreacion: {
      copia = ObtenerCopia(baseCopia);
      if (!copia) return nullptr;
      Retencion guardaCopia(copia);
      objeto = copia->BuscarEnBase(base);
      Retencion guardaObjeto(objeto);
      // The found object is deleted from its database, yet it is still answered to the caller.
      if (objeto) objeto->Comprobar(objeto->Delete(1));
      guardaObjeto.Soltar();
      guardaCopia.Soltar();
      break;
    }
    case kOperacionModificacion: {
      objeto = BuscarObjeto();
      Retencion guardaObjeto(objeto);
      copia = ObtenerCopia(baseCopia);
      // With no snapshot, the found object (or null) is answered, nothing is restored and no
      // snapshot is deleted.
      if (!copia) return guardaObjeto.Soltar();
      Retencion guardaCopia(copia);
      if (objeto) {
        objeto->CopiarDesde(*copia);
        objeto->Comprobar(objeto->Store(0));
      }
      guardaObjeto.Soltar();
      guardaCopia.Soltar();
      break;
    }
    case kOperacionBorrado:
    case kOperacionBorrado2: {
      copia = ObtenerCopia(baseCopia);
      if (!copia) return nullptr;
      Retencion guardaCopia(copia);
      // A new object is made from the snapshot with the entry's identity string.
      objeto = copia->DuplicarEnBase(base, ObtenerIdentificador());
      guardaCopia.Soltar();
      break;
    }
    default:
      return nullptr;
  }
  Retencion guardaObjeto(objeto);
  Retencion guardaCopia(copia);
  // If this delete throws, both holds are given up before the error passes on.
  copia->Comprobar(copia->Delete(0));
  return guardaObjeto.Soltar();
}

PtObject* DeshacerUltimaOperacion(PtBase* base, PtBase* baseCopia) {
  OperacionAllSet diario(base);
  PtObject* primero = nullptr;
  try {
    for (;;) {
      Operacion* ultima = nullptr;
      // Each turn reads position 0 again, since the entry undone before has been deleted; an empty
      // journal or a failed read ends the walk.
      if (diario.Get(ultima, 0, 2) < 0 || !ultima) break;
      Retencion guardaEntrada(ultima);
      auto* entrada = dynamic_cast<OperacionBase*>(ultima);
      if (!entrada) {  // a user entry: where the operation began
        ComprobarEstadoBase(ultima->Delete(1));
        break;
      }
      PtObject* objeto = entrada->Deshacer(baseCopia);
      // Only the first object from a non-copy entry is kept to answer; every later object is given
      // up.
      if (objeto && !primero && entrada->ObtenerTipo() != kOperacionCopia)
        primero = objeto;
      else if (objeto)
        objeto->Forget();
      entrada->Borrar();
    }
  } catch (...) {
    // Entries undone before the throw stay deleted.
    if (primero) primero->Forget();
    throw;
  }
  return primero;
}
