// CapituloPliego: declaration, the article list, the copy of a tree and the delete of a subtree.
#include "specs/capitulo_pliego.h"

#include "specs/articulo_pliego.h"
#include "specs/clases_pliegos.h"

KALVIO_CLASE(CapituloPliego, Turno);

int CapituloPliego::AnadirArticulo(ArticuloPliego* articulo) {
  return Comprobar(articulos_.Append(articulo));
}

int CapituloPliego::QuitarArticulo(ArticuloPliego* articulo) {
  const int busqueda = articulos_.Find(articulo);
  if (busqueda < 0) return busqueda;
  return Comprobar(articulos_.Delete());
}

CapituloPliego* CapituloPliego::CopiarArbolEnBase(PtBase* destino, bool soloEste) {
  return ArbolCapitulos<CapituloPliego>::CopiarABase<IteradorCapituloPliego, CapituloPliegoAllSet>(
      *this, destino, soloEste);
}

int CapituloPliego::Delete(int depth, int lock, int watch) {
  // The subtree always goes; a chapter's own lists hold no object of its own to delete.
  return ArbolCapitulos<CapituloPliego>::Borrar(*this, depth == 0 ? 1 : depth, lock, watch);
}
