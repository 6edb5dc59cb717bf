// The project's movement selections, counters and collectors, and the operations over them.
#include <any>
#include <stdexcept>

#include "mdt/indice_tareas.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/recorrido_movimientos.h"
#include "mdt/tarea.h"
#include "mdt/texto_mdt.h"

namespace mdt {

namespace {

using Movimientos = std::vector<std::shared_ptr<Movimiento>>;

// Appends to salida without clearing it, and returns salida's whole size, so entries it held
// before the call are counted too. The task index stays open for the walk, so the predicates'
// lookups by code can use it.
template <class Prueba>
int RecogerMovimientos(const Proyecto& p, const std::vector<std::shared_ptr<Tarea>>& tareas,
                       Movimientos& salida, Prueba prueba) {
  const IndiceTareasAbierto indice(p);
  RecorrerMovimientos(tareas, [&](const std::shared_ptr<Movimiento>& m) {
    if (prueba(*m)) salida.push_back(m);
  });
  return static_cast<int>(salida.size());
}

// Works like RecogerMovimientos, but wraps each selected shared pointer in std::any.
template <class Prueba>
int RecogerMovimientosAny(const Proyecto& p, const std::vector<std::shared_ptr<Tarea>>& tareas,
                          std::vector<std::any>& salida, Prueba prueba) {
  const IndiceTareasAbierto indice(p);
  RecorrerMovimientos(tareas, [&](const std::shared_ptr<Movimiento>& m) {
    if (prueba(*m)) salida.emplace_back(m);
  });
  return static_cast<int>(salida.size());
}

// Counts by collecting into a local vector that is then discarded, so the walk and the index cost
// the same as a listing.
template <class Prueba>
int ContarSeleccionados(const Proyecto& p, const std::vector<std::shared_ptr<Tarea>>& tareas, Prueba prueba) {
  Movimientos local;
  return RecogerMovimientos(p, tareas, local, prueba);
}

// A movement has a route unless it reports itself unreachable.
bool MovimientoConRuta(const Movimiento& m) { return !m.EsInalcanzable(); }
bool MovimientoDirecto(const Movimiento& m) { return m.GetIndicadorDestinoDirecto(); }
// A movement is internal when its origin is not a borrow site and its destination is neither a
// spoil site nor a stockpile.
bool MovimientoInterno(const Movimiento& m) {
  return !m.OrigenEnPrestamo() && !m.DestinoEnVertedero() && !m.DestinoEnAcopio();
}

// A character of the destination code, with the bounds check of the formation-layer tests.
char CaracterCodigoDestino(const std::string& codigo, std::size_t i) {
  // Behaves like std::string::at: a destination code "E" passes index 0 and throws on index 1.
  if (i >= codigo.size()) throw std::out_of_range("invalid string position");
  return codigo[i];
}

// Direct movements are rejected before the code is read. Otherwise the code must begin with 'E'
// followed by the layer character, so "E2.4_A7" matches layer '2'. The second character is read
// only after an 'E', and an empty code throws rather than answering false.
bool MovimientoAExplanada(const Movimiento& m, char capa) {
  if (MovimientoDirecto(m)) return false;
  const std::string codigo = m.GetCodigoTareaDestino();
  return CaracterCodigoDestino(codigo, 0) == 'E' && CaracterCodigoDestino(codigo, 1) == capa &&
         MovimientoConRuta(m);
}

}  // namespace

int Proyecto::ContarMovimientosConRuta() const {
  return ContarSeleccionados(*this, tareas_, MovimientoConRuta);
}
int Proyecto::ContarMovimientosMaterialSinUso() const {
  return ContarSeleccionados(*this, tareas_, [](const Movimiento& m) { return m.MaterialSinUso(); });
}
int Proyecto::ContarMovimientosIndirectosMaterialConUso() const {
  return ContarSeleccionados(*this, tareas_,
                             [](const Movimiento& m) { return m.MaterialConUso() && !MovimientoDirecto(m); });
}
// Selects every movement that is indirect or has no route, so a direct movement without a route is
// also counted.
int Proyecto::ContarMovimientosNoDirectosOSinRuta() const {
  return ContarSeleccionados(
      *this, tareas_, [](const Movimiento& m) { return !MovimientoDirecto(m) || !MovimientoConRuta(m); });
}

int Proyecto::ListarMovimientos(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, [](const Movimiento&) { return true; });
}
int Proyecto::ListarMovimientosAAcopios(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos,
                            [](const Movimiento& m) { return m.DestinoEnAcopio(); });
}
int Proyecto::ListarMovimientosAExplanadas(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos,
                            [](const Movimiento& m) { return m.DestinoEsExplanada(); });
}
int Proyecto::ListarMovimientosATerraplenes(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, [](const Movimiento& m) {
    // Movements with the second indicator set are left out here; ListarMovimientosSegundoIndicador
    // collects them.
    return m.DestinoEnTerraplen() && !MovimientoDirecto(m) && !m.GetSegundoIndicador();
  });
}
int Proyecto::ListarMovimientosAVertederos(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos,
                            [](const Movimiento& m) { return m.DestinoEnVertedero(); });
}
int Proyecto::ListarMovimientosSegundoIndicador(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos,
                            [](const Movimiento& m) { return m.GetSegundoIndicador(); });
}
int Proyecto::ListarMovimientosDesdePrestamos(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos,
                            [](const Movimiento& m) { return m.OrigenEnPrestamo(); });
}
int Proyecto::ListarMovimientosDePrestamosAExplanadas(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, [](const Movimiento& m) {
    return m.OrigenEnPrestamo() && m.DestinoEsExplanada();
  });
}
int Proyecto::ListarMovimientosInternos(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, MovimientoInterno);
}
int Proyecto::ListarMovimientosInternosAExplanadas(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, [](const Movimiento& m) {
    return m.DestinoEsExplanada() && MovimientoInterno(m);
  });
}
int Proyecto::ListarMovimientosDirectos(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, MovimientoDirecto);
}
int Proyecto::ListarMovimientosIndirectos(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos,
                            [](const Movimiento& m) { return !MovimientoDirecto(m); });
}
int Proyecto::ListarMovimientosConRuta(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, MovimientoConRuta);
}

