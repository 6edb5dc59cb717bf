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

template <class Prueba>
int Recoger(const Proyecto& p, const std::vector<std::shared_ptr<Tarea>>& tareas, Movimientos& salida,
            Prueba prueba) {
  const IndiceTareasAbierto indice(p);
  RecorrerMovimientos(tareas, [&](const std::shared_ptr<Movimiento>& m) {
    if (prueba(*m)) salida.push_back(m);
  });
  return static_cast<int>(salida.size());
}

template <class Prueba>
int RecogerAny(const Proyecto& p, const std::vector<std::shared_ptr<Tarea>>& tareas,
               std::vector<std::any>& salida, Prueba prueba) {
  const IndiceTareasAbierto indice(p);
  RecorrerMovimientos(tareas, [&](const std::shared_ptr<Movimiento>& m) {
    if (prueba(*m)) salida.emplace_back(m);
  });
  return static_cast<int>(salida.size());
}

template <class Prueba>
int Contar(const Proyecto& p, const std::vector<std::shared_ptr<Tarea>>& tareas, Prueba prueba) {
  Movimientos local;
  return Recoger(p, tareas, local, prueba);
}

bool ConRuta(const Movimiento& m) { return !m.EsInalcanzable(); }
bool Directo(const Movimiento& m) { return m.GetIndicadorDestinoDirecto(); }
bool Interno(const Movimiento& m) {
  return !m.OrigenEnPrestamo() && !m.DestinoEnVertedero() && !m.DestinoEnAcopio();
}

// A character of the destination code, with the bounds check of the formation-layer tests.
char CaracterDestino(const std::string& codigo, std::size_t i) {
  if (i >= codigo.size()) throw std::out_of_range("invalid string position");
  return codigo[i];
}

bool AExplanada(const Movimiento& m, char capa) {
  if (Directo(m)) return false;
  const std::string codigo = m.GetCodigoTareaDestino();
  return CaracterDestino(codigo, 0) == 'E' && CaracterDestino(codigo, 1) == capa && ConRuta(m);
}

}  // namespace

int Proyecto::ContarMovimientosConRuta() const { return Contar(*this, tareas_, ConRuta); }
int Proyecto::ContarMovimientosMaterialSinUso() const {
  return Contar(*this, tareas_, [](const Movimiento& m) { return m.MaterialSinUso(); });
}
int Proyecto::ContarMovimientosIndirectosMaterialConUso() const {
  return Contar(*this, tareas_, [](const Movimiento& m) { return m.MaterialConUso() && !Directo(m); });
}
int Proyecto::ContarMovimientosNoDirectosOSinRuta() const {
  return Contar(*this, tareas_, [](const Movimiento& m) { return !Directo(m) || !ConRuta(m); });
}

int Proyecto::ListarMovimientos(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento&) { return true; });
}
int Proyecto::ListarMovimientosAAcopios(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) { return m.DestinoEnAcopio(); });
}
int Proyecto::ListarMovimientosAExplanadas(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) { return m.DestinoEsExplanada(); });
}
int Proyecto::ListarMovimientosATerraplenes(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) {
    return m.DestinoEnTerraplen() && !Directo(m) && !m.GetSegundoIndicador();
  });
}
int Proyecto::ListarMovimientosAVertederos(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) { return m.DestinoEnVertedero(); });
}
int Proyecto::ListarMovimientosSegundoIndicador(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) { return m.GetSegundoIndicador(); });
}
int Proyecto::ListarMovimientosDesdePrestamos(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) { return m.OrigenEnPrestamo(); });
}
int Proyecto::ListarMovimientosDePrestamosAExplanadas(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos,
                 [](const Movimiento& m) { return m.OrigenEnPrestamo() && m.DestinoEsExplanada(); });
}
int Proyecto::ListarMovimientosInternos(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, Interno);
}
int Proyecto::ListarMovimientosInternosAExplanadas(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos,
                 [](const Movimiento& m) { return m.DestinoEsExplanada() && Interno(m); });
}
int Proyecto::ListarMovimientosDirectos(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, Directo);
}
int Proyecto::ListarMovimientosIndirectos(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) { return !Directo(m); });
}
int Proyecto::ListarMovimientosConRuta(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, ConRuta);
}

