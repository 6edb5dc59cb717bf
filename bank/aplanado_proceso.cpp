// Proceso: the flattening of a decomposition into a transient set of lines, one per component,
// auxiliary units replaced by their own lines scaled (or kept as lines), percentages merged by
// amount.
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/camino_unidades.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"

namespace {

// The units on the path of the flattening under way, outermost first.
CaminoUnidades& CaminoAplanado() {
  // Being a function-local static, the path is shared by every flattening in the program;
  // AnadirConsumoProceso builds a CaminoUnidades::Paso over it for each unit it flattens.
  static CaminoUnidades camino;
  return camino;
}

// The first line of the set whose component is the object, held by the caller; null when none.
Consumo* LineaCon(PtObjectSet& conjunto, const PtObject* componente) {
  // A line matches through its element, unit or percentage reference; each non-matching object is
  // released, and only the match is returned held.
  for (int k = 0; k < conjunto.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k) < 0 || !objeto) continue;
    auto* linea = dynamic_cast<Consumo*>(objeto);
    if (linea &&
        (linea->ReferenciaElemento().Refers(componente) || linea->ReferenciaUnidad().Refers(componente) ||
         linea->ReferenciaPorcentaje().Refers(componente)))
      return linea;
    objeto->Forget();
  }
  return nullptr;
}

// Divided by the quantity, unless it is 0: then the value stays undivided.
double PorCantidad(double valor, double cantidad) { return cantidad != 0.0 ? valor / cantidad : valor; }

// The bank's price column is 1-based, the column index 0-based: column 1 becomes index 0.
int ColumnaActual(PtBase* base) { return ObtenerPrecioActual(base) - 1; }

}  // namespace

// n is a 1-based process position. When it is out of range or its process does not load, the
// current process is used instead, and with neither nothing is added.
void UnidadDeObra::AnadirConsumoProceso(int n, PtObjectSet& conjunto, double factor,
                                        ConceptoAsociado* concepto) {
  const CaminoUnidades::Paso camino(CaminoAplanado(), *this);
  Proceso* proceso = nullptr;
  if (n >= 1 && n <= procesos_.GetNum() && procesos_.Get(proceso, n - 1) < 0) proceso = nullptr;
  if (!proceso) proceso = ProcesoActual();
  if (!proceso) return;
  Retenido<Proceso> soltar(proceso);
  proceso->AnadirConsumos(n, conjunto, factor, concepto);
}

void UnidadDeObra::ExtraerConsumosProceso(int n, PtObjectSet& conjunto, double factor,
                                          ConceptoAsociado* concepto) {
  Proceso* proceso = nullptr;
  if (n >= 1 && n <= procesos_.GetNum() && procesos_.Get(proceso, n - 1) < 0) proceso = nullptr;
  if (!proceso) proceso = ProcesoActual();
  if (!proceso) return;
  Retenido<Proceso> soltar(proceso);
  proceso->CopiarConsumosEn(conjunto, factor, concepto);
}

double Proceso::RendimientoEscalado(Consumo& fuente) {
  double y = fuente.Rendimiento();
  // The factor applies only when the bank flags its decimals as modified. For example, yield 3,
  // factor 2, quantity 4 gives 1.5 with the flag and 0.75 without it.
  if (DecimalesBancoModificados(GetBase()) != 0) y *= fuente.Factor();
  return PorCantidad(y, cantidad_);
}

