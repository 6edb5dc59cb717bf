// The project's work on its haul network: excluding and re-admitting the connections into sites,
// rebuilding the network, the route requests, whole-project balancing, the movements that use a
// connection and the re-routing of small cut volumes.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mdt/area.h"
#include "mdt/conexion.h"
#include "mdt/eje.h"
#include "mdt/indice_tareas.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/registros_volumen.h"
#include "mdt/tarea.h"

namespace mdt {

namespace {

// Lists the project's connections anew on each call and applies the action to each one passing the
// test, in list order. The action may change a connection even though the project is const.
template <class Prueba, class Accion>
void ParaConexiones(const Proyecto& proyecto, Prueba prueba, Accion accion) {
  std::vector<std::shared_ptr<Conexion>> conexiones;
  proyecto.ListarConexiones(conexiones);
  for (const auto& c : conexiones) {
    if (prueba(*c)) accion(*c);
  }
}

}  // namespace

// Works together with ActivarConexionesAAcopio, which clears the same processed flag on the same
// selection.
void Proyecto::MarcarConexionesAAcopios() {
  ParaConexiones(
      *this, [](const Conexion& c) { return c.DestinoIndicador5(); },
      [](Conexion& c) { c.SetIndicadorProcesada(true); });
}

void Proyecto::MarcarConexionesAVertederos() {
  ParaConexiones(
      *this, [](const Conexion& c) { return c.DestinoIndicador4(); },
      [](Conexion& c) { c.SetIndicadorProcesada(true); });
}

void Proyecto::ActivarConexionesAAcopio() {
  ParaConexiones(
      *this, [](const Conexion& c) { return c.DestinoIndicador5(); },
      [](Conexion& c) { c.SetIndicadorProcesada(false); });
}

void Proyecto::ActivarConexionesAVertedero() {
  ParaConexiones(
      *this, [](const Conexion& c) { return c.DestinoIndicador4(); },
      [](Conexion& c) { c.SetIndicadorProcesada(false); });
}

// Sets the exclusion flags only for the rebuild and clears them after it, whether it returns or
// throws. The clearing sets every matching connection to false, including any that were already
// marked before the call.
void Proyecto::RecalcularRed(int modo, bool excluirVertederos, bool excluirAcopios) {
  SetModo(modo);
  if (excluirVertederos) MarcarConexionesAVertederos();
  if (excluirAcopios) MarcarConexionesAAcopios();
  const auto activar = [&] {
    if (excluirVertederos) ActivarConexionesAVertedero();
    if (excluirAcopios) ActivarConexionesAAcopio();
  };
  try {
    redAcarreo_.Reconstruir(modo);
  } catch (...) {
    activar();
    throw;
  }
  activar();
}

void Proyecto::EscribirRedDot(const std::string& ruta) const { redAcarreo_.EscribirDot(ruta); }

std::unique_ptr<Movimiento> Proyecto::RutaEntre(const std::string& origen, const std::string& destino) {
  return redAcarreo_.RutaEntre(origen, destino);
}

std::unique_ptr<Movimiento> Proyecto::RutaDesde(const std::string& origen) {
  return redAcarreo_.RutaDesde(origen);
}

// With a negative balance, surpluses are distributed before deficits are covered; otherwise
// deficits come first. Afterwards, consecutive routed movements with matching ends are flagged.
void Proyecto::RepartirMovimientos() {
  if (CalcularBalance() < 0.0) {
    redAcarreo_.RepartirExcedentes();
    redAcarreo_.CubrirDeficits();
  } else {
    redAcarreo_.CubrirDeficits();
    redAcarreo_.RepartirExcedentes();
  }
  Movimientos conRuta;
  ListarMovimientosConRuta(conRuta);
  MarcarMovimientosConsecutivos(conRuta);
}

// Each routed movement that uses the connection is undone and then removed; a null connection does
// nothing.
void Proyecto::EliminarMovimientosPorConexion(const std::shared_ptr<Conexion>& conexion) {
  if (!conexion) return;
  const IndiceTareasAbierto indice(*this);
  Movimientos conRuta;
  ListarMovimientosConRuta(conRuta);
  for (const auto& m : conRuta) {
    if (!m->UsaConexion(conexion)) continue;
    m->Deshacer();
    m->Eliminar();
  }
}

// Gathers the selection first and removes it in a second pass, so no task list changes while it is
// being walked.
void Proyecto::EliminarMovimientosPrestamoAVertedero() {
  const IndiceTareasAbierto indice(*this);
  Movimientos eliminados;
  for (const auto& t : tareas_) {
    const auto tarea = std::dynamic_pointer_cast<TareaConAcarreos>(t);
    if (!tarea) continue;
    for (const auto& m : tarea->GetMovimientos()) {
      if (m->OrigenEnPrestamo() && m->DestinoEnVertedero()) eliminados.push_back(m);
    }
  }
  for (const auto& m : eliminados) m->Eliminar();
}

// For example, a distance of 2147483600 raised by 100 is held at 2147483647 instead of wrapping to
// a negative value.
void Proyecto::AjustarDistanciaMovimientos(const std::shared_ptr<Conexion>& conexion, int incremento) {
  Movimientos conRuta;
  ListarMovimientosConRuta(conRuta);
  for (const auto& m : conRuta) {
    if (!m->UsaConexion(conexion)) continue;
    // Summed in 64 bits and held within the int range (its greatest value marks no route): a
    // distance never wraps round to the other sign.
    const long long distancia = static_cast<long long>(m->GetDistancia()) + incremento;
    m->SetDistancia(static_cast<int>(
        std::clamp<long long>(distancia, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
  }
}

bool Proyecto::ConexionEnUso(const std::shared_ptr<Conexion>& conexion) const {
  Movimientos conRuta;
  ListarMovimientosConRuta(conRuta);
  for (const auto& m : conRuta) {
    if (m->UsaConexion(conexion)) return true;
  }
  return false;
}

// True when some connection runs from a borrow area into the area with this code. A connection
// whose area has expired fails the test.
bool Proyecto::HayPrestamoConectadoA(const std::string& codigo) const {
  bool hay = false;
  ParaConexiones(
      *this,
      [&codigo](const Conexion& c) {
        const auto origen = c.GetAreaOrigen().lock();
        if (!origen || !origen->EsPrestamo()) return false;
        const auto destino = c.GetAreaDestino().lock();
        return destino && destino->GetCodigo() == codigo;
      },
      [&hay](Conexion&) { hay = true; });
  return hay;
}

bool Proyecto::HayVertederoConectadoDesde(const std::string& codigo) const {
  bool hay = false;
  ParaConexiones(
      *this,
      [&codigo](const Conexion& c) {
        const auto destino = c.GetAreaDestino().lock();
        if (!destino || !destino->EsVertedero()) return false;
        const auto origen = c.GetAreaOrigen().lock();
        return origen && origen->GetCodigo() == codigo;
      },
      [&hay](Conexion&) { hay = true; });
  return hay;
}

// A cut is small when its quantity lies strictly between 0 and valorGeneral4_: with a limit of 50,
// both 0 and 50 fail and 49.9 passes. The network is rebuilt at most once, at the first axis
// holding a small cut, and not at all when no axis holds one.
void Proyecto::AcarrearDesmontesMenores(int modo, bool excluirVertederos, bool excluirAcopios) {
  const double limite = valorGeneral4_;
  const auto pequeno = [limite](double cantidad) { return 0.0 < cantidad && cantidad < limite; };
  bool preparado = false;
  const auto areas = areas_;
  for (const auto& area : areas) {
    if (!area->EsTroncalOSinMarcas()) continue;
    // Looks the axis up again by code in the project instead of casting the list entry.
    const auto eje = std::dynamic_pointer_cast<Eje>(BuscarArea(area->GetCodigo()));
    if (!eje) continue;
    bool hayPequeno = false;
    // This check uses current quantities, while the routing below selects cuts by their initial
    // quantities.
    for (const auto& d : eje->GetDesmontes())
      hayPequeno = hayPequeno || pequeno(d->SumarCantidadActualTareas());
    if (!hayPequeno) continue;
    if (!preparado) {
      RecalcularRed(modo, excluirVertederos, excluirAcopios);
      preparado = true;
    }
    // Routing changes quantities only: the tasks and their codes stay. The axis's movements are
    // carried out all or none: when a route or a movement raises, those already carried out are
    // undone and taken from their tasks, and the balances return to what they were.
    const IndiceTareasAbierto indice(*this);
    const auto desmontes = eje->GetDesmontes();
    const std::vector<int> saldos = redAcarreo_.Saldos();
    std::vector<std::pair<std::shared_ptr<TareaConAcarreos>, std::shared_ptr<Movimiento>>> hechos;
    try {
      for (const auto& d : desmontes) {
        if (!pequeno(d->SumarCantidadInicialTareas())) continue;
        std::vector<std::shared_ptr<Tarea>> tareas;
        ListarTareasPorTexto(d->GetNombre() + "_" + eje->GetCodigo(), tareas);
        for (const auto& r : tareas) {
          // Each pass routes from the last task in the list that still holds a nonzero quantity,
          // which need not be r. The loop ends when r is emptied, no task is left, or no route is
          // found.
          while (r->GetCantidadActual() > 0.0) {
            std::shared_ptr<Tarea> emisora;
            for (auto it = tareas.rbegin(); it != tareas.rend() && !emisora; ++it) {
              if ((*it)->GetCantidadActual() != 0.0) emisora = *it;
            }
            if (!emisora) break;
            const auto m = redAcarreo_.RutaDesde(emisora->GetCodigo());
            if (!m || m->EsInalcanzable()) break;
            const auto origen = std::dynamic_pointer_cast<TareaConAcarreos>(m->TareaOrigen());
            if (!origen) break;
            const double antes = origen->GetCantidadActual();
            m->Ejecutar();
            // The movement is added to its origin task, and the list's last entry, the one just
            // stored, is recorded so it can be undone.
            origen->AgregarMovimiento(*m);
            hechos.emplace_back(origen, origen->GetMovimientos().back());
            // A movement that lowers nothing (a remainder below what whole balances express) would
            // be made again for ever.
            if (!(origen->GetCantidadActual() < antes)) break;
          }
        }
      }
    } catch (...) {
      // Undoes the movements in reverse order and removes each one from its task's list. Then the
      // saved balances are restored and the exception is rethrown.
      for (auto h = hechos.rbegin(); h != hechos.rend(); ++h) {
        h->second->Deshacer();
        auto& lista = h->first->GetMovimientos();
        lista.remove(h->second);
      }
      redAcarreo_.RestaurarSaldos(saldos);
      throw;
    }
  }
}

}  // namespace mdt
