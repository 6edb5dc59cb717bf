// The index of pending stores keeps the list as a plain list with a search would: each object once,
// in the order first added, a dropped one's place emptied and the later ones where they were, over
// a long random run that grows the table, drops objects (the slots after them shift back) and adds
// them again.
#include "validator/indice_diferidos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

TEST(IndiceDiferidosTest, KeepsTheListAsASearchOfItWould) {
  struct Caso {
    const char* nombre;
    unsigned semilla;
    int objetos;
    int operaciones;
    int quitarDe100;
  };
  const Caso casos[] = {
      {"thousands of objects, few dropped", 3, 20000, 80000, 10},
      {"a few objects, many dropped", 5, 30, 20000, 45},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Addresses a fixed step apart, as objects of one size lie; never read.
    std::vector<uint64_t> memoria(static_cast<std::size_t>(caso.objetos) * 4);
    auto objeto = [&](int k) {
      return reinterpret_cast<PtObject*>(&memoria[static_cast<std::size_t>(k) * 4]);
    };
    std::mt19937 azar(caso.semilla);
    std::uniform_int_distribution<int> cual(0, caso.objetos - 1);
    std::uniform_int_distribution<int> porCien(0, 99);
    IndiceDiferidos indice;
    std::vector<PtObject*> lista;
    std::vector<PtObject*> esperada;
    std::unordered_map<PtObject*, std::size_t> posiciones;  // where each present one stands in it
    for (int pasada = 0; pasada < 2; ++pasada) {
      for (int n = 0; n < caso.operaciones; ++n) {
        PtObject* o = objeto(cual(azar));
        const auto donde = posiciones.find(o);
        const bool esta = donde != posiciones.end();
        if (porCien(azar) < caso.quitarDe100) {
          ASSERT_EQ(indice.Quitar(o, lista), esta) << n;
          if (esta) {
            esperada[donde->second] = nullptr;
            posiciones.erase(donde);
          }
        } else {
          ASSERT_EQ(indice.Anadir(o, lista), !esta) << n;
          if (!esta) {
            posiciones.emplace(o, esperada.size());
            esperada.push_back(o);
          }
        }
      }
      EXPECT_EQ(lista, esperada);
      EXPECT_EQ(indice.Numero(), posiciones.size());
      // The next pass starts from an empty list with the room kept.
      indice.Vaciar();
      lista.clear();
      esperada.clear();
      posiciones.clear();
      EXPECT_FALSE(indice.Quitar(objeto(0), lista));
    }
  }
}

}  // namespace