int Proyecto::ListarMovimientosSecundarios(Movimientos& movimientos) const {
  for (const auto& t : tareas_) {
    auto* conAcarreos = dynamic_cast<TareaConAcarreos*>(t.get());
    if (conAcarreos == nullptr) continue;
    for (const auto& m : conAcarreos->GetMovimientosSinCantidad()) movimientos.push_back(m);
  }
  return static_cast<int>(movimientos.size());
}

int Proyecto::ListarMovimientosIndirectosConRuta(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) { return !Directo(m) && ConRuta(m); });
}

namespace {

bool Roca(const Movimiento& m) { return !Directo(m) && m.MaterialEsRoca() && ConRuta(m); }
bool Tierra(const Movimiento& m) { return !Directo(m) && m.MaterialEsTierra() && ConRuta(m); }
bool Transito(const Movimiento& m) { return !Directo(m) && m.MaterialEsTransito() && ConRuta(m); }
bool NoDirectoOSinRuta(const Movimiento& m) { return !Directo(m) || !ConRuta(m); }

}  // namespace

int Proyecto::ListarMovimientosRoca(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, Roca);
}
int Proyecto::ListarMovimientosTierra(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, Tierra);
}
int Proyecto::ListarMovimientosTransito(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, Transito);
}
int Proyecto::ListarMovimientosRocaAny(std::vector<std::any>& movimientos) const {
  return RecogerAny(*this, tareas_, movimientos, Roca);
}
int Proyecto::ListarMovimientosTierraAny(std::vector<std::any>& movimientos) const {
  return RecogerAny(*this, tareas_, movimientos, Tierra);
}
int Proyecto::ListarMovimientosTransitoAny(std::vector<std::any>& movimientos) const {
  return RecogerAny(*this, tareas_, movimientos, Transito);
}
int Proyecto::ListarMovimientosNoDirectosOSinRuta(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, NoDirectoOSinRuta);
}
int Proyecto::ListarMovimientosNoDirectosOSinRutaAny(std::vector<std::any>& movimientos) const {
  return RecogerAny(*this, tareas_, movimientos, NoDirectoOSinRuta);
}

int Proyecto::ListarMovimientosAExplanada1(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) { return AExplanada(m, '1'); });
}
int Proyecto::ListarMovimientosAExplanada2(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) { return AExplanada(m, '2'); });
}
int Proyecto::ListarMovimientosAExplanada3(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) { return AExplanada(m, '3'); });
}
int Proyecto::ListarMovimientosNoExplanada(Movimientos& movimientos) const {
  return Recoger(*this, tareas_, movimientos, [](const Movimiento& m) {
    return !Directo(m) && CaracterDestino(m.GetCodigoTareaDestino(), 0) != 'E' && ConRuta(m);
  });
}

bool Proyecto::HayMovimientosConRuta() const { return ContarMovimientosConRuta() > 0; }
bool Proyecto::SinMovimientosConRuta() const { return ContarMovimientosConRuta() == 0; }

void Proyecto::MarcarMovimientosConsecutivos(const Movimientos& movimientos) {
  std::string destinoAnterior;
  std::string origenAnterior;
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

void Proyecto::AsignarPeriodoMovimientos(int n, int k) {
  const double parte = TotalDesmonteA() / n;
  const double inferior = k * parte;
  const double superior = (k + 1) * parte;
  Movimientos conRuta;
  ListarMovimientosConRuta(conRuta);
  double acumulado = 0.0;
  for (const auto& m : conRuta) {
    acumulado += m->CantidadSinLimite();
    if (inferior <= acumulado && acumulado <= superior)
      m->SetPeriodo(k);
    else if (acumulado > superior)
      break;
  }
}

double Proyecto::EjecutarMovimientos() {
  const IndiceTareasAbierto indice(*this);
  double total = 0.0;
  for (const auto& t : tareas_)
    if (t) total += t->EjecutarMovimientos();
  return total;
}

}  // namespace mdt
