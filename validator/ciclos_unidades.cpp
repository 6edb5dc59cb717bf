// Decompositions of units that come back to a unit. Where a decomposition makes lines, the line
// that would close the circle is refused and becomes an undefined element of its code, which
// reads as if the code had no ~C record; where it makes none (a budget without basic elements)
// nothing stops such a file. Either way the units each unit's decomposition names are kept as the
// records come, and the record that closes a circle names it among its own messages.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "validator/ejecucion_validacion.h"

bool EjecucionValidacion::CaminoHastaUnidad(const std::string& desde, const std::string& unidad,
                                            std::vector<const std::string*>& camino) const {
  camino.clear();
  if (desde == unidad) {
    camino.push_back(&unidad);
    return true;
  }
  // Only a unit that some decomposition names can be reached, and only from a decomposed one.
  if (unidadesNombradas_.find(unidad) == unidadesNombradas_.end()) return false;
  const auto primera = descomposicionesUnidades_.find(desde);
  if (primera == descomposicionesUnidades_.end()) return false;
  // A walk in depth without recursion, each decomposed unit entered once.
  struct Paso {
    const std::string* codigo;
    const std::vector<std::string>* lineas;
    std::size_t siguiente;
  };
  std::vector<Paso> pasos{{&primera->first, &primera->second, 0}};
  std::unordered_set<const std::string*> vistos{&primera->first};
  while (!pasos.empty()) {
    Paso& paso = pasos.back();
    if (paso.siguiente == paso.lineas->size()) {
      pasos.pop_back();
      continue;
    }
    const std::string& hijo = (*paso.lineas)[paso.siguiente++];
    if (hijo == unidad) {
      for (const Paso& p : pasos) camino.push_back(p.codigo);
      camino.push_back(&unidad);
      return true;
    }
    const auto suyas = descomposicionesUnidades_.find(hijo);
    if (suyas != descomposicionesUnidades_.end() && vistos.insert(&suyas->first).second)
      pasos.push_back({&suyas->first, &suyas->second, 0});
  }
  return false;
}

void EjecucionValidacion::AnotarDescomposicionUnidad(const std::string& unidad,
                                                     std::vector<std::string> codigos,
                                                     ListaAcotada<std::string>& errores) {
  // A later record of the unit replaces what an earlier one named.
  if (const auto anterior = descomposicionesUnidades_.find(unidad);
      anterior != descomposicionesUnidades_.end()) {
    for (const std::string& codigo : anterior->second)
      if (const auto nombrada = unidadesNombradas_.find(codigo);
          nombrada != unidadesNombradas_.end() && --nombrada->second == 0)
        unidadesNombradas_.erase(nombrada);
    descomposicionesUnidades_.erase(anterior);
  }
  // A code that leads back to the unit closes a circle here: the record names it, and the code is
  // kept out of what the unit names (its line made no use of the unit either), so what is kept has
  // no circle and each one is named by the record that closed it.
  std::vector<std::string> nombrados;
  std::vector<std::string> cerrados;
  std::vector<const std::string*> camino;
  for (std::string& codigo : codigos) {
    if (std::find(cerrados.begin(), cerrados.end(), codigo) != cerrados.end()) continue;
    if (CaminoHastaUnidad(codigo, unidad, camino)) {
      std::string circulo;
      for (const std::string* paso : camino) circulo += *paso + " -> ";
      errores.Anadir("Descomposici\xF3n circular: la unidad " + codigo +
                     " est\xE1 en su propio descompuesto (" + circulo + codigo + ")");  // ó, á
      cerrados.push_back(std::move(codigo));
      continue;
    }
    ++unidadesNombradas_[codigo];
    nombrados.push_back(std::move(codigo));
  }
  if (!nombrados.empty()) descomposicionesUnidades_.emplace(unidad, std::move(nombrados));
}

void EjecucionValidacion::OlvidarDescomposicionesUnidades() {
  std::unordered_map<std::string, std::vector<std::string>>().swap(descomposicionesUnidades_);
  std::unordered_map<std::string, int>().swap(unidadesNombradas_);
}
