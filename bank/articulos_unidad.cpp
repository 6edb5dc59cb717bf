// UnidadDeObra: the articles of the bank's specification document that list the unit or apply to
// it.
#include <string>

#include "bank/unidad_de_obra.h"
#include "persistence/conversiones_ptstring.h"
#include "specs/articulos_aplicables.h"
#include "specs/articulos_banco.h"

void UnidadDeObra::QuitarDeArticulosPliego() { QuitarDeArticulosBanco(*this); }

// Joins the titles of the articles that ConArticulosAplicables hands over for this unit, with '|'
// between them. For example, titles "A" and "B" give "A|B", and no articles give an empty text.
PtString UnidadDeObra::TitulosArticulosPliego() {
  std::string titulos;
  bool primero = true;
  ConArticulosAplicables(
      GetBase(),
      [this](Pliego& documento, Pliego& temporal) { documento.ReunirArticulosUnidad(this, temporal); },
      [&](ArticuloPliego& articulo) {
        // The flag keeps the separator out before the first title, so the result never starts or
        // ends with '|'.
        if (!primero) titulos += '|';
        primero = false;
        titulos += PtStringATexto(articulo.ObtenerTitulo());
      });
  return PtString(titulos);
}

void UnidadDeObra::CopiarArticulosPliegoABase(PtBase* destino) {
  // A null destination copies nothing. Unlike the titles above, the gathering here uses
  // ReunirArticulosUnidadConPresupuesto.
  if (!destino) return;
  ConArticulosAplicables(
      GetBase(),
      [this](Pliego& documento, Pliego& temporal) {
        documento.ReunirArticulosUnidadConPresupuesto(this, temporal);
      },
      [destino](ArticuloPliego& articulo) { articulo.CopiarABase(destino); });
}
