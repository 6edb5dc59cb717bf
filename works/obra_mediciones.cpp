// Obra: the measurement passes of the PREEJEMAT budget - the measurements of every item deleted,
// the first certified measurements deleted, the measurements copied into the first certified
// ones - each chapter of the budget in turn under a progress window that cannot be cancelled.
#include <string>

#include "core/ventana_progreso.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/obras.h"
#include "works/recorrido_importes.h"

namespace {

// The pass over each first-level chapter of the budget, in order; each step shows the chapter's
// code. The chapters store the amount of the column the pass changed.
template <class Pasada>
void RecorrerCapitulos(Presupuesto& presupuesto, const std::string& titulo, const std::string& paso,
                       Pasada pasada) {
  CapituloPresupuestoOnDemandLSet& capitulos = presupuesto.Capitulos();
  const int total = capitulos.GetNum();
  VentanaProgreso ventana(titulo, total, false);
  for (int i = 0; i < total; ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarSiExiste<CapituloPresupuesto>(presupuesto, capitulos, i));
    if (!capitulo) continue;
    pasada(*capitulo);
    ventana.Avanzar(paso, PtStringATexto(capitulo->ObtenerCodigo()), i);
  }
}

constexpr const char* kBorrando = "Borrando mediciones...";
constexpr const char* kPasoBorrando = "Borrando mediciones: ";

}  // namespace

void Obra::BorrarMediciones(int conservar) {
  Retenido<Presupuesto> presupuesto(PresupuestoEjecucionMaterial());
  if (!presupuesto) return;
  RecorrerCapitulos(*presupuesto, kBorrando, kPasoBorrando, [&](CapituloPresupuesto& capitulo) {
    capitulo.BorrarMediciones(conservar != 0);
    capitulo.Importe();
  });
}

void Obra::BorrarMedicionesCertificacion(int conservar) {
  Retenido<Presupuesto> presupuesto(PresupuestoEjecucionMaterial());
  if (!presupuesto) return;
  RecorrerCapitulos(*presupuesto, kBorrando, kPasoBorrando, [&](CapituloPresupuesto& capitulo) {
    capitulo.BorrarMediciones2(conservar != 0);
    capitulo.Importe2();
  });
}

void Obra::CopiarMedicionesACertificacion() {
  Retenido<Presupuesto> presupuesto(PresupuestoEjecucionMaterial());
  if (!presupuesto) return;
  RecorrerCapitulos(*presupuesto, "Copiando mediciones...",
                    "Copiando mediciones: ", [](CapituloPresupuesto& capitulo) {
                      capitulo.CopiarMediciones1a2();
                      capitulo.Importe2();
                    });
}
