// Axes: the free-haul and hillside tasks, which move cut material of the profiles into the fill of
// nearby profiles (or of the same profile), and the rebuild of the stretches that follows.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "mdt/alcance_desordenado.h"
#include "mdt/conexion.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

namespace mdt {

namespace {

// A value truncated toward zero to an int; 0 when no int holds it.
int Truncado(double valor) {
  if (!(valor > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
        valor < static_cast<double>(std::numeric_limits<int>::max()) + 1.0))
    return 0;
  return static_cast<int>(valor);
}

// Whether the station, truncated, lies in [desde, hasta]; every station does when either is -1.
bool EnIntervalo(double estacion, int desde, int hasta) {
  if (desde == -1 || hasta == -1) return true;
  const double truncada = std::trunc(estacion);
  return truncada >= desde && truncada <= hasta;
}

std::deque<std::string> CodigosMarcados(const Proyecto& proyecto) {
  std::vector<std::pair<std::string, double>> marcados;
  proyecto.ListarElementosMarcados(marcados);
  std::deque<std::string> codigos;
  for (auto& m : marcados) codigos.push_back(std::move(m.first));
  return codigos;
}

// The table's entries as (code, amount) pairs, in ascending byte order of code.
std::vector<std::pair<std::string, double>> Entradas(const std::map<std::string, double>& tomado) {
  return {tomado.begin(), tomado.end()};
}

struct ClaseTareas {
  const char* prefijoTerraplen;
  const char* descripcionTerraplen;
  const char* prefijoDesmonte;
  const char* descripcionDesmonte;
  bool acarreoLibre;
};

constexpr ClaseTareas kAcarreoLibre{"TAL", "Un terraplen acarreo libre", "DAL", "Desmonte con acarreo libre",
                                    true};
constexpr ClaseTareas kMediaLadera{"TML", "Un terraplen media ladera", "DML", "Desmonte en media ladera",
                                   false};

// The number a driver run starts from: one more than the greatest number of the tasks this kind of
// build already left on the axis ("TAL3_E-1", "DAL3_E-1_M01"), 0 when there is none. A run that
// numbered from 0 again would repeat the earlier run's codes, and its movements would reach the
// earlier run's tasks.
int PrimerNumeroLibre(const Proyecto& proyecto, const ClaseTareas& clase, const std::string& codigoEje) {
  long long mayor = -1;
  for (const auto& t : proyecto.GetTareas()) {
    if (!t) continue;
    const std::string& codigo = t->GetCodigo();
    for (const std::string_view prefijo :
         {std::string_view(clase.prefijoTerraplen), std::string_view(clase.prefijoDesmonte)}) {
      if (!codigo.starts_with(prefijo)) continue;
      const char* inicio = codigo.data() + prefijo.size();
      const char* fin = codigo.data() + codigo.size();
      int numero = 0;
      const auto [resto, error] = std::from_chars(inicio, fin, numero);
      if (error != std::errc() || resto == inicio || *inicio == '-' || *inicio == '+') continue;
      const std::string_view cola(resto, static_cast<std::size_t>(fin - resto));
      if (cola.size() <= codigoEje.size() || cola[0] != '_' || cola.substr(1, codigoEje.size()) != codigoEje)
        continue;
      const std::string_view despues = cola.substr(1 + codigoEje.size());
      if (despues.empty() || despues[0] == '_') mayor = std::max<long long>(mayor, numero);
    }
  }
  return mayor >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                  : static_cast<int>(mayor + 1);
}

// The shared reference under which the project holds the area; empty when it holds none.
std::shared_ptr<Area> ReferenciaEnProyecto(const Area* area, Proyecto& proyecto) {
  for (const auto& a : proyecto.GetAreas())
    if (a.get() == area) return a;
  return nullptr;
}

void CrearTareas(Eje& eje, const ClaseTareas& clase, int primeraEstacion, int segundaEstacion,
                 const std::vector<std::pair<std::string, double>>& materiales, int numero,
                 Proyecto* proyecto) {
  if (!proyecto) return;
  std::vector<std::pair<std::shared_ptr<Elemento>, double>> entradas;
  double suma = 0.0;
  for (const auto& [codigo, cantidad] : materiales) {
    if (!(cantidad > 0.0)) continue;
    auto material = proyecto->BuscarElemento(codigo);
    if (!material) continue;
    entradas.emplace_back(std::move(material), cantidad);
    suma += cantidad;
  }
  if (entradas.empty()) return;

  const int media = static_cast<int>((static_cast<long long>(primeraEstacion) + segundaEstacion) / 2);
  const int distancia = clase.acarreoLibre ? Truncado(proyecto->GetDistanciaAcarreoLibre()) : 20;
  const std::shared_ptr<Area> area = ReferenciaEnProyecto(&eje, *proyecto);
  const std::string numeroEje = std::to_string(numero) + "_" + eje.GetCodigo();

  const std::string codigoTerraplen = clase.prefijoTerraplen + numeroEje;
  auto terraplen = std::make_shared<Tarea>(codigoTerraplen, clase.descripcionTerraplen, "m3", -suma, -suma);
  terraplen->SetUbicacion(
      std::make_shared<Ubicacion>(terraplen, area, primeraEstacion, segundaEstacion, suma));
  proyecto->AgregarTarea(terraplen);

  for (const auto& [material, cantidad] : entradas) {
    const std::string codigoDesmonte = clase.prefijoDesmonte + numeroEje + "_" + material->GetCodigo();
    auto desmonte = std::make_shared<TareaConAcarreos>(codigoDesmonte, clase.descripcionDesmonte, "m3",
                                                       -cantidad, -cantidad, material);
    desmonte->SetUbicacion(
        std::make_shared<Ubicacion>(desmonte, area, primeraEstacion, segundaEstacion, cantidad));
    desmonte->SetCantidadInicial(cantidad);
    proyecto->AgregarTarea(desmonte);

    Movimiento movimiento(codigoDesmonte, codigoTerraplen, proyecto);
    movimiento.SetDistancia(distancia);
    if (clase.acarreoLibre)
      movimiento.SetSegundoIndicador(true);
    else
      movimiento.SetIndicadorDestinoDirecto(true);
    movimiento.SetCantidad(cantidad);
    movimiento.AgregarNodo(Nodo(eje.GetCodigo(), media));
    desmonte->AgregarMovimiento(movimiento);
  }
}

}  // namespace

void Eje::CrearTareasAcarreoLibre(int primeraEstacion, int segundaEstacion,
                                  std::vector<std::pair<std::string, double>> materiales, int numero,
                                  Proyecto* proyecto) {
  CrearTareas(*this, kAcarreoLibre, primeraEstacion, segundaEstacion, materiales, numero, proyecto);
}

void Eje::CrearTareasMediaLadera(int primeraEstacion, int segundaEstacion,
                                 std::vector<std::pair<std::string, double>> materiales, int numero,
                                 Proyecto* proyecto) {
  CrearTareas(*this, kMediaLadera, primeraEstacion, segundaEstacion, materiales, numero, proyecto);
}

void Eje::GenerarTareasAcarreoLibre(Proyecto& proyecto, int desde, int hasta) {
  const std::deque<std::string> marcados = CodigosMarcados(proyecto);
  if (!marcados.empty()) {
    const double d = proyecto.GetDistanciaAcarreoLibre();
    // Stations out of order are searched as the walk from the first profile searches them, through
    // an index of the sorted stations that takes in each compensation.
    std::optional<AlcanceDesordenado> desordenado;
    if (!PerfilesEnOrden()) desordenado.emplace(perfiles_);
    std::vector<Perfil*> candidatos;
    ListarAcarreoLibre(d, desordenado ? &*desordenado : nullptr, candidatos);
    int numero = PrimerNumeroLibre(proyecto, kAcarreoLibre, GetCodigo());
    for (Perfil* p : candidatos) {
      for (;;) {
        Perfil* h = DesmonteCercano(d, p, desordenado ? &*desordenado : nullptr);
        if (!h) break;
        const double x = p->GetVolumenTerraplen();
        if (!(x > 0.0) || !(h->SumarVolumenesDesmonte() > 0.0) ||
            !EnIntervalo(p->GetEstacion(), desde, hasta))
          break;
        std::deque<std::string> nombres = marcados;
        std::map<std::string, double> tomado;
        p->CompensarTerraplenConPerfil(nombres, x, tomado, *h);
        if (desordenado) {
          desordenado->Actualizar(h);
          desordenado->Actualizar(p);
        }
        if (!(p->GetVolumenTerraplen() < x)) break;
        CrearTareasAcarreoLibre(Truncado(h->GetEstacion()), Truncado(p->GetEstacion()), Entradas(tomado),
                                numero, &proyecto);
        ++numero;
        if (p->GetVolumenTerraplen() == 0.0) break;
      }
    }
  }
  ReconstruirTramos(proyecto);
}

void Eje::GenerarTareasMediaLadera(Proyecto& proyecto, int desde, int hasta) {
  const std::deque<std::string> marcados = CodigosMarcados(proyecto);
  if (!marcados.empty() && !perfiles_.empty()) {
    bool abierto = false;
    std::map<std::string, double> tomado;
    int inicio = 0;
    int numero = PrimerNumeroLibre(proyecto, kMediaLadera, GetCodigo());
    auto cerrar = [&](double estacion) {
      CrearTareasMediaLadera(inicio, Truncado(estacion), Entradas(tomado), numero, &proyecto);
      tomado.clear();
      ++numero;
      abierto = false;
    };
    for (const auto& perfil : perfiles_) {
      Perfil& p = *perfil;
      const double f = p.GetVolumenTerraplen();
      const double c = p.SumarVolumenesDesmonte();
      if (f > 0.0 && c > 0.0 && EnIntervalo(p.GetEstacion(), desde, hasta)) {
        inicio = Truncado(p.GetEstacion());
        std::deque<std::string> nombres = marcados;
        p.CompensarTerraplen(nombres, f, tomado);
        abierto = true;
      } else if (abierto && (f == 0.0 || c == 0.0)) {
        cerrar(p.GetEstacion());
      }
    }
    // A run still open at the last profile closes there: what it took goes into its tasks.
    if (abierto) cerrar(perfiles_.back()->GetEstacion());
  }
  ReconstruirTramos(proyecto);
}

void Eje::ReconstruirTramos(Proyecto& proyecto) {
  diagrama_.clear();
  perfilesDesmonte_.clear();
  perfilesTerraplen_.clear();
  const double umbral = proyecto.GetValorGeneral1();
  CalcularDesmontes(&proyecto, umbral);
  CalcularTerraplenes(umbral);
  CalcularSaneos(umbral);
}

}  // namespace mdt
