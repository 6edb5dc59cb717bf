// Decompositions of units that come back to a unit. Where a decomposition makes lines, the line
// that would close the circle is refused and becomes an undefined element of its code, which
// reads as if the code had no ~C record; where it makes none (a budget without basic elements)
// nothing stops such a file. Either way the units each unit's decomposition names are kept as the
// records come, and the circles among them are named once they are all read.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "validator/ejecucion_validacion.h"
#include "validator/informe_fiebdc.h"

void EjecucionValidacion::AnotarDescomposicionUnidad(const std::string& unidad,
                                                     std::vector<std::string> codigos) {
  if (codigos.empty()) {
    descomposicionesUnidades_.erase(unidad);
    return;
  }
  descomposicionesUnidades_[unidad] = std::move(codigos);
}

bool EjecucionValidacion::InformarCiclosUnidades(bool primerBloque) {
  if (descomposicionesUnidades_.empty()) return primerBloque;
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
  raices.reserve(descomposicionesUnidades_.size());
  for (const auto& entrada : descomposicionesUnidades_) raices.push_back(&entrada.first);
  std::sort(raices.begin(), raices.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  for (const std::string* unidad : raices) {
    const std::string& raiz = *unidad;
    if (estados[raiz] != Estado::Nuevo) continue;
    estados[raiz] = Estado::EnCamino;
    camino.push_back({&raiz, 0});
    while (!camino.empty()) {
      Paso& paso = camino.back();
      const auto lineas = descomposicionesUnidades_.find(*paso.unidad);
      if (lineas == descomposicionesUnidades_.end() || paso.siguiente == lineas->second.size()) {
        estados[*paso.unidad] = Estado::Hecho;
        camino.pop_back();
        continue;
      }
      const std::string& hijo = lineas->second[paso.siguiente++];
      // Only what is a unit's decomposition here takes part: an element or chapter ends the walk.
      const auto suyas = descomposicionesUnidades_.find(hijo);
      if (suyas == descomposicionesUnidades_.end()) continue;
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
  // Named once: a later run starts from none.
  std::unordered_map<std::string, std::vector<std::string>>().swap(descomposicionesUnidades_);
  return primerBloque;
}
