// The category lists of a price breakdown.
#include "bank/categorias_desglose.h"

#include <vector>

#include "persistence/excepciones_persistencia.h"

ConceptoAsociado* CategoriaEn(ConceptoAsociadoIndirectLSet& categorias, int posicion) {
  // Positions are bounded before Get, so a negative or past-the-end position gives null without a
  // read.
  if (posicion < 0 || posicion >= categorias.GetNum()) return nullptr;
  ConceptoAsociado* categoria = nullptr;
  const int estado = categorias.Get(categoria, posicion);
  if (estado == pt::kNoSuchObject) return nullptr;
  ComprobarEstadoBase(estado);
  return categoria;
}

Dinero ImporteCategoria(ConceptoAsociadoIndirectLSet& categorias, int posicion) {
  ConceptoAsociado* categoria = CategoriaEn(categorias, posicion);
  if (!categoria) return Dinero();
  const Dinero importe = categoria->Importe();
  // The amount is copied before the hold taken by CategoriaEn is released.
  categoria->Forget();
  return importe;
}

void SumarACategoria(ConceptoAsociadoIndirectLSet& categorias, int posicion, const Dinero& importe,
                     Proceso* proceso) {
  ConceptoAsociado* categoria = CategoriaEn(categorias, posicion);
  if (!categoria) return;
  Dinero suma = importe;
  suma.Sumar(categoria->Importe());
  // AsignarImporte rounds the sum to the category's DI decimals: 10.00 fed into 2.50 leaves 12.50.
  categoria->AsignarImporte(suma);
  if (proceso) categoria->AsignarProceso(proceso);
  categoria->Forget();
}

void DestruirCategorias(ConceptoAsociadoIndirectLSet& categorias) {
  std::vector<ConceptoAsociado*> retenidas;
  // Held pointers are gathered first, so the list can be cleared before any concept is deleted.
  // Failed reads are skipped because nothing may be raised here.
  for (int k = 0; k < categorias.GetNum(); ++k) {
    ConceptoAsociado* categoria = nullptr;
    if (categorias.Get(categoria, k) >= 0 && categoria) retenidas.push_back(categoria);
  }
  categorias.Clear();
  for (ConceptoAsociado* categoria : retenidas) {
    // Also on an error's way out: a failed delete is not raised.
    if (categoria->IsStored()) categoria->PtObject::Delete(0);
    categoria->Forget();
  }
}
