// The code table answers as a std::unordered_map over a long random run of additions, finds and
// removals, and walks its codes in the order they were added.
#include "core/tabla_codigos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

TEST(TablaCodigosTest, AnswersAsAHashMapAndWalksInTheOrderAdded) {
  struct Caso {
    const char* nombre;
    unsigned semilla;
    int codigos;      // distinct codes drawn from
    int operaciones;  // additions, finds and removals
    int quitarDe100;  // share of removals
    bool reservar;
  };
  const Caso casos[] = {
      {"few codes, many removals (slots shift back, dropped entries leave)", 7, 40, 20000, 40, false},
      {"thousands of codes, growing from empty", 11, 5000, 60000, 10, false},
      {"reserved ahead, no removals", 23, 3000, 20000, 0, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::mt19937 azar(caso.semilla);
    // Codes of every length up to 24 over a small alphabet (shared prefixes and tails, the empty
    // code, bytes above 127, codes that differ only by a trailing 0 byte).
    std::vector<std::string> codigos;
    std::unordered_set<std::string> distintos;
    std::uniform_int_distribution<int> longitud(0, 24);
    const std::string alfabeto("AB0#%\xF1\0", 7);
    while (static_cast<int>(codigos.size()) < caso.codigos) {
      std::string codigo;
      for (int n = longitud(azar); n > 0; --n) codigo += alfabeto[azar() % alfabeto.size()];
      if (distintos.insert(codigo).second) codigos.push_back(codigo);
    }

    TablaCodigos<int> tabla;
    if (caso.reservar) tabla.Reservar(codigos.size());
    std::unordered_map<std::string, int> modelo;
    // The model's codes in the order added (null where one was taken out) and where each stands.
    std::vector<const std::string*> orden;
    std::unordered_map<std::string, std::size_t> lugar;
    for (int i = 0; i < caso.operaciones; ++i) {
      const std::string& codigo = codigos[azar() % codigos.size()];
      const auto previo = modelo.find(codigo);
      const int tirada = static_cast<int>(azar() % 100);
      if (tirada < caso.quitarDe100) {
        ASSERT_EQ(tabla.Quitar(codigo), previo != modelo.end()) << codigo;
        if (previo != modelo.end()) {
          modelo.erase(previo);
          orden[lugar.at(codigo)] = nullptr;
        }
      } else if (tirada < 60) {
        const auto [valor, nuevo] = tabla.Insertar(codigo, i);
        ASSERT_EQ(nuevo, previo == modelo.end()) << codigo;
        if (nuevo) {
          modelo.emplace(codigo, i);
          lugar[codigo] = orden.size();
          orden.push_back(&codigo);
        } else {
          *valor += 1;  // the value answered is the one held
          previo->second += 1;
        }
      } else {
        // Asked for ahead or not, and with its hash given or not, a find answers the same.
        const uint64_t hash = HashCodigo(codigo);
        tabla.AnticiparHueco(hash);
        tabla.AnticiparEntrada(hash);
        const int* valor = tabla.Buscar(std::string_view(codigo));
        ASSERT_EQ(valor != nullptr, previo != modelo.end()) << codigo;
        ASSERT_EQ(std::as_const(tabla).Buscar(codigo, hash), valor) << codigo;
        if (valor) {
          ASSERT_EQ(*valor, previo->second) << codigo;
        }
      }
      ASSERT_EQ(tabla.Numero(), modelo.size());
    }
    for (const auto& [codigo, valor] : modelo) {
      ASSERT_TRUE(tabla.Contiene(codigo)) << codigo;
      EXPECT_EQ(*tabla.Buscar(codigo), valor) << codigo;
    }
    std::vector<std::string> recorrido;
    tabla.ParaCada([&](const std::string& codigo, int valor) {
      EXPECT_EQ(valor, modelo.at(codigo));
      recorrido.push_back(codigo);
    });
    std::vector<std::string> esperado;
    for (const std::string* codigo : orden)
      if (codigo) esperado.push_back(*codigo);
    EXPECT_EQ(recorrido, esperado);

    // Moved, a table holds the same, and the one moved from is empty and takes codes again.
    TablaCodigos<int> movida = std::move(tabla);
    EXPECT_EQ(movida.Numero(), modelo.size());
    EXPECT_TRUE(tabla.Vacia());  // NOLINT(bugprone-use-after-move): what a move leaves is defined
    EXPECT_EQ(tabla.Buscar(codigos.front()), nullptr);
    // A table without slots is asked for nothing.
    tabla.AnticiparHueco(HashCodigo(codigos.front()));
    tabla.AnticiparEntrada(HashCodigo(codigos.front()));
    EXPECT_EQ(tabla.Buscar(codigos.front(), HashCodigo(codigos.front())), nullptr);
    EXPECT_TRUE(tabla.Insertar(codigos.front(), 1).second);
    EXPECT_EQ(tabla.Numero(), 1U);
    tabla = std::move(movida);
    EXPECT_EQ(tabla.Numero(), modelo.size());
    EXPECT_TRUE(movida.Vacia());  // NOLINT(bugprone-use-after-move)
    for (const auto& [codigo, valor] : modelo) EXPECT_EQ(*tabla.Buscar(codigo), valor) << codigo;

    tabla.Vaciar();
    EXPECT_TRUE(tabla.Vacia());
    EXPECT_EQ(tabla.Buscar(codigos.front()), nullptr);
    EXPECT_TRUE(tabla.Insertar(codigos.front(), 1).second);
  }
}

}  // namespace
