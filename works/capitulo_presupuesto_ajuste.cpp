// CapituloPresupuesto: bringing the chapter's amount to a target by multiplying the prices of the
// elements and units that only its subtree uses.
#include <cmath>

#include "bank/acceso_banco.h"
#include "bank/elemento.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "works/obras.h"
#include "works/recorrido_importes.h"

namespace {

// The element kinds that flags 1 to 5 select.
constexpr int kTiposElemento[5] = {1, 2, 3, 4, 15};

// The multiplier of the selected prices: target / amount, corrected when some category the flags
// leave out has an amount (the adjustment is then mixed).
double Multiplicador(double r, const Dinero& importe, const Dinero categorias[6],
                     const CapituloPresupuesto::MarcasAjuste& marcas) {
  bool mixto = false;
  for (int k = 0; k < 6 && !mixto; ++k) mixto = !marcas[k] && categorias[k].Valor() > 0.0;
  if (!mixto) return r;
  Dinero seleccionadas(0.0, 2);
  for (int k = 0; k < 6; ++k)
    if (marcas[k]) seleccionadas.Sumar(categorias[k]);
  const double s = (seleccionadas.Valor() == 0.0 ? 1.0 : seleccionadas.Valor()) / importe.Valor();
  // The product rounded to 2 decimals.
  return r + Dinero((r - 1.0) * s, 2).Valor();
}

}  // namespace

void CapituloPresupuesto::AjustarImporteUnaVez(Dinero& resultado, const Dinero& objetivo,
                                               const MarcasAjuste& marcas) {
  PtBase* base = GetBase();
  const int columna = ColumnaActualDe(base);
  const int proceso = ProcesoActualDe(base);
  const Dinero importe = CalcularImporte1(columna, proceso, false);
  // An amount of 0 gives no ratio to write prices from: they stay.
  if (importe.Valor() == 0.0) {
    resultado = importe;
    return;
  }
  const double r = objetivo.Valor() / importe.Valor();
  Dinero categorias[6] = {Dinero(0.0, 2), Dinero(0.0, 2), Dinero(0.0, 2),
                          Dinero(0.0, 2), Dinero(0.0, 2), Dinero(0.0, 2)};
  DesglosarImporte(categorias);
  const double m = Multiplicador(r, importe, categorias, marcas);

  bool elementos = false;
  for (int k = 0; k < 5; ++k) elementos = elementos || marcas[k];
  if (elementos) {
    ElementoOnDemandLSet lista(base);
    ReunirElementos(lista);
    for (int i = 0; i < lista.GetNum(); ++i) {
      Retenido<Elemento> elemento(CargarSiExiste<Elemento>(*this, lista, i));
      if (!elemento) continue;
      bool elegido = false;
      for (int k = 0; k < 5; ++k) elegido = elegido || (marcas[k] && elemento->Tipo() == kTiposElemento[k]);
      if (!elegido || !elemento->UsadoSoloEnCapitulo(this)) continue;
      // The price keeps the date it had.
      Precio precio = elemento->ObtenerPrecio(columna);
      precio.Multiplicar(m);
      elemento->AsignarPrecioRecalculando(columna, precio, true, true);
      elemento->Comprobar(elemento->Store(0));
    }
  }
  if (marcas[5]) {
    UnidadDeObraOnDemandLSet unidades(base);
    ReunirUnidadesSinDescomposicion(unidades);
    for (int i = 0; i < unidades.GetNum(); ++i) {
      Retenido<UnidadDeObra> unidad(CargarSiExiste<UnidadDeObra>(*this, unidades, i));
      if (!unidad || !unidad->SoloEnCapitulo(this)) continue;
      Precio precio = unidad->PrecioGuardado(columna);
      precio.Multiplicar(m);
      unidad->AsignarPrecioGuardado(columna, precio);
      unidad->Comprobar(unidad->Store(0));
    }
  }
  resultado = CalcularImporte1(columna, proceso, false);
}

void CapituloPresupuesto::AjustarImporte(const Dinero& objetivo, const MarcasAjuste& marcas, bool unaVez) {
  const int columna = ColumnaActualDe(GetBase());
  const int proceso = ProcesoActualDe(GetBase());
  const Dinero importe = CalcularImporte1(columna, proceso, false);
  const Dinero d0(std::fabs(objetivo.Valor() - importe.Valor()), 2);
  Dinero anterior = d0;
  Dinero mejor = d0;
  Dinero actual(0.0, 2);
  // The stop rules end a difference that shrinks, stalls or repeats; one that grows at every pass
  // ends after the bound.
  for (int pasada = 0; pasada < kPasadasAjuste; ++pasada) {
    if (!(actual.Valor() < anterior.Valor()) && !(actual.Valor() > mejor.Valor())) return;
    Dinero nuevo(0.0, 2);
    AjustarImporteUnaVez(nuevo, objetivo, marcas);
    if (unaVez) return;
    if (actual.Valor() != 0.0) anterior = actual;
    actual = Dinero(std::fabs(objetivo.Valor() - nuevo.Valor()), 2);
    if (actual.Valor() < 1.0) return;
    if (actual.Valor() < mejor.Valor()) {
      mejor = actual;
    } else if (actual.Valor() == mejor.Valor() && actual.Decimales() == mejor.Decimales()) {
      return;
    }
  }
}
