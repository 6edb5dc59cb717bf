// A new price computed in mode 2 reaches the budget items priced by the units it changed and the
// budgets those items hang from directly. One propagation (the outermost mode-2 computation, or a
// walk that prices several units in mode 2; the nested ones join it) notes each unit it prices;
// when it ends, outside every unit's computation (an item reads its unit's price), each noted
// unit's items take their amounts, then each budget they hang from directly recomputes once, after
// all of its items.
#pragma once

class Dinero;
class Presupuesto;
class UnidadDeObra;

class PropagacionPartidas {
 public:
  // Opens a propagation, or joins the one open.
  PropagacionPartidas();
  // A propagation left by an exception recomputes nothing.
  ~PropagacionPartidas();
  PropagacionPartidas(const PropagacionPartidas&) = delete;
  PropagacionPartidas& operator=(const PropagacionPartidas&) = delete;

  // Notes the unit (once).
  void Anotar(UnidadDeObra& unidad);
  // Notes the unit whose mode-2 computation opened this propagation, with the price it gave for the
  // price column and alternative (0-based). Nothing else in the propagation changes that unit's
  // price, so its items whose current column and alternative are these take it as it is instead of
  // computing it again. A joined propagation only notes the unit: the walk that opened it may
  // still change the price.
  void AnotarCalculada(UnidadDeObra& unidad, const Dinero& precio, int columna, int proceso);
  // The outermost propagation: every item priced by a noted unit takes its amounts from the unit's
  // current price, amount 1, 2 or 3 only when quantity 1, 2 or 3 is not 0.0 (each stored); then
  // each budget such an item hangs from directly is recomputed once (RecalcularImportePresupuesto).
  // A joined propagation does nothing.
  void Terminar();

  struct Estado;

 private:
  void ActualizarPartidas(UnidadDeObra& unidad);

  Estado* estado_;
  bool propia_;
};

// The budget's amount computed again after its items changed: the budget's own computation of its
// first amount over its items, chapters and included budgets, every percentage item on a base
// summed again (Presupuesto::RecalcularImporte).
void RecalcularImportePresupuesto(Presupuesto& presupuesto);