// No index is opened and no predicate runs here. It appends the movements without quantity of each
// task with hauls, and the count includes entries the vector already held.
int Proyecto::ListarMovimientosSecundarios(Movimientos& movimientos) const {
  for (const auto& t : tareas_) {
    // A null task gives a null pointer from dynamic_cast, so null entries are skipped along with
    // tasks of other types.
    auto* conAcarreos = dynamic_cast<TareaConAcarreos*>(t.get());
    if (conAcarreos == nullptr) continue;
    for (const auto& m : conAcarreos->GetMovimientosSinCantidad()) movimientos.push_back(m);
  }
  return static_cast<int>(movimientos.size());
}

int Proyecto::ListarMovimientosIndirectosConRuta(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, [](const Movimiento& m) {
    return !MovimientoDirecto(m) && MovimientoConRuta(m);
  });
}

namespace {

// The roca, tierra and tránsito tests share one shape: indirect, routed, and of that material
// kind.
bool MovimientoRoca(const Movimiento& m) {
  return !MovimientoDirecto(m) && m.MaterialEsRoca() && MovimientoConRuta(m);
}
bool MovimientoTierra(const Movimiento& m) {
  return !MovimientoDirecto(m) && m.MaterialEsTierra() && MovimientoConRuta(m);
}
bool MovimientoTransito(const Movimiento& m) {
  return !MovimientoDirecto(m) && m.MaterialEsTransito() && MovimientoConRuta(m);
}
// Named so that the list, any-wrapped and count forms can apply the same test.
bool MovimientoNoDirectoOSinRuta(const Movimiento& m) {
  return !MovimientoDirecto(m) || !MovimientoConRuta(m);
}

}  // namespace

int Proyecto::ListarMovimientosRoca(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, MovimientoRoca);
}
int Proyecto::ListarMovimientosTierra(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, MovimientoTierra);
}
int Proyecto::ListarMovimientosTransito(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, MovimientoTransito);
}
int Proyecto::ListarMovimientosRocaAny(std::vector<std::any>& movimientos) const {
  return RecogerMovimientosAny(*this, tareas_, movimientos, MovimientoRoca);
}
int Proyecto::ListarMovimientosTierraAny(std::vector<std::any>& movimientos) const {
  return RecogerMovimientosAny(*this, tareas_, movimientos, MovimientoTierra);
}
int Proyecto::ListarMovimientosTransitoAny(std::vector<std::any>& movimientos) const {
  return RecogerMovimientosAny(*this, tareas_, movimientos, MovimientoTransito);
}
int Proyecto::ListarMovimientosNoDirectosOSinRuta(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, MovimientoNoDirectoOSinRuta);
}
int Proyecto::ListarMovimientosNoDirectosOSinRutaAny(std::vector<std::any>& movimientos) const {
  return RecogerMovimientosAny(*this, tareas_, movimientos, MovimientoNoDirectoOSinRuta);
}

