// Build tool: turns the UTF-8 literal files (KEY<TAB>text per line, '#' comments, escapes \r \n
// \t \\) into a C++ source holding the Windows-1252 tables of core/tablas_literales.h.
// Usage: generar_literales OUT.cpp NAME=FILE...   Fails with file:line on a malformed row.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "generators/generador_texto.h"
#include "platform/os/codepage.h"

namespace {

using generador::Desescapar;
using generador::Literal;

bool Tabla(const std::string& nombre, const std::string& fichero, std::ostream& out) {
  std::ifstream in(fichero, std::ios::binary);
  if (!in) {
    std::cerr << fichero << ": cannot open\n";
    return false;
  }
  out << "const FilaLiteral " << nombre << "[] = {\n";
  std::string linea;
  for (int numero = 1; std::getline(in, linea); ++numero) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (linea.empty() || linea[0] == '#') continue;
    const auto tab = linea.find('\t');
    std::string texto;
    const auto clave = os::Utf8ToWindows1252(linea.substr(0, tab));
    const auto bytes = tab == std::string::npos ? std::nullopt : os::Utf8ToWindows1252(linea.substr(tab + 1));
    if (!clave || clave->empty() || !bytes || !Desescapar(*bytes, texto)) {
      std::cerr << fichero << ":" << numero << ": malformed row (KEY<TAB>text in Windows-1252 characters)\n";
      return false;
    }
    out << "    {" << Literal(*clave) << ", " << Literal(texto) << "},\n";
  }
  out << "    {nullptr, nullptr},\n};\n\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: generar_literales OUT.cpp NAME=FILE...\n";
    return 2;
  }
  std::ostringstream out;
  out << "// Generated from resources/literales by generar_literales; do not edit.\n"
      << "#include \"core/tablas_literales.h\"\n\n";
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    if (eq == std::string::npos || !Tabla(arg.substr(0, eq), arg.substr(eq + 1), out)) return 1;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << out.str();
  return file ? 0 : 1;
}
