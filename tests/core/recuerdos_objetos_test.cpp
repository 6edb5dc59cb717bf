// The memo table answers as a std::map over a long random run of look-ups, replacements and
// rounds given up, for keys that differ in the database alone, the object alone or the small key
// alone; a value replaced takes the new one's decimals.
#include "core/recuerdos_objetos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <tuple>

#include "core/dinero.h"

namespace {

struct ColumnaProceso {
  int32_t columna;
  int32_t proceso;
  bool operator==(const ColumnaProceso&) const = default;
  uint64_t Bits() const {
    return static_cast<uint64_t>(static_cast<uint32_t>(columna)) << 32 | static_cast<uint32_t>(proceso);
  }
};

TEST(RecuerdosObjetosTest, AnswersAsAMapAcrossGrowthAndRoundsGivenUp) {
  struct Caso {
    const char* nombre;
    unsigned semilla;
    int objetos;      // identities drawn from (sequences one after another, as a database hands out)
    int operaciones;  // look-ups and remembrances
    int olvidarDe1000;
  };
  const Caso casos[] = {
      {"thousands of objects, growing from empty, never given up", 3, 20000, 120000, 0},
      {"rounds given up often, the room kept", 5, 3000, 60000, 4},
      {"a few objects, rounds given up now and then", 9, 40, 20000, 20},
  };
  const int bases[2] = {0, 0};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::mt19937 azar(caso.semilla);
    std::uniform_int_distribution<int> objeto(1, caso.objetos);
    std::uniform_int_distribution<int> pequeno(0, 1);
    std::uniform_int_distribution<int> porMil(0, 999);
    RecuerdosObjetos<ColumnaProceso, Dinero> tabla;
    std::map<std::tuple<const void*, uint64_t, int, int>, Dinero> modelo;
    for (int n = 0; n < caso.operaciones; ++n) {
      if (porMil(azar) < caso.olvidarDe1000) {
        tabla.Olvidar();
        modelo.clear();
        ASSERT_EQ(tabla.Numero(), 0U);
      }
      const void* base = &bases[pequeno(azar)];
      const auto id = static_cast<uint64_t>(objeto(azar));
      const ColumnaProceso clave{pequeno(azar), pequeno(azar)};
      const auto k = std::make_tuple(base, id, clave.columna, clave.proceso);
      if (pequeno(azar) == 0) {
        const Dinero valor(static_cast<double>(n) / 100.0, static_cast<uint8_t>(n % 4));
        tabla.Poner(base, id, clave, valor);
        // Replaced, not assigned: an amount's assignment keeps its own decimals.
        modelo.erase(k);
        modelo.emplace(k, valor);
      }
      const Dinero* hallado = tabla.Buscar(base, id, clave);
      const auto esperado = modelo.find(k);
      ASSERT_EQ(hallado != nullptr, esperado != modelo.end()) << n;
      if (hallado) {
        EXPECT_EQ(hallado->Valor(), esperado->second.Valor()) << n;
        EXPECT_EQ(hallado->Decimales(), esperado->second.Decimales()) << n;
      }
    }
    EXPECT_EQ(tabla.Numero(), modelo.size());
    // Every key the model holds is found after the run, and one it does not hold is not.
    for (const auto& [k, valor] : modelo) {
      const Dinero* hallado = tabla.Buscar(std::get<0>(k), std::get<1>(k), {std::get<2>(k), std::get<3>(k)});
      ASSERT_NE(hallado, nullptr);
      EXPECT_EQ(hallado->Valor(), valor.Valor());
    }
    EXPECT_EQ(tabla.Buscar(&bases[0], static_cast<uint64_t>(caso.objetos) + 1, {0, 0}), nullptr);
  }
}

}  // namespace