int Proyecto::ListarMovimientosAExplanada1(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos,
                            [](const Movimiento& m) { return MovimientoAExplanada(m, '1'); });
}
int Proyecto::ListarMovimientosAExplanada2(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos,
                            [](const Movimiento& m) { return MovimientoAExplanada(m, '2'); });
}
int Proyecto::ListarMovimientosAExplanada3(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos,
                            [](const Movimiento& m) { return MovimientoAExplanada(m, '3'); });
}
// For an indirect movement, the first code character is read before the route test, so an empty
// destination code throws even when the movement has no route.
int Proyecto::ListarMovimientosNoExplanada(Movimientos& movimientos) const {
  return RecogerMovimientos(*this, tareas_, movimientos, [](const Movimiento& m) {
    return !MovimientoDirecto(m) && CaracterCodigoDestino(m.GetCodigoTareaDestino(), 0) != 'E' &&
           MovimientoConRuta(m);
  });
}

bool Proyecto::HayMovimientosConRuta() const { return ContarMovimientosConRuta() > 0; }
bool Proyecto::SinMovimientosConRuta() const { return ContarMovimientosConRuta() == 0; }

// Each movement is compared only with the previous non-null one. HastaUltimoGuion is applied once
// to the destination and twice to the origin. When both results match, both movements are flagged,
// so a run of three equal neighbours flags all three. Flags are only set here, never cleared.
void Proyecto::MarcarMovimientosConsecutivos(const Movimientos& movimientos) {
  std::string destinoAnterior;
  std::string origenAnterior;
  // The raw pointer stays valid because the movements vector keeps owning each movement for the
  // whole loop.
  Movimiento* anterior = nullptr;
  for (const auto& m : movimientos) {
    if (!m) continue;
    std::string destino(HastaUltimoGuion(m->GetDestino()));
    const std::string origenCortado(HastaUltimoGuion(m->GetOrigen()));
    std::string origen(HastaUltimoGuion(origenCortado));
    if (anterior != nullptr && destino == destinoAnterior && origen == origenAnterior) {
      m->SetIndicador4(true);
      anterior->SetIndicador4(true);
    }
    destinoAnterior = std::move(destino);
    origenAnterior = std::move(origen);
    anterior = m.get();
  }
}

// Splits the cut total into n equal parts and gives period k to the routed movements whose running
// sum falls in part k. For example, with total 300, n 3 and k 1, the bounds are (100, 200].
// Movements of 80, 50, 60 and 40 give sums 80, 130, 190 and 230, so the second and third get
// period 1, and the walk stops at 230. n is taken as positive and k below n.
void Proyecto::AsignarPeriodoMovimientos(int n, int k) {
  const double total = TotalDesmonteA();
  const double parte = total / n;
  const double inferior = k * parte;
  // The last part ends at the total itself, which n parts multiplied back may miss by a rounding.
  const double superior = k + 1 == n ? total : (k + 1) * parte;
  Movimientos conRuta;
  ListarMovimientosConRuta(conRuta);
  double acumulado = 0.0;
  for (const auto& m : conRuta) {
    // Sums CantidadSinLimite in list order, so the order of ListarMovimientosConRuta decides which
    // movements fall in each part.
    acumulado += m->CantidadSinLimite();
    if (acumulado > superior) break;
    // Parts after the first leave out their lower bound, which the part before took.
    if (k > 0 ? acumulado > inferior : acumulado >= inferior) m->SetPeriodo(k);
  }
}

// Every task's list, in task order, carried out as one list: all or none.
double Proyecto::EjecutarMovimientos() {
  // The index stays open while the whole list runs.
  const IndiceTareasAbierto indice(*this);
  Movimientos todos;
  for (const auto& t : tareas_) {
    // A null or non-haul task gives a null cast and adds nothing.
    if (const auto c = std::dynamic_pointer_cast<TareaConAcarreos>(t))
      todos.insert(todos.end(), c->GetMovimientos().begin(), c->GetMovimientos().end());
  }
  return Movimiento::EjecutarLista(todos);
}

}  // namespace mdt
