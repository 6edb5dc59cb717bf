// Decompositions of units that come back to a unit, in a budget whose unit decompositions make no
// lines (it has no basic element): nothing stops such a file there, so the codes of each unit's
// lines are kept as the records come and the circles among them are reported once they are all
// read.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "validator/informe_fiebdc.h"
#include "validator/validar_fiebdc.h"

void ValidarFiebdc::AnotarDescomposicionSinLineas(const std::string& unidad,
                                                  const ListaAcotada<std::string>& codigos) {
  std::vector<std::string>& hijos = descomposicionesSinLineas_[unidad];
  hijos.clear();
  for (int i = 0; i < codigos.Numero(); ++i) hijos.push_back(codigos[i]);
}

bool ValidarFiebdc::InformarCiclosUnidades(bool primerBloque) {
  if (descomposicionesSinLineas_.empty()) return primerBloque;
  // A walk in depth without recursion: each unit is left once, grey while it is on the path.
  enum class Estado { Nuevo, EnCamino, Hecho };
  std::unordered_map<std::string, Estado> estados;
  struct Paso {
    const std::string* unidad;
    std::size_t siguiente;
  };
  std::vector<Paso> camino;
  // In code order, so that the report reads the same on every run.
  std::vector<const std::string*> raices;
  raices.reserve(descomposicionesSinLineas_.size());
  for (const auto& entrada : descomposicionesSinLineas_) raices.push_back(&entrada.first);
  std::sort(raices.begin(), raices.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  for (const std::string* unidad : raices) {
    const std::string& raiz = *unidad;
    if (estados[raiz] != Estado::Nuevo) continue;
    estados[raiz] = Estado::EnCamino;
    camino.push_back({&raiz, 0});
    while (!camino.empty()) {
      Paso& paso = camino.back();
      const auto lineas = descomposicionesSinLineas_.find(*paso.unidad);
      if (lineas == descomposicionesSinLineas_.end() || paso.siguiente == lineas->second.size()) {
        estados[*paso.unidad] = Estado::Hecho;
        camino.pop_back();
        continue;
      }
      const std::string& hijo = lineas->second[paso.siguiente++];
      // Only what is a unit's decomposition here takes part: an element or chapter ends the walk.
      const auto suyas = descomposicionesSinLineas_.find(hijo);
      if (suyas == descomposicionesSinLineas_.end()) continue;
      Estado& estado = estados[suyas->first];
      if (estado == Estado::Nuevo) {
        estado = Estado::EnCamino;
        camino.push_back({&suyas->first, 0});
      } else if (estado == Estado::EnCamino) {
        std::string circulo;
        bool dentro = false;
        for (const Paso& p : camino) {
          dentro = dentro || *p.unidad == hijo;
          if (dentro) circulo += *p.unidad + " -> ";
        }
        informe_.Aviso(primerBloque, lector_.RutaActual(),
                       "Descomposici\xF3n circular: la unidad " + hijo +
                           " est\xE1 en su propio descompuesto (" + circulo + hijo + ")");  // ó, á
        primerBloque = false;
      }
    }
  }
  return primerBloque;
}