Consumo* Proceso::NuevaLineaAplanada(Turno* componente, Consumo& fuente, PtObjectSet& conjunto,
                                     ::ConceptoAsociado* concepto) {
  // Its owner is a process that is never stored; the line holds it until it goes.
  auto* propietario = new Proceso();
  Consumo* linea = nullptr;
  if (auto* e = dynamic_cast<Elemento*>(componente)) {
    linea = new Consumo(propietario, e);
  } else if (auto* u = dynamic_cast<::UnidadDeObra*>(componente)) {
    linea = new Consumo(propietario, u);
  } else {
    linea = new Consumo(propietario, dynamic_cast<Porcentaje*>(componente));
  }
  propietario->Forget();
  Comprobar(linea->Assign(GetBase()));
  ::ConceptoAsociado* asociado = concepto;
  // The concept passed in wins; otherwise the source's own is used, and the hold its getter took
  // is released once it has been assigned.
  if (!asociado) asociado = fuente.ConceptoAsociado();
  linea->AsignarConceptoAsociado(asociado);
  if (asociado && asociado != concepto) asociado->Forget();
  // The line enters the set and is returned held; the callers release it after setting its yield
  // and amount.
  Comprobar(conjunto.Append(linea));
  return linea;
}

void Proceso::AnadirConsumoElemento(Elemento* elemento, Consumo* fuente, PtObjectSet& conjunto, double factor,
                                    ::ConceptoAsociado* concepto) {
  // An element already in the set is merged into its line rather than added twice.
  if (Consumo* encontrada = LineaCon(conjunto, elemento)) {
    AcumularConsumo(fuente, encontrada, factor);
    encontrada->Forget();
    return;
  }
  Consumo* linea = NuevaLineaAplanada(elemento, *fuente, conjunto, concepto);
  linea->AsignarRendimiento(RendimientoEscalado(*fuente) * factor);
  // A coefficient is carried only when the source has one, scaled like the yield.
  if (fuente->Coeficiente() != 0.0)
    linea->AsignarCoeficiente(PorCantidad(fuente->Coeficiente(), cantidad_) * factor);
  // The amount is taken in the current price column for quantity 1, after yield and coefficient
  // are set.
  linea->AsignarImporte(linea->ImporteLinea(ColumnaActual(GetBase()), 1.0));
  linea->Forget();
}

void Proceso::AnadirConsumoUnidad(::UnidadDeObra* unidad, Consumo* fuente, PtObjectSet& conjunto,
                                  double factor, ::ConceptoAsociado* concepto) {
  // Here the auxiliary unit stays a single line; unlike an element, it carries no coefficient.
  if (Consumo* encontrada = LineaCon(conjunto, unidad)) {
    AcumularConsumo(fuente, encontrada, factor);
    encontrada->Forget();
    return;
  }
  Consumo* linea = NuevaLineaAplanada(unidad, *fuente, conjunto, concepto);
  linea->AsignarRendimiento(RendimientoEscalado(*fuente) * factor);
  linea->AsignarImporte(linea->ImporteLinea(ColumnaActual(GetBase()), 1.0));
  linea->Forget();
}

void Proceso::AcumularConsumo(Consumo* fuente, Consumo* encontrado, double factor) {
  encontrado->AsignarRendimiento(encontrado->Rendimiento() + RendimientoEscalado(*fuente) * factor);
  if (fuente->Coeficiente() != 0.0)
    encontrado->AsignarCoeficiente(encontrado->Coeficiente() +
                                   PorCantidad(fuente->Coeficiente(), cantidad_) * factor);
  // The amount is recomputed from the summed yield.
  encontrado->AsignarImporte(encontrado->ImporteLinea(ColumnaActual(GetBase()), 1.0));
}

void Proceso::AnadirConsumoPorcentaje(Porcentaje* porcentaje, Consumo* fuente, PtObjectSet& conjunto,
                                      double factor, ::ConceptoAsociado* concepto) {
  const uint8_t decimales = fuente->DecimalesImporte();
  Dinero importe(0.0, decimales);
  // Percentages merge by amount, not by yield. For example, a source amount of 12.00 with quantity
  // 3 and factor 2 gives 8.00, and an existing line holding 5.00 becomes 13.00.
  importe.Asignar(fuente->ImporteLinea(ColumnaActual(GetBase()), 1.0));
  // Divided by the quantity unless it is 0, as every other branch does.
  Dinero parte(PorCantidad(importe.Valor(), cantidad_) * factor, decimales);
  if (Consumo* encontrada = LineaCon(conjunto, porcentaje)) {
    encontrada->AsignarImporte(Dinero(parte.Valor() + encontrada->ImporteAcumulado().Valor(), decimales));
    encontrada->Forget();
    return;
  }
  Consumo* linea = NuevaLineaAplanada(porcentaje, *fuente, conjunto, concepto);
  linea->AsignarImporte(parte);
  linea->Forget();
}

