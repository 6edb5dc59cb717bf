// Test scaffolding, not the validator's reader: the records of a FIEBDC-3 file as plain text and
// their fields split by a separator.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The parts of the text between separators (line ends dropped); one empty part for empty text.
inline std::vector<std::string> Partir(const std::string& texto, char separador) {
  std::vector<std::string> partes(1);
  for (char c : texto) {
    if (c == separador)
      partes.emplace_back();
    else if (c != '\r' && c != '\n')
      partes.back() += c;
  }
  return partes;
}

// The records of the file, each from its "~" letter to the next record.
inline std::vector<std::string> Registros(const std::string& ruta) {
  std::ifstream fichero(ruta, std::ios::binary);
  std::stringstream contenido;
  contenido << fichero.rdbuf();
  const std::string texto = contenido.str();
  std::vector<std::string> registros;
  for (size_t inicio = texto.find('~'); inicio != std::string::npos;) {
    const size_t fin = texto.find("\n~", inicio);
    registros.push_back(texto.substr(inicio, fin == std::string::npos ? fin : fin + 1 - inicio));
    inicio = fin == std::string::npos ? fin : fin + 1;
  }
  return registros;
}
