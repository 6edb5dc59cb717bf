// The haul network's graph as a Graphviz file.
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "mdt/grafo_acarreo.h"
#include "platform/os/codepage.h"
#include "platform/os/files.h"

namespace {

// Rewrites the string in place, turning every `de` character into `a`; characters that do not
// match are left alone.
void Reemplazar(std::string& texto, char de, char a) {
  for (char& c : texto) {
    if (c == de) c = a;
  }
}

// A Graphviz identifier: the name in UTF-8 between double quotes, with '"' and '\' escaped.
std::string Identificador(std::string_view nombre) {
  std::string salida = "\"";
  // The name is converted from Windows-1252 to UTF-8 before escaping. Bytes of multibyte UTF-8
  // sequences are all 0x80 or above, so they can never equal '"' or '\' and are copied unchanged.
  for (const char c : os::Windows1252ToUtf8(nombre)) {
    if (c == '"' || c == '\\') salida += '\\';
    salida += c;
  }
  return salida + '"';
}

std::string TextoDot(const GrafoAcarreo& grafo) {
  // Whose entry equals an edge's source draws the edge black.
  const std::vector<std::size_t> colores(boost::num_vertices(grafo), 0);
  std::string texto =
      "digraph D {\n  rankdir=LR\n  size=\"4,3\"\n  ratio=\"fill\"\n  edge[style=\"bold\"]\n"
      "  node[shape=\"circle\"]\n";
  for (const auto e : boost::make_iterator_range(boost::edges(grafo))) {
    const auto a = boost::source(e, grafo);
    const auto b = boost::target(e, grafo);
    std::string origen = grafo[a].nombre;
    std::string destino = grafo[b].nombre;
    // Both ends have '-' turned into '_' before quoting, so an edge's two names are written under
    // the same rule.
    Reemplazar(origen, '-', '_');
    Reemplazar(destino, '-', '_');
    Reemplazar(origen, '\xE1', 'a');
    texto += Identificador(origen) + " -> " + Identificador(destino) + "[label=\"" +
             std::to_string(grafo[e].distancia) + '"' +
             (colores[b] == a ? ", color=\"black\"" : ", color=\"grey\"") + "]";
  }
  return texto + "}";
}

[[noreturn]] void NoSeAbre(const std::string& ruta) {
  throw std::runtime_error("No se puede abrir el fichero." + ruta);
}

}  // namespace

// The whole text is built before any file is touched, so a failure while building leaves the
// destination as it was. The text goes to a new sibling file, which is written, synced, closed and
// then swapped in with ReplaceFile. Every failure ends in std::runtime_error naming the path.
void EscribirGrafoDot(const GrafoAcarreo& grafo, const std::string& ruta) {
  const std::string texto = TextoDot(grafo);
  const std::optional<std::string> destino = os::SaveTarget(ruta);
  if (!destino) NoSeAbre(ruta);
  std::string nuevo;
  std::FILE* f = nullptr;
  // Tries the names `destino.nuevo0` through `destino.nuevo99`. Only a name that is already taken
  // moves on to the next number, so if `.nuevo0` exists the file becomes `.nuevo1`. Any other
  // creation failure stops the loop at once.
  for (int n = 0; n < 100 && f == nullptr; ++n) {
    nuevo = *destino + ".nuevo" + std::to_string(n);
    bool ocupado = false;
    f = os::CreateNewFile(nuevo, &ocupado);
    if (f == nullptr && !ocupado) break;
  }
  if (f == nullptr) NoSeAbre(ruta);
  const bool escrito = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size() && os::SyncFile(f);
  const bool cerrado = std::fclose(f) == 0;
  // Removing the new file on failure leaves nothing behind, and the destination is replaced only
  // after its data is written and synced.
  if (!escrito || !cerrado || !os::ReplaceFile(nuevo, *destino)) {
    os::RemoveFile(nuevo);
    NoSeAbre(ruta);
  }
}
