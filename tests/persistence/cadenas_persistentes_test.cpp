// Leading-run replacement, string-list merge and the search by information text.
#include "persistence/cadenas_persistentes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/persistence/base_prueba.h"

TEST(CadenasPersistentes, LeadingRunReplacement) {
  struct Caso {
    const char* antes;
    const char* despues;
  } casos[] = {{"__X", "!!X"}, {"_", "!"}, {"X_", "X_"}, {"", ""}, {"_ _", "! _"}};
  for (const auto& c : casos) {
    PtString texto(c.antes);
    EXPECT_EQ(ReemplazarCaracteresIniciales('_', '!', texto), 0);
    EXPECT_EQ(texto, c.despues) << c.antes;
  }
}

TEST(CadenasPersistentes, MergeSplitsAtByte255) {
  PtStringLSet origen, destino;
  origen.Append(
      PtString("A\xFF"
               "B\xFF\xFF"
               "C"));
  origen.Append(
      PtString("\xFF"
               "D"));
  origen.Append(
      PtString("E\xFF"
               "A\xFF"
               "F"));
  destino.Append(PtString("B"));
  FusionarListaCadenas(origen, destino);
  std::vector<std::string> textos;
  for (const PtString& s : destino.Items()) textos.push_back(s.Narrow());
  EXPECT_EQ(textos, (std::vector<std::string>{"B", "A", "E", "F"}));
}

class BuscarPorInformacion : public BasePrueba {};

TEST_F(BuscarPorInformacion, FindsTheMatchingObjectHeldOrNull) {
  ConceptoPruebaAllSet todos(base_);
  EXPECT_EQ(BuscarObjetoPorInformacion("x", todos), nullptr) << "empty set";
  auto* a = Guardar(new ConceptoPrueba("A"));
  auto* b = Guardar(new ConceptoPrueba("B"));
  const int retenciones = b->GetHoldCount();
  PtObject* hallado = BuscarObjetoPorInformacion(b->GetInfo(), todos);
  EXPECT_EQ(hallado, b);
  EXPECT_EQ(b->GetHoldCount(), retenciones + 1);
  EXPECT_EQ(a->GetHoldCount(), 1) << "the others are released";
  EXPECT_EQ(BuscarObjetoPorInformacion("no-such-info", todos), nullptr);
  hallado->Forget();
  a->Forget();
  b->Forget();
}
