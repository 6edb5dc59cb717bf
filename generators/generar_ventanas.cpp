// Build tool: turns the UTF-8 window-text files and interface-object files into a C++ source
// holding the tables of core/tablas_ventanas.h.
//
// Window-text file: '#' comments; "[NAME]" starts a window; then one row per object:
//   OBJECT <TAB> text <TAB> hot-key character <TAB> hot-key position <TAB> quick tip
// Trailing fields may be left out; an empty hot key is none (0), an empty position is -1, an
// empty tip is none (null). Texts take the escapes \r \n \t \\.
// Interface-object file: the same rows, keyed by "M_" keys, without window lines; keys unique.
// Usage: generar_ventanas OUT.cpp V:NAME=FILE... I:NAME=FILE...
// Every window file must list the same windows in the same order. Fails with file:line.
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generators/generador_texto.h"
#include "platform/os/codepage.h"

namespace {

struct Fila {
  std::string objeto;
  std::string texto;  // Windows-1252
  std::string tecla;  // one character or empty
  int posicion = -1;
  bool conAyuda = false;
  std::string ayuda;
};

struct Ventana {
  std::string nombre;
  std::vector<Fila> filas;
};

// A wide literal of a Windows-1252 text, as Windows maps the code page to Unicode.
std::string LiteralAncho(const std::string& bytes) {
  std::string out = "L\"";
  for (char c : bytes) {
    const char32_t u = os::Windows1252ToUnicode(c);
    if (u >= 0x20 && u < 0x7F && u != '"' && u != '\\' && u != '?') {
      out += static_cast<char>(u);
    } else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\x%X\" L\"", static_cast<unsigned>(u));
      out += buf;
    }
  }
  return out + "\"";
}

std::vector<std::string> Campos(const std::string& linea) {
  std::vector<std::string> campos;
  std::size_t inicio = 0;
  while (true) {
    const auto tab = linea.find('\t', inicio);
    campos.push_back(linea.substr(inicio, tab == std::string::npos ? std::string::npos : tab - inicio));
    if (tab == std::string::npos) return campos;
    inicio = tab + 1;
  }
}

bool LeerFila(const std::string& linea, Fila& fila) {
  const auto utf8 = Campos(linea);
  if (utf8.empty() || utf8.size() > 5) return false;
  std::vector<std::string> campos;
  for (const auto& c : utf8) {
    auto bytes = os::Utf8ToWindows1252(c);
    if (!bytes) return false;
    campos.push_back(*bytes);
  }
  campos.resize(5);
  fila.objeto = campos[0];
  if (fila.objeto.empty() || !generador::Desescapar(campos[1], fila.texto)) return false;
  fila.tecla = campos[2];
  if (fila.tecla.size() > 1) return false;
  if (!campos[3].empty()) {
    if (campos[3].find_first_not_of("0123456789") != std::string::npos || campos[3].size() > 5) return false;
    fila.posicion = std::stoi(campos[3]);
  }
  fila.conAyuda = utf8.size() == 5 && !campos[4].empty();
  return !fila.conAyuda || generador::Desescapar(campos[4], fila.ayuda);
}

std::string Filas(const std::vector<Fila>& filas) {
  std::ostringstream out;
  for (const Fila& f : filas) {
    out << "    {" << generador::Literal(f.objeto) << ", " << LiteralAncho(f.texto) << ", "
        << (f.tecla.empty() ? 0u : static_cast<unsigned>(os::Windows1252ToUnicode(f.tecla[0]))) << ", "
        << f.posicion << ", " << (f.conAyuda ? LiteralAncho(f.ayuda) : "nullptr") << "},\n";
  }
  out << "    {nullptr, nullptr, 0, -1, nullptr},\n";
  return out.str();
}

// Reads a file into windows (window files) or into the rows of one nameless window.
bool Leer(const std::string& fichero, bool ventanas, std::vector<Ventana>& salida) {
  std::ifstream in(fichero, std::ios::binary);
  if (!in) {
    std::cerr << fichero << ": cannot open\n";
    return false;
  }
  if (!ventanas) salida.push_back({});
  std::set<std::string> claves;
  std::string linea;
  for (int numero = 1; std::getline(in, linea); ++numero) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (linea.empty() || linea[0] == '#') continue;
    if (ventanas && linea.front() == '[') {
      if (linea.back() != ']' || linea.size() < 3) {
        std::cerr << fichero << ":" << numero << ": malformed window line ([NAME])\n";
        return false;
      }
      salida.push_back({linea.substr(1, linea.size() - 2), {}});
      continue;
    }
    Fila fila;
    if (salida.empty() || !LeerFila(linea, fila)) {
      std::cerr
          << fichero << ":" << numero
          << ": malformed row (OBJECT<TAB>text<TAB>hot key<TAB>position<TAB>tip, after a [WINDOW] line)\n";
      return false;
    }
    if (!ventanas && !claves.insert(fila.objeto).second) {
      std::cerr << fichero << ":" << numero << ": repeated key " << fila.objeto << "\n";
      return false;
    }
    salida.back().filas.push_back(fila);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: generar_ventanas OUT.cpp V:NAME=FILE... I:NAME=FILE...\n";
    return 2;
  }
  std::ostringstream out;
  out << "// Generated from resources/ventanas and resources/interfaz by generar_ventanas; do not edit.\n"
      << "#include \"core/tablas_ventanas.h\"\n\n";
  std::vector<std::string> primeras;  // window names of the first window file
  std::string primerFichero;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    if (arg.size() < 3 || arg[1] != ':' || (arg[0] != 'V' && arg[0] != 'I') || eq == std::string::npos) {
      std::cerr << "bad argument " << arg << "\n";
      return 2;
    }
    const bool ventanas = arg[0] == 'V';
    const std::string nombre = arg.substr(2, eq - 2);
    const std::string fichero = arg.substr(eq + 1);
    std::vector<Ventana> leidas;
    if (!Leer(fichero, ventanas, leidas)) return 1;
    if (!ventanas) {
      out << "const ObjetoInterfaz " << nombre << "[] = {\n" << Filas(leidas.front().filas) << "};\n\n";
      continue;
    }
    std::vector<std::string> nombres;
    for (std::size_t v = 0; v < leidas.size(); ++v) {
      nombres.push_back(leidas[v].nombre);
      out << "static const FilaVentana " << nombre << "_" << v << "[] = {\n"
          << Filas(leidas[v].filas) << "};\n";
    }
    if (primerFichero.empty()) {
      primerFichero = fichero;
      primeras = nombres;
    } else if (nombres != primeras) {
      std::cerr << fichero << ": the windows differ from those of " << primerFichero
                << " (same windows, same order in every language)\n";
      return 1;
    }
    out << "const IndiceVentana " << nombre << "[] = {\n";
    for (std::size_t v = 0; v < leidas.size(); ++v)
      out << "    {" << generador::Literal(leidas[v].nombre) << ", " << nombre << "_" << v << "},\n";
    out << "    {nullptr, nullptr},\n};\n\n";
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << out.str();
  return file ? 0 : 1;
}