void Proceso::AnadirConsumosAuxiliar(::UnidadDeObra* unidad, Consumo* linea, PtObjectSet& conjunto,
                                     double factor, ::ConceptoAsociado* concepto, int n) {
  // The unit's own lines are scaled by this line's share of the quantity. For example, yield 2,
  // quantity 4 and factor 1 give 0.5.
  const double f = PorCantidad(linea->Rendimiento(), cantidad_) * factor;
  ::ConceptoAsociado* propio = concepto ? nullptr : linea->ConceptoAsociado();
  struct Soltar {
    ::ConceptoAsociado* c;
    ~Soltar() {
      if (c) c->Forget();
    }
  } soltar{propio};
  unidad->AnadirConsumoProceso(n, conjunto, f, concepto ? concepto : propio);
}

void Proceso::Aplanar(int n, PtObjectSet& conjunto, double factor, ::ConceptoAsociado* concepto,
                      bool expandir) {
  // Each line is dispatched by its kind, checked in the order element, percentage, unit; a line of
  // none of these kinds adds nothing, and the guard returns every line to the list on any way out.
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Consumo* linea = nullptr;
    const int estado = consumos_.Get(linea, k);
    if (estado == pt::kNoSuchObject || !linea) continue;
    Comprobar(estado);
    struct Soltar {
      ConsumoOnDemandLSet& lista;
      Consumo* l;
      ~Soltar() { lista.Unget(l); }
    } soltar{consumos_, linea};
    if (::Elemento* e = linea->TieneElemento() ? linea->Elemento() : nullptr) {
      AnadirConsumoElemento(e, linea, conjunto, factor, concepto);
      e->Forget();
    } else if (::Porcentaje* p = linea->TienePorcentaje() ? linea->Porcentaje() : nullptr) {
      AnadirConsumoPorcentaje(p, linea, conjunto, factor, concepto);
      p->Forget();
    } else if (::UnidadDeObra* u = linea->TieneUnidadDeObra() ? linea->UnidadDeObra() : nullptr) {
      Retenido<::UnidadDeObra> soltarUnidad(u);
      // Expanding goes down into the unit's process n, so nested units use the same alternative
      // number; otherwise the unit is kept as one merged line.
      if (expandir) {
        AnadirConsumosAuxiliar(u, linea, conjunto, factor, concepto, n);
      } else {
        AnadirConsumoUnidad(u, linea, conjunto, factor, concepto);
      }
    }
  }
}

void Proceso::AnadirConsumos(int n, PtObjectSet& conjunto, double factor, ::ConceptoAsociado* concepto) {
  Aplanar(n, conjunto, factor, concepto, true);
}

void Proceso::CopiarConsumosEn(PtObjectSet& conjunto, double factor, ::ConceptoAsociado* concepto) {
  // Position 0 is never used, because this path does not expand auxiliary units.
  Aplanar(0, conjunto, factor, concepto, false);
}

void Proceso::LiberarConsumos(PtObjectSet& conjunto) {
  while (conjunto.GetNum() > 0) {
    PtObject* linea = nullptr;
    const int estado = conjunto.Get(linea, 0);
    // The entry is removed even when it does not load, so the loop always ends; a line that did
    // load is then released.
    conjunto.Delete();
    if (estado >= 0 && linea) linea->Forget();
  }
}
