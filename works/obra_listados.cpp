// Obra: the summary total of the listing for a trial amount of PREEJEMAT, and the walk over the
// units and budgets a listing to a named file makes.
#include <cstdio>
#include <memory>

#include "bank/unidad_de_obra.h"
#include "core/excepciones.h"
#include "persistence/retenido.h"
#include "platform/os/files.h"
#include "works/camino_copias.h"
#include "works/datos_listado.h"
#include "works/obra.h"
#include "works/obras.h"

Dinero Obra::CalcularLineaResumen(const Dinero& prueba) {
  // The trial runs in a transaction of its own, nested in the caller's when one is open, and
  // aborted: nothing it stores stays. The budget is never stored, so its amount in memory - where
  // whoever holds the budget reads it - is put back by hand.
  PtTransaction ensayo(GetBase());
  Retenido<Presupuesto> material(PresupuestoEjecucionMaterial());
  if (!material) return DatosListado(this, 1).Total();
  const Dinero guardado = material->Importe();
  material->PonerImporte(prueba);
  const Dinero total = [&] {
    try {
      return DatosListado(this, 1).Total();
    } catch (...) {
      material->PonerImporte(guardado);
      throw;
    }
  }();
  material->PonerImporte(guardado);
  return total;
}

namespace {

struct CerrarFichero {
  void operator()(std::FILE* fichero) const { std::fclose(fichero); }
};

// Loads and gives up every budget of the list.
void Recorrer(Obra& obra, PtOnDemandSetOf<Presupuesto>& lista) {
  ParaCadaDe<Presupuesto>(obra, lista, false, [](Presupuesto&) {});
}

void RecorrerUnidades(Obra& obra) {
  if (PtAllSetOf<UnidadDeObra>* unidades = obra.UnidadesDeObra())
    ParaCadaDe<UnidadDeObra>(obra, *unidades, true, [](UnidadDeObra&) {});
}

}  // namespace

void Obra::ListarEnFichero(const PtString& nombre) {
  // Appending creates an absent file and never empties an existing one.
  const std::unique_ptr<std::FILE, CerrarFichero> fichero(os::OpenFile(nombre.Narrow(), "ab"));
  if (!fichero) throw error_fichero_apertura(nombre.Narrow());
  RecorrerUnidades(*this);
  Recorrer(*this, PresupuestosLista1Ordenados());
  Recorrer(*this, PresupuestosLista2Ordenados());
  Retenido<Presupuesto> material(PresupuestoEjecucionMaterial());
  if (material && UnidadesDeObra() && UnidadesDeObra()->GetNum() > 0) RecorrerUnidades(*this);
  Recorrer(*this, PresupuestosLista1Ordenados());
  Recorrer(*this, PresupuestosLista2Ordenados());
}
