// Pliego: declaration of the specification document and its list operations.
#include "specs/pliego.h"

#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "specs/clases_pliegos.h"

KALVIO_CLASE(Pliego, Turno);

void Pliego::AnadirArticulo(ArticuloPliego* articulo) {
  ReunirTramos();
  Comprobar(articulos_.Append(articulo));
}

void Pliego::QuitarArticulo(ArticuloPliego* articulo) {
  if (articulos_.Find(articulo) < 0) {
    if (!articulo || tramos_.GetNum() == 0) return;
    // An article no stretch lists leaves them where they are (what the whole list reads decides).
    if (Articulos().Find(articulo) < 0) return;
    ReunirTramos();
    if (articulos_.Find(articulo) < 0) return;
  }
  Comprobar(articulos_.Delete());
}

void Pliego::InsertarArticulo(ArticuloPliego* articulo, int posicion) {
  if (posicion < 0 || posicion >= NumeroArticulos()) return;
  // The document's own entries come first: a place among them leaves the stretches as they are.
  if (posicion >= articulos_.GetNum()) ReunirTramos();
  if (posicion >= articulos_.GetNum()) return;  // a stretch gone behind the document's back
  Comprobar(articulos_.Seek(posicion, 0));
  Comprobar(articulos_.Insert(articulo));
}

int Pliego::HayUnidadesAsociadas() {
  PtBase* base = GetBase();
  if (!base) return 0;
  UnidadDeObraAllSet unidades(base);
  for (int k = 0; k < unidades.GetNum(); ++k) {
    Retenido<UnidadDeObra> unidad;
    if (unidades.Get(unidad.Recibir(), k, 0) < 0 || !unidad) continue;
    if (const int numero = unidad->ArticulosPliego().GetNum(); numero > 0) return numero;
  }
  return 0;
}
