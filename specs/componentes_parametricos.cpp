// The component look-ups of the parametric builders.
#include "specs/componentes_parametricos.h"

#include <cmath>
#include <string>

#include "bank/companeros_banco.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/nuevo_en_base.h"
#include "specs/sesion_parametrica.h"

namespace {

// Two values agree to two decimals.
bool Iguales(double a, double b) { return std::llround(a * 100.0) == std::llround(b * 100.0); }

}  // namespace

// The target's three lookups come first and are each held in h, which counts as found when any one
// of them is set. The source is searched only when the target has none of them and there are two
// databases.
ComponentesParametricos::Hallados ComponentesParametricos::BuscarCopiando(const PtString& codigo,
                                                                          bool conArticulos) {
  Hallados h;
  h.elemento = Retenido<Elemento>(ElementoDestino(codigo));
  h.unidad = Retenido<UnidadDeObra>(UnidadDestino(codigo));
  h.porcentaje = Retenido<Porcentaje>(PorcentajeDestino(codigo));
  if (h || !DosBases()) return h;
  if (Retenido<Elemento> e(Buscar<Elemento, IteradorElemento>(origen_, codigo)); e) {
    // The copy's handle is held only so that it is released at the end of this branch. The answer
    // comes from searching the target again below, so only the first kind found in the source
    // (element, then unit, then percentage) is copied.
    Retenido<Elemento> copia(e->CopiarABase(destino_, true));
  } else if (Retenido<UnidadDeObra> u(Buscar<UnidadDeObra, IteradorUnidadDeObra>(origen_, codigo)); u) {
    Retenido<UnidadDeObra> copia(u->CopiarABase(destino_, true));
    // The articles are copied from the source unit after the unit itself is copied.
    if (conArticulos) u->CopiarArticulosPliegoABase(destino_);
  } else if (Retenido<Porcentaje> p(Buscar<Porcentaje, IteradorPorcentaje>(origen_, codigo)); p) {
    Retenido<Porcentaje> copia(p->CopiarABase(destino_));
  } else {
    // When the source has none of the three kinds either, h is answered with all three empty.
    return h;
  }
  // This looks in the target again for all three kinds. The caller then holds what the target now
  // contains, including any object the copy brought in with the same code.
  Hallados otra;
  otra.elemento = Retenido<Elemento>(ElementoDestino(codigo));
  otra.unidad = Retenido<UnidadDeObra>(UnidadDestino(codigo));
  otra.porcentaje = Retenido<Porcentaje>(PorcentajeDestino(codigo));
  return otra;
}

Retenido<Porcentaje> ComponentesParametricos::PorcentajeCopiando(const PtString& codigo) {
  Retenido<Porcentaje> p(PorcentajeDestino(codigo));
  if (p || !DosBases()) return p;
  Retenido<Porcentaje> fuente(Buscar<Porcentaje, IteradorPorcentaje>(origen_, codigo));
  // When the source lacks the percentage too, the empty p is answered. Otherwise the object that
  // CopiarABase answers is wrapped, so the caller holds it.
  if (!fuente) return p;
  return Retenido<Porcentaje>(fuente->CopiarABase(destino_));
}

Porcentaje* ComponentesParametricos::NuevoPorcentaje(const PtString& codigo, const PtString& texto,
                                                     const PtString& resumen, double p) {
  auto* nuevo = NuevoEnBaseComprobado<Porcentaje>(ComprobarEstadoBase, destino_);
  // The new object is held while it is filled, so a throw from the checked store releases it.
  // Liberar then hands that hold to the caller.
  Retenido<Porcentaje> retenido(nuevo);
  nuevo->AsignarCodigo(codigo);
  if (!texto.IsEmpty()) nuevo->AsignarTexto(texto);
  nuevo->AsignarResumen(resumen);
  // Value 0 is p and is followed by two zeros. Value 0 is what CasarPorcentaje and
  // MediosAuxiliares compare against.
  nuevo->AnadirValor(p);
  nuevo->AnadirValor(0.0);
  nuevo->AnadirValor(0.0);
  ComprobarEstadoBase(nuevo->Store(3));
  return retenido.Liberar();
}

Retenido<Porcentaje> ComponentesParametricos::CasarPorcentaje(Retenido<Porcentaje> nombrado,
                                                              const PtString& codigo, double p,
                                                              bool desdeElMismo) {
  // Iguales rounds both values to hundredths. For example, 12.004 and 12.0 both give 1200 and
  // match, while 12.006 gives 1201 and does not.
  if (Iguales(nombrado->Valor(0), p)) return nombrado;
  const PtString resumen = nombrado->ObtenerResumen();
  nombrado.Soltar();
  PtString c = desdeElMismo ? codigo : SesionParametrica::SiguienteCodigo(codigo);
  // Every variant is tried at most once: the odometer grows the code when it rolls over.
  for (;;) {
    // The loop stops at the first free code, where a new percentage is created with the summary
    // read above, or at the first code whose value matches. A code that holds another value is
    // passed over.
    Retenido<Porcentaje> existente(PorcentajeDestino(c));
    if (!existente) return Retenido<Porcentaje>(NuevoPorcentaje(c, PtString(), resumen, p));
    if (Iguales(existente->Valor(0), p)) return existente;
    c = SesionParametrica::SiguienteCodigo(c);
  }
}

Retenido<Porcentaje> ComponentesParametricos::MediosAuxiliares(double m) {
  PtString libre("MEDAUX00");
  {
    PorcentajeAllSet todos(destino_);
    // Every percentage of the target is scanned in the set's order. A non-percentage or a code
    // without the MEDAUX prefix is skipped, and the value must equal m exactly, with no rounding.
    for (int k = 0; k < todos.GetNum(); ++k) {
      PtObject* objeto = nullptr;
      if (todos.Get(objeto, k) < 0 || !objeto) continue;
      Retenido<PtObject> retenido(objeto);
      auto* p = dynamic_cast<Porcentaje*>(objeto);
      if (!p || p->ObtenerCodigo().Narrow().rfind("MEDAUX", 0) != 0) continue;
      if (p->Valor(0) == m) {
        // This adds a hold for the returned Retenido, because the loop's own Retenido releases its
        // hold when the function leaves.
        p->Remember();
        return Retenido<Porcentaje>(p);
      }
    }
  }
  // MEDAUX00 is used when it is free. Otherwise the numbers are tried from 101 upwards; for
  // example, with MEDAUX00 and MEDAUX101 both taken, the new code is MEDAUX102.
  if (Retenido<Porcentaje> ocupado(PorcentajeDestino(libre)); ocupado) {
    for (int n = 101;; ++n) {
      libre = PtString(("MEDAUX" + std::to_string(n)).c_str());
      Retenido<Porcentaje> otro(PorcentajeDestino(libre));
      if (!otro) break;
    }
  }
  // This text names m as PtString writes it and serves as both the text and the summary.
  const PtString texto(("Medios auxiliares " + PtString(m).Narrow()).c_str());
  return Retenido<Porcentaje>(NuevoPorcentaje(libre, texto, texto, m));
}
