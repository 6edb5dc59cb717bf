// Presupuesto: the measurements of one quantity column removed, or copied into another column,
// over its chapters, each walk followed by the recalculation of the column it changed: every
// amount of that column afresh, percentage items on bases summed again from the new quantities.
#include <string>

#include "core/literales.h"
#include "core/ventana_progreso.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "works/puntero_ocupado.h"
#include "works/recorrido_importes.h"

// This walks the chapters of the working range and applies one measurement operation to each. Then
// it recalculates the column that the operation changed.
void Presupuesto::RecorrerMediciones(const char* titulo, const char* paso,
                                     const std::function<void(CapituloPresupuesto&)>& operacion,
                                     Dinero (Presupuesto::*recalcular)()) {
  {
    // The braces end the busy pointer and the progress window before the recalculation starts. The
    // recalculation runs after both are gone.
    PunteroOcupado ocupado;
    // When a range is set, only the chapters between its ends are changed. The recalculation
    // afterwards still runs for the whole budget.
    CapituloPresupuestoOnDemandLSet& capitulos = Capitulos();
    VentanaProgreso ventana(BuscarLiteral(titulo), capitulos.GetNum(), false);
    for (int i = 0; i < capitulos.GetNum(); ++i) {
      // Entries whose chapter cannot be loaded are skipped. The progress window then does not
      // advance for them.
      Retenido<CapituloPresupuesto> capitulo(CargarSiExiste<CapituloPresupuesto>(*this, capitulos, i));
      if (!capitulo) continue;
      operacion(*capitulo);
      // Each step's text is the step literal followed by the chapter's code. The index counts the
      // chapters done.
      ventana.Avanzar(BuscarLiteral(paso) + PtStringATexto(capitulo->ObtenerCodigo()), std::string(), i);
    }
  }
  (this->*recalcular)();
}

namespace {

// These are literal keys. BuscarLiteral turns each into its text for the title and the steps.
constexpr const char* kBorrando = "M_PRESUP_4";
constexpr const char* kPasoBorrando = "M_PRESUP_5";
constexpr const char* kCopiando = "M_PRESUP_6";
constexpr const char* kPasoCopiando = "M_PRESUP_7";

}  // namespace

// `conservar` is captured by reference. That is sound here because the lambda runs only inside
// RecorrerMediciones.
void Presupuesto::BorrarMediciones1(bool conservar) {
  RecorrerMediciones(
      kBorrando, kPasoBorrando, [&](CapituloPresupuesto& c) { c.BorrarMediciones(conservar); },
      &Presupuesto::RecalcularImporte);
}

void Presupuesto::BorrarMediciones2(bool conservar) {
  RecorrerMediciones(
      kBorrando, kPasoBorrando, [&](CapituloPresupuesto& c) { c.BorrarMediciones2(conservar); },
      &Presupuesto::CalcularSegundoImporte);
}

void Presupuesto::BorrarMediciones3(bool conservar) {
  RecorrerMediciones(
      kBorrando, kPasoBorrando, [&](CapituloPresupuesto& c) { c.BorrarMediciones3(conservar); },
      &Presupuesto::CalcularTercerImporte);
}

// Each copy recalculates its destination column. Copying 2 into 1 recalculates the first amount,
// and 1 into 3 recalculates the third.
void Presupuesto::CopiarMediciones2a1() {
  RecorrerMediciones(
      kCopiando, kPasoCopiando, [](CapituloPresupuesto& c) { c.CopiarMediciones2a1(); },
      &Presupuesto::RecalcularImporte);
}

void Presupuesto::CopiarMediciones2a3() {
  RecorrerMediciones(
      kCopiando, kPasoCopiando, [](CapituloPresupuesto& c) { c.CopiarMediciones2a3(); },
      &Presupuesto::CalcularTercerImporte);
}

void Presupuesto::CopiarMediciones1a2() {
  RecorrerMediciones(
      kCopiando, kPasoCopiando, [](CapituloPresupuesto& c) { c.CopiarMediciones1a2(); },
      &Presupuesto::CalcularSegundoImporte);
}

void Presupuesto::CopiarMediciones1a3() {
  RecorrerMediciones(
      kCopiando, kPasoCopiando, [](CapituloPresupuesto& c) { c.CopiarMediciones1a3(); },
      &Presupuesto::CalcularTercerImporte);
}

void Presupuesto::CopiarMediciones3a2() {
  RecorrerMediciones(
      kCopiando, kPasoCopiando, [](CapituloPresupuesto& c) { c.CopiarMediciones3a2(); },
      &Presupuesto::CalcularSegundoImporte);
}
