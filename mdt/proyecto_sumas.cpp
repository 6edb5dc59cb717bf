// Sums over the project's tasks by kind and material, the earth balances and the additional values
// of the sites in use.
#include <memory>
#include <vector>

#include "mdt/eje.h"
#include "mdt/movimiento.h"
#include "mdt/perfil.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"

namespace mdt {

namespace {

// The sum of `valor` over the tasks that pass `prueba`, in task order.
template <class Prueba, class Valor>
double SumarTareas(const std::vector<std::shared_ptr<Tarea>>& tareas, Prueba prueba, Valor valor) {
  // Null tasks are skipped before `prueba` sees them.
  double suma = 0.0;
  for (const auto& t : tareas)
    if (t && prueba(*t)) suma += valor(*t);
  return suma;
}

// The initial quantity, the value several of the totals below sum.
double CantidadInicialDeTarea(const Tarea& t) { return t.GetCantidadInicial(); }

// Cut tasks of one material; the three material totals below call it with their names.
double SumarDesmontesDe(const std::vector<std::shared_ptr<Tarea>>& tareas, const std::string& material) {
  return SumarTareas(
      tareas, [&material](const Tarea& t) { return t.EsDesmonte() && t.EsDeMaterial(material); },
      CantidadInicialDeTarea);
}

}  // namespace

double Proyecto::SumarCantidadInicialTierra() const { return SumarDesmontesDe(tareas_, "Tierra"); }
double Proyecto::SumarCantidadInicialRoca() const { return SumarDesmontesDe(tareas_, "Roca"); }
double Proyecto::SumarCantidadInicialTransito() const { return SumarDesmontesDe(tareas_, "Tr\xE1nsito"); }

double Proyecto::SumarCantidadInicialDesmonteGrupoA() const {
  return SumarTareas(
      tareas_, [](const Tarea& t) { return t.EsDesmonte() && t.EnGrupoA(); }, CantidadInicialDeTarea);
}

double Proyecto::SumarCantidadInicialDesmontes() const {
  return SumarTareas(
      tareas_, [](const Tarea& t) { return t.EsDesmonte(); }, CantidadInicialDeTarea);
}

// Sums the converted initial quantity rather than the raw one; BalanceDesmonteTerraplen uses this.
double Proyecto::SumarCantidadInicialConvertidaDesmontes() const {
  return SumarTareas(
      tareas_, [](const Tarea& t) { return t.EsDesmonte(); },
      [](const Tarea& t) { return t.CantidadInicialConvertida(); });
}

// Only pits in use count, and each with its in-use additional value.
double Proyecto::SumarValorAdicionalPrestamos() const {
  return SumarTareas(
      tareas_, [](const Tarea& t) { return t.EsPrestamo() && t.EstaEnUso(); },
      [](const Tarea& t) { return t.GetValorAdicionalEnUso(); });
}

double Proyecto::SumarValorAdicionalVertederos() const {
  return SumarTareas(
      tareas_, [](const Tarea& t) { return t.EsVertedero() && t.EstaEnUso(); },
      [](const Tarea& t) { return t.GetValorAdicionalEnUso(); });
}

// Converted cut plus the initial quantity of the tasks that are no explanada; that second sum is
// TotalTerraplenTareas negated, so the balance equals converted cut minus TotalTerraplenTareas.
double Proyecto::BalanceDesmonteTerraplen() const {
  const double desmonte = SumarCantidadInicialConvertidaDesmontes();
  const double terraplen = SumarTareas(
      tareas_, [](const Tarea& t) { return t.NoEsExplanada(); }, CantidadInicialDeTarea);
  return desmonte + terraplen;
}

// Adds what borrow pits supply and removes what goes to stockpiles and spoil tips: a balance of
// 1000 with 200 from pits, 300 to stockpiles and 100 to tips gives 800.
double Proyecto::CalcularBalance() const {
  return BalanceDesmonteTerraplen() + TotalMovidoDesdePrestamos() - TotalMovidoAAcopios() -
         TotalMovidoAVertederos();
}

double Proyecto::BalanceEjeTroncal() const {
  // A trunk area that is not an Eje, or none at all, gives 0.
  const auto eje = std::dynamic_pointer_cast<Eje>(BuscarEjeTroncal());
  if (!eje) return 0.0;
  double total = 0.0;
  for (const auto& p : eje->GetPerfiles()) {
    if (!p) continue;
    // Each profile adds the cut of three materials less its fill, plus its contributions; null
    // profiles are skipped.
    const double v = p->GetVolumenDesmonte("Tr\xE1nsito") + p->GetVolumenDesmonte("Tierra") +
                     p->GetVolumenDesmonte("Roca") - p->GetVolumenTerraplen();
    total = v + total + p->GetAportaciones();
  }
  return total;
}

double Proyecto::TotalToneladasKilometroConAdicionales() const {
  Movimientos conRuta;
  ListarMovimientosConRuta(conRuta);
  double toneladas = 0.0;
  for (const auto& m : conRuta) toneladas += m->ToneladasKilometro();
  const double prestamos = SumarValorAdicionalPrestamos();
  const double vertederos = SumarValorAdicionalVertederos();
  // Ton-kilometres of the routed movements plus the additional values of the pits and tips in use.
  return vertederos + (prestamos + toneladas);
}

double Proyecto::TotalDesmonteInadecuado() const {
  // With no tasks the axes' C-cut total stands in; once tasks exist, only cut tasks for which
  // ConsultarUso holds count, at their current quantity.
  if (tareas_.empty()) return TotalDesmonteC();
  return SumarTareas(
      tareas_, [](const Tarea& t) { return t.EsDesmonte() && t.ConsultarUso(); },
      [](const Tarea& t) { return t.GetCantidadActual(); });
}

double Proyecto::TotalTerraplenTareas() const {
  // Negated, so it is the opposite of the sum BalanceDesmonteTerraplen adds.
  return -SumarTareas(
      tareas_, [](const Tarea& t) { return t.NoEsExplanada(); }, CantidadInicialDeTarea);
}

}  // namespace mdt
