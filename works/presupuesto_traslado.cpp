// Presupuesto: a budget carried to another database with its articles' associations, and the
// articles of another database's budget of the same code brought here.
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "works/camino_copias.h"
#include "works/obras.h"

namespace {

// Each article of the budget gives its associations to the same-titled article of the database.
void TrasladarArticulos(Presupuesto& presupuesto, PtBase* destino, bool crear) {
  ParaCadaDe<ArticuloPliego>(presupuesto, presupuesto.ArticulosPliego(), true, [&](ArticuloPliego& articulo) {
    Retenido<ArticuloPliego> suyo(articulo.TrasladarAsociaciones(destino, crear));
  });
}

}  // namespace

Presupuesto* Presupuesto::BuscarEnBase(PtBase* base, const PtString& codigo) {
  if (!base) return nullptr;
  PtAllSetOf<Presupuesto> extension(base);
  IteradorPresupuesto presupuestos(&extension);
  auto* presupuesto = dynamic_cast<Presupuesto*>(presupuestos.BuscarCodigo(codigo));
  // The cursor gives up its own hold when it goes.
  if (presupuesto != nullptr) presupuesto->Remember();
  return presupuesto;
}

Presupuesto* Presupuesto::TrasladarA(PtBase* otra) {
  if (!otra) return nullptr;
  // One transaction in the other database: a transfer that fails half-way leaves nothing there.
  PtTransaction grupo(otra);
  Retenido<Presupuesto> destino(BuscarEnBase(otra, CodigoGuardado()));
  if (!destino) {
    destino.Recibir() = NuevoEnBase<Presupuesto>(otra);
    destino->Comprobar(destino->Store(3));
    destino->AsignarCodigo(CodigoGuardado());
    destino->PonerTextoAuxiliar(TextoAuxiliar());
    CopiarEn(destino.get());
  }
  destino->Comprobar(destino->Store(0));
  TrasladarArticulos(*this, otra, false);
  destino->ImporteActual();
  destino->Comprobar(destino->Store(0));
  destino->Comprobar(grupo.Commit());
  return destino.Liberar();
}

void Presupuesto::TraerArticulosDe(PtBase* otra) {
  PtBase* base = GetBase();
  if (!otra || !base || otra == base) return;
  Retenido<Presupuesto> suyo(BuscarEnBase(otra, CodigoGuardado()));
  if (suyo) TrasladarArticulos(*suyo, base, true);
}
