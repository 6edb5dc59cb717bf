// The concept codes' names in each copy of a file that the larger benchmarks write by repeating a
// real one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Every concept code's name in copy `copia` (without marks), distinct from every other code's in
// every copy and within 20 characters: the code with "x<copia>" after it, cut to fit; a cut name
// another code took already (codes alike up to their last characters) ends in a number of its own.
inline std::unordered_map<std::string, std::string> NombresEnCopia(std::vector<std::string> codigos,
                                                                   int copia) {
  std::sort(codigos.begin(), codigos.end());
  codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
  std::unordered_map<std::string, std::string> nombres;
  std::unordered_set<std::string> tomados(codigos.begin(), codigos.end());
  const auto cortado = [](const std::string& base, const std::string& sufijo) {
    return base.substr(0, std::min<std::size_t>(base.size(), 20 - sufijo.size())) + sufijo;
  };
  for (const std::string& codigo : codigos) {
    std::string nombre = cortado(codigo, "x" + std::to_string(copia));
    for (int otro = 0; !tomados.insert(nombre).second; ++otro)
      nombre = cortado(codigo, "x" + std::to_string(copia) + "n" + std::to_string(otro));
    nombres.emplace(codigo, nombre);
  }
  return nombres;
}
