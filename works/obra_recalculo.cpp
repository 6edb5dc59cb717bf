// Obra: the full recalculation of the work under its two progress windows, the recalculation of
// every measurement, the chapter-factor resets, the text-case passes, the copy of relations and the
// price synchronisations towards another database.
#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/companeros_banco.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/excepciones.h"
#include "core/literales.h"
#include "core/ventana_progreso.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "works/camino_copias.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// The keys of the two windows' titles and step labels.
constexpr const char* kTituloUnidades = "M_OBRA_1";
constexpr const char* kPasoUnidad = "M_OBRA_2";
constexpr const char* kTituloPartidas = "M_OBRA_3";
constexpr const char* kPasoPartida = "M_OBRA_4";

// Calls `paso` with every object of the extent of T of the base, loaded and held for the call, in
// extent order; entries whose object is gone are passed over.
template <class T, class Paso>
void ParaCadaObjeto(Turno& duenno, PtBase* base, Paso paso) {
  PtAllSetOf<T> extension(base);
  ParaCadaDe<T>(duenno, extension, true, paso);
}

// The step text of an item: its parent chapter's code and a blank when it hangs from a chapter,
// then its own code.
std::string TextoPartida(Partida& partida) {
  std::string texto;
  if (!partida.CapituloPadre().IsInvalid()) texto = PtStringATexto(partida.CodigoCapituloPadre()) + " ";
  return texto + PtStringATexto(partida.ObtenerCodigo());
}

// Runs `pasos` inside the window; a cancel ends the phase and nothing else. The processes a unit
// phase has not reached keep their mark, so their units are priced again when next read.
template <class Pasos>
void FaseCancelable(const char* titulo, int total, Pasos pasos) {
  try {
    VentanaProgreso ventana(BuscarLiteral(titulo), total, true);
    pasos(ventana);
  } catch (const interrupcion_proceso&) {
  }
}

}  // namespace

void Obra::Recalcular() {
  PtBase* base = GetBase();
  if (!base) return;
  ProcesoAllSet procesos(base);
  const int n = procesos.GetNum();
  // Every process is marked before any unit is priced, so that a unit priced early cannot keep a
  // price built on a component's stale one; with all of them marked, marking the users of each
  // again would add nothing.
  ParaCadaDe<Proceso>(*this, procesos, true, [&](Proceso& proceso) {
    proceso.MarcarSinPropagar();
    proceso.Comprobar(proceso.Store(0));
  });
  FaseCancelable(kTituloUnidades, n, [&](VentanaProgreso& ventana) {
    for (int i = 0; i < n; ++i) {
      Retenido<Proceso> proceso;
      const int estado = procesos.Get(proceso.Recibir(), i, 0);
      if (estado == pt::kNoSuchObject) continue;
      Comprobar(estado);
      if (!proceso) continue;
      Retenido<UnidadDeObra> unidad(proceso->UnidadDeObra());
      if (!unidad) continue;
      ventana.Avanzar(BuscarLiteral(kPasoUnidad), PtStringATexto(unidad->ObtenerCodigo()), i);
      Dinero precio;
      unidad->ObtenerPrecio(precio, 1);
    }
  });

  Retenido<Presupuesto> material(PresupuestoEjecucionMaterial());
  PartidaPrecioOnDemandLSet partidas(base);
  if (material) material->ReunirPartidas(partidas);
  const int m = partidas.GetNum();
  FaseCancelable(kTituloPartidas, m, [&](VentanaProgreso& ventana) {
    for (int j = 0; j < m; ++j) {
      Retenido<PartidaPrecio> partida;
      Comprobar(partidas.Get(partida.Recibir(), j, 0));
      if (!partida) continue;
      ventana.Avanzar(BuscarLiteral(kPasoPartida), TextoPartida(*partida), j);
      partida->ImportePropioActual();
      partida->CantidadMedida(3);
    }
  });

  ParaCadaDe<Presupuesto>(*this, PresupuestosLista1Ordenados(), false,
                          [](Presupuesto& presupuesto) { presupuesto.ImporteActual(); });
  // The three amounts afresh: the items' quantities and prices changed above, so a percentage
  // item's kept bases stand on the former ones.
  if (material) {
    material->RecalcularImporte();
    material->CalcularSegundoImporte();
    material->CalcularTercerImporte();
  }
}

