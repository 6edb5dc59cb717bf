// The articles of the bank's document that apply to an object, gathered by one of the document's
// collectors into a transient document that is never assigned to a database.
#pragma once

#include "bank/acceso_banco.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "specs/pliego.h"

// Runs `reunir(documento, temporal)` with the bank's document of the database and a transient
// document, then `accion(articulo)` on each article gathered, in order. Nothing without a document.
template <class Reunir, class Accion>
void ConArticulosAplicables(PtBase* base, Reunir reunir, Accion accion) {
  Retenido<Pliego> documento(ObtenerPliegoBanco(base));
  if (!documento) return;
  Retenido<Pliego> temporal(new Pliego());
  reunir(*documento, *temporal);
  auto& articulos = temporal->Articulos();
  for (int k = 0; k < articulos.GetNum(); ++k) {
    Retenido<ArticuloPliego> articulo;
    if (articulos.Get(articulo.Recibir(), k, 0) < 0 || !articulo) continue;
    accion(*articulo);
  }
}
