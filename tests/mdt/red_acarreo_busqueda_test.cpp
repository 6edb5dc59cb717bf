// Searches stopped once their choices are decided give the same movements, paths and balances as
// searches run to the end with every choice made by walking all vertices: random networks with
// ties (zero and repeated distances), unreachable parts and sources that do not start a pass.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/red_acarreo.h"
#include "mdt/tarea.h"
#include "red_ayudas.h"

namespace {

// Every task, for the senders their movements: origin, destination, quantity, distance and path.
std::string Resultado(mdt::Proyecto& p) {
  std::string texto;
  for (const auto& t : p.GetTareas()) {
    texto += t->GetCodigo() + "=" + std::to_string(t->GetCantidadActual()) + "\n";
    if (const auto c = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(t)) {
      for (const auto& m : c->GetMovimientos()) {
        texto += "  " + m->GetOrigen() + " > " + m->GetDestino() + " " + std::to_string(m->GetCantidad()) +
                 " " + std::to_string(m->GetDistancia()) + " [" + Camino(*m) + "]\n";
      }
    }
  }
  const auto& g = p.GetRedAcarreo().GetGrafo();
  for (std::size_t v = 0; v < boost::num_vertices(g); ++v) texto += std::to_string(g[v].saldo) + " ";
  return texto;
}

// A network of `n` locations on a few areas: each location vertex with its junction, junctions
// joined at random (short, often equal or zero distances), tasks for every location.
void Construir(mdt::Proyecto& p, const std::shared_ptr<mdt::Elemento>& material, unsigned semilla) {
  std::mt19937 azar(semilla);
  const auto entre = [&azar](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  auto& g = p.GetRedAcarreo().GetGrafo();
  const int n = entre(4, 40);
  std::vector<std::size_t> uniones;
  for (int i = 0; i < n; ++i) {
    const int saldo = entre(-60, 60);
    const std::string codigo = (saldo > 0 ? "D" : "F") + std::to_string(i);
    if (saldo > 0)
      p.AgregarTarea(std::make_shared<mdt::TareaConAcarreos>(codigo, "", "m3", saldo, saldo, material));
    else
      p.AgregarTarea(std::make_shared<mdt::Tarea>(codigo, "", "m3", saldo, saldo));
    VerticeRed t;
    t.estacion = entre(0, 20) * 10;
    t.nombre = codigo + "_" + std::to_string(t.estacion);
    t.saldo = saldo;
    t.codigoArea = "A" + std::to_string(entre(0, 3));
    t.nombreArea = t.codigoArea;
    t.troncalOSinMarcas = entre(0, 5) != 0;
    VerticeRed j = t;
    j.nombre = t.codigoArea + "_" + std::to_string(t.estacion);
    j.saldo = 0;
    j.nodoDeCamino = true;
    const auto vt = AgregarVerticeRed(g, t);
    const auto vj = AgregarVerticeRed(g, j);
    boost::add_edge(vt, vj, AristaRed{}, g);
    boost::add_edge(vj, vt, AristaRed{}, g);
    uniones.push_back(vj);
  }
  const int aristas = entre(n / 2, 2 * n);
  for (int k = 0; k < aristas; ++k) {
    const auto a = uniones[static_cast<std::size_t>(entre(0, n - 1))];
    const auto b = uniones[static_cast<std::size_t>(entre(0, n - 1))];
    const int d = entre(0, 4) * 10;
    boost::add_edge(a, b, AristaRed{{}, d}, g);
    boost::add_edge(b, a, AristaRed{{}, d}, g);
  }
}

TEST(RedAcarreoBusqueda, LaBusquedaDetenidaDaLoMismoQueLaCompleta) {
  for (unsigned semilla = 1; semilla <= 150; ++semilla) {
    std::string resultados[2];
    for (const bool completa : {false, true}) {
      mdt::Proyecto p("P", "");
      const auto material = std::make_shared<mdt::Elemento>("M", &p, false);
      Construir(p, material, semilla);
      auto& red = p.GetRedAcarreo();
      red.SetBusquedaCompleta(completa);
      std::string rutas;
      for (const char* origen : {"D1", "D2", "F3"}) {
        if (const auto m = red.RutaDesde(origen))
          rutas += m->GetDestino() + " " + std::to_string(m->GetDistancia()) + " [" + Camino(*m) + "]\n";
      }
      if (semilla % 2 == 0) {
        red.CubrirDeficits();
        red.RepartirExcedentes();
      } else {
        red.RepartirExcedentes();
        red.CubrirDeficits();
      }
      resultados[completa ? 1 : 0] = rutas + Resultado(p);
    }
    ASSERT_EQ(resultados[0], resultados[1]) << "semilla " << semilla;
  }
}

}  // namespace