void Obra::RecalcularMediciones() {
  PtBase* base = GetBase();
  if (!base) return;
  ParaCadaObjeto<Medicion>(*this, base, [](Medicion& medicion) {
    medicion.CalcularTotal();
    medicion.Comprobar(medicion.Store(0));
    Retenido<Partida> partida(medicion.Partida());
    if (!partida) return;
    partida->CantidadMedida(0);
    partida->CantidadMedida2(0);
    partida->ImportePropioActual();
    partida->Comprobar(partida->Store(0));
  });
}

void Obra::RestablecerPrimerFactorCapitulos() {
  if (PtBase* base = GetBase()) {
    ParaCadaObjeto<CapituloPresupuesto>(*this, base, [](CapituloPresupuesto& capitulo) {
      capitulo.PonerFactor(1.0);
      capitulo.Comprobar(capitulo.Store(0));
    });
  }
}

void Obra::RestablecerSegundoFactorCapitulos() {
  if (PtBase* base = GetBase()) {
    ParaCadaObjeto<CapituloPresupuesto>(*this, base, [](CapituloPresupuesto& capitulo) {
      capitulo.PonerRendimiento(1.0);
      capitulo.Comprobar(capitulo.Store(0));
    });
  }
}

void Obra::TextosAMayusculas() {
  if (!GetBase()) return;
  if (Retenido<Banco> banco(ObtenerBanco(GetBase())); banco) banco->TextosAMayusculas();
  for (auto* lista : {&PresupuestosLista1Ordenados(), &PresupuestosLista2Ordenados()})
    ParaCadaDe<Presupuesto>(*this, *lista, false, [](Presupuesto& p) { p.PasarAMayusculas(); });
}

void Obra::TextosAFrases() {
  if (!GetBase()) return;
  if (Retenido<Banco> banco(ObtenerBanco(GetBase())); banco) banco->TextosAFrases();
  for (auto* lista : {&PresupuestosLista1Ordenados(), &PresupuestosLista2Ordenados()})
    ParaCadaDe<Presupuesto>(*this, *lista, false, [](Presupuesto& p) { p.CapitalizarTextos(); });
}

void Obra::CopiarRelacionesABase(PtBase* otra) {
  PtBase* base = GetBase();
  if (!base || !otra) return;
  ParaCadaObjeto<UnidadDeObra>(*this, base, [&](UnidadDeObra& unidad) {
    unidad.CopiarRelacionesABase(otra);
    unidad.Comprobar(unidad.Store(0));
  });
  ParaCadaObjeto<Elemento>(*this, base, [&](Elemento& elemento) {
    elemento.CopiarRelacionesABase(otra);
    elemento.Comprobar(elemento.Store(0));
  });
  ParaCadaDe<Presupuesto>(*this, PresupuestosLista1Ordenados(), false, [&](Presupuesto& presupuesto) {
    presupuesto.TraerArticulosDe(otra);
    presupuesto.Comprobar(presupuesto.Store(0));
  });
}

namespace {

// Runs the bank's synchronisation from the other database's bank root.
void Sincronizar(PtBase* base, PtBase* otra, void (Banco::*sincronizar)(PtObject*)) {
  if (!base || !otra) return;
  Retenido<Banco> banco(ObtenerBanco(base));
  if (!banco) return;
  Retenido<Banco> origen(ObtenerBanco(otra));
  if (origen) ((*banco).*sincronizar)(origen.get());
}

}  // namespace

void Obra::SincronizarPreciosElementos(PtBase* otra) {
  Sincronizar(GetBase(), otra, &Banco::SincronizarPreciosElementos);
}

void Obra::SincronizarPreciosUnidades(PtBase* otra) {
  Sincronizar(GetBase(), otra, &Banco::SincronizarPreciosUnidades);
}
