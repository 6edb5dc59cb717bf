// Presupuesto: the adjustment of the budget's amount to a target by scaling the prices of the
// elements of chosen kinds and of the units without decomposition.
#include <cmath>

#include "bank/acceso_banco.h"
#include "bank/elemento.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "works/recorrido_importes.h"

namespace {

// The element kinds flags 0 to 3 select.
constexpr int kTiposElemento[4] = {1, 2, 3, 4};

// |objetivo - importe| with 2 decimals.
Dinero Distancia(const Dinero& objetivo, const Dinero& importe) {
  Dinero d(0.0, 2);
  d.Asignar(objetivo.Diferencia(importe));
  if (d.Valor() < 0) d = d.Opuesto();
  return d;
}

}  // namespace

// The ratio m is the target over the current amount. When every category with an amount is marked,
// the factor is m. When some unmarked category also has an amount, the factor becomes m + (m −
// 1)·a/actual, with that correction rounded to 2 decimals. For example, actual 1000, target 1100
// and marked categories summing a = 500 give m = 1.1 and factor 1.1 + 0.1·0.5 = 1.15.
Dinero Presupuesto::AjustarUnaVez(const Dinero& objetivo, const bool (&marcas)[6]) {
  const Dinero actual = ImporteActual();
  // No ratio to the target exists: no price is written.
  if (actual.Valor() == 0.0) return actual;
  const double m = objetivo.Valor() / actual.Valor();

  Dinero categorias[6];
  DesglosarConceptosAsociados(categorias);
  double factor = m;
  bool mixto = false;
  // The adjustment is mixed when any unmarked category has a positive amount.
  for (int k = 0; k < 6; ++k) mixto = mixto || (!marcas[k] && categorias[k].Valor() > 0.0);
  if (mixto) {
    Dinero a(0.0, 2);
    for (int k = 0; k < 6; ++k)
      if (marcas[k]) a.Sumar(categorias[k]);
    // Marked categories summing to zero make a equal 1.0, so the correction is (m − 1)/actual.
    if (a.Valor() == 0.0) a = Dinero(1.0, 2);
    factor = m + Dinero((m - 1.0) * (a.Valor() / actual.Valor()), 2).Valor();
  }

  const int columna = ColumnaActualDe(GetBase());
  // Flags 0 to 3 pick elements by kind through kTiposElemento, and flag 5 picks units. Each object
  // touched is rewritten in the current price column.
  if (marcas[0] || marcas[1] || marcas[2] || marcas[3]) {
    ElementoOnDemandLSet elementos(GetBase());
    ReunirElementos(elementos);
    for (int i = 0; i < elementos.GetNum(); ++i) {
      // Missing elements come back empty and are skipped.
      Retenido<Elemento> elemento(CargarSiExiste<Elemento>(*this, elementos, i));
      if (!elemento) continue;
      bool elegido = false;
      // An element is chosen when its kind matches the kind of any set flag among 0 to 3.
      for (int k = 0; k < 4; ++k) elegido = elegido || (marcas[k] && elemento->Tipo() == kTiposElemento[k]);
      if (!elegido) continue;
      // Each price keeps its own date.
      Precio precio = elemento->ObtenerPrecio(columna);
      precio.Multiplicar(factor);
      elemento->AsignarPrecioRecalculando(columna, precio, true, true);
      elemento->Comprobar(elemento->Store(0));
    }
  }
  if (marcas[5]) {
    UnidadDeObraOnDemandLSet unidades(GetBase());
    ReunirDePartidas(unidades);
    for (int i = 0; i < unidades.GetNum(); ++i) {
      Retenido<UnidadDeObra> unidad(CargarSiExiste<UnidadDeObra>(*this, unidades, i));
      // Only units without decomposition have their stored price scaled.
      if (!unidad || !unidad->SinDescomposicion()) continue;
      Precio precio = unidad->PrecioGuardado(columna);
      precio.Multiplicar(factor);
      unidad->AsignarPrecioGuardado(columna, precio);
      unidad->Comprobar(unidad->Store(0));
    }
  }
  // The amount is recomputed from the new prices, and ImporteActual stores it.
  return ImporteActual();
}

Dinero Presupuesto::AjustarAImporte(const Dinero& objetivo, const bool (&marcas)[6], bool unaVez) {
  Dinero importe = ImporteActual();
  Dinero anterior = Distancia(objetivo, importe);
  Dinero d(0.0, 2);
  Dinero mejor = anterior;
  for (int pasada = 0; pasada < kPasadasAjuste; ++pasada) {
    // The loop stops when the last distance is no smaller than the one before and no larger than
    // the best. On the first pass d is 0, so it stops only if the budget already equals the
    // target.
    if (!(d.Valor() < anterior.Valor()) && !(d.Valor() > mejor.Valor())) break;
    importe = AjustarUnaVez(objetivo, marcas);
    if (unaVez) break;
    // On the first pass d is still 0, so anterior keeps the starting distance.
    if (d.Valor() != 0.0) anterior = d;
    d = Distancia(objetivo, importe);
    if (d.Valor() < mejor.Valor()) {
      mejor = d;
      continue;
    }
    // A distance equal to the best gains nothing, so the passes end.
    if (d.Igual(mejor)) break;
  }
  // The amount returned is the one left by the last pass.
  return importe;
}
