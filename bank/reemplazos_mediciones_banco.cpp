// Banco: replacing a text inside the formulas and comments of every measurement's lines; a
// changed formula recomputes its line, the measurement total, the item's quantities and amounts
// and the amounts of the item's chapter, each stored.
#include <string>

#include "bank/banco.h"
#include "bank/recorridos_banco.h"
#include "core/cadenas.h"
#include "persistence/conversiones_ptstring.h"
#include "works/capitulo_presupuesto.h"
#include "works/linea_formula.h"
#include "works/medicion.h"
#include "works/partida.h"

namespace {

// Every line of the measurement in turn (status checked; a line deleted meanwhile is skipped).
template <class Accion>
void ParaCadaLinea(Banco& banco, Medicion& medicion, Accion accion) {
  LineaMedicionOnDemandLSet& lineas = medicion.Lineas();
  for (int i = 0; i < lineas.GetNum(); ++i) {
    Retenido<LineaMedicion> linea;
    const int estado = lineas.Get(linea.Recibir(), i);
    if (estado == pt::kNoSuchObject) continue;
    banco.Comprobar(estado);
    if (linea) accion(*linea);
  }
}

// The item's quantities and amounts of the three columns, then its chapter's amounts, stored.
void RecalcularPartida(Banco& banco, Partida& partida) {
  partida.CantidadMedida(0);
  partida.RecalcularImporte1Actual();
  partida.CantidadMedida2(0);
  partida.RecalcularImporte2Actual();
  partida.CantidadMedida3(0);
  partida.RecalcularImporte3Actual();
  banco.Comprobar(partida.Store(0));
  CapituloPresupuestoOnDemand& padre = partida.CapituloPadre();
  if (padre.IsInvalid()) return;
  Retenido<CapituloPresupuesto> capitulo;
  const int estado = padre.Get(capitulo.Recibir());
  if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) return;
  banco.Comprobar(estado);
  if (!capitulo) return;
  capitulo->Importe();
  capitulo->Importe2();
  capitulo->Importe3();
  banco.Comprobar(capitulo->Store(0));
}

}  // namespace

void Banco::ReemplazarEnFormulas(const PtString& desde, const PtString& hasta) {
  const std::string de = PtStringATexto(desde);
  if (de.empty()) return;
  const std::string a = PtStringATexto(hasta);
  RecorrerObjetos<Medicion>(*this, nullptr, [&](Medicion& medicion, int) {
    bool cambiada = false;
    ParaCadaLinea(*this, medicion, [&](LineaMedicion& linea) {
      auto* formula = dynamic_cast<LineaFormula*>(&linea);
      if (!formula) return;
      std::string texto = PtStringATexto(formula->Formula());
      const std::string antes = texto;
      ReemplazarTodo(texto, de, a);
      if (texto == antes) return;
      formula->PonerFormula(PtString(texto));
      formula->Recalcular();
      cambiada = true;
    });
    if (!cambiada) return;
    medicion.CalcularTotal();
    Comprobar(medicion.Store(0));
    Retenido<Partida> partida(medicion.Partida());
    if (partida) RecalcularPartida(*this, *partida);
  });
}

void Banco::ReemplazarEnComentarios(const PtString& desde, const PtString& hasta) {
  const std::string de = PtStringATexto(desde);
  if (de.empty()) return;
  const std::string a = PtStringATexto(hasta);
  RecorrerObjetos<Medicion>(*this, nullptr, [&](Medicion& medicion, int) {
    ParaCadaLinea(*this, medicion, [&](LineaMedicion& linea) {
      std::string texto = PtStringATexto(linea.Comentario());
      ReemplazarTodo(texto, de, a);
      linea.PonerComentario(PtString(texto));
      Comprobar(linea.Store(0));
    });
  });
}
