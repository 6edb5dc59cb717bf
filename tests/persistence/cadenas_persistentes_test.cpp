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

TEST_F(BuscarPorInformacion, LoadsByTheTextsIdentityOnlyInItsOwnDatabase) {
  auto* a = Guardar(new ConceptoPrueba("A"));
  auto* b = Guardar(new ConceptoPrueba("B"));
  auto* otra = Guardar(new ConceptoPrueba("X"), copias_);  // same class and sequence as A
  ASSERT_EQ(otra->GetObjId(), a->GetObjId());
  const std::string infoB = b->GetInfo().Narrow();
  const std::string infoA = a->GetInfo().Narrow();
  a->Forget();  // out of memory: the load reads it from the file
  const std::string baseId = infoB.substr(0, infoB.find('-'));

  PtObject* hallado = CargarObjetoPorInformacion(PtString(infoB), base_);
  EXPECT_EQ(hallado, b);
  hallado->Forget();
  hallado = CargarObjetoPorInformacion(PtString(infoA), base_);
  ASSERT_NE(hallado, nullptr);
  EXPECT_EQ(static_cast<ConceptoPrueba*>(hallado)->ObtenerCodigo(), "A");
  ASSERT_EQ(hallado->Delete(0), 0);
  hallado->Forget();

  struct Caso {
    const char* nombre;
    std::string texto;
    PtBase* base;
  } casos[] = {
      {"another database's object", infoA, copias_},
      {"deleted", infoA, base_},
      {"empty", "", base_},
      {"no separators", "x", base_},
      {"no database id", infoB.substr(baseId.size()), base_},
      {"not numbers", baseId + "-a-b", base_},
      {"empty sequence", baseId + "-9101-", base_},
      {"sequence 0", baseId + "-9101-0", base_},
      {"sequence out of range", baseId + "-9101-1099511627776", base_},
      {"class out of range", baseId + "-16777216-1", base_},
      {"sign", baseId + "-9101-+1", base_},
      {"no such object", baseId + "-9101-999999", base_},
      {"no database", infoB, nullptr},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(CargarObjetoPorInformacion(PtString(c.texto), c.base), nullptr) << c.nombre;
  }
  b->Forget();
  otra->Forget();
}

// A database copied as a file (open), and a copy of that copy (closed): an object the source held
// keeps its information text in the copies (the text loads it there); objects made afterwards in
// the source and in each copy, of the same class and sequence, get texts of their own, and each
// loads nothing in the other databases. Also after reopening.
TEST_F(BuscarPorInformacion, CopiesKeepTheTextsOfWhatTheyHeldAndMakeTextsOfTheirOwn) {
  auto* a = Guardar(new ConceptoPrueba("A"));
  const std::string infoA = a->GetInfo().Narrow();
  a->Forget();
  PtBase copiador;
  ASSERT_EQ(copiador.Connect("LOCAL"), 0);
  ASSERT_EQ(copiador.Copy("obras/db", "copia1"), 0);
  ASSERT_EQ(copiador.Copy("copia1", "copia2"), 0);
  Reabrir();  // the source hands out sequences from its reservation again, as its copies do
  std::vector<PtBase*> bases = {base_, nullptr, nullptr};
  const char* rutas[] = {"obras/db", "copia1", "copia2"};
  std::vector<std::string> nuevos;
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez == 0 ? "made" : "reopened");
    if (vez == 1) {
      Reabrir();
      bases[0] = base_;
      for (int k = 1; k < 3; ++k) ASSERT_EQ(PtBase::POET()->UngetBase(bases[k]), 0);
    }
    for (int k = 1; k < 3; ++k) ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", rutas[k], bases[k], 2), 0);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(rutas[k]);
      PtObject* hallado = CargarObjetoPorInformacion(PtString(infoA), bases[k]);
      ASSERT_NE(hallado, nullptr);
      EXPECT_EQ(static_cast<ConceptoPrueba*>(hallado)->ObtenerCodigo(), "A");
      EXPECT_EQ(hallado->GetInfo().Narrow(), infoA);
      hallado->Forget();
      if (vez == 0) {
        auto* nuevo = Guardar(new ConceptoPrueba("N"), bases[k]);
        nuevos.push_back(nuevo->GetInfo().Narrow());
        nuevo->Forget();
      }
    }
    for (int k = 0; k < 3; ++k) {
      const std::string& texto = nuevos[k];
      // The same class and sequence in the three: only the database id tells them apart.
      EXPECT_EQ(texto.substr(texto.find('-')), nuevos[0].substr(nuevos[0].find('-')));
      for (int otra = 0; otra < 3; ++otra) {
        SCOPED_TRACE(std::string(rutas[k]) + " in " + rutas[otra]);
        PtObject* hallado = CargarObjetoPorInformacion(PtString(texto), bases[otra]);
        EXPECT_EQ(hallado != nullptr, otra == k);
        if (hallado) hallado->Forget();
      }
    }
  }
  for (int k = 1; k < 3; ++k) ASSERT_EQ(PtBase::POET()->UngetBase(bases[k]), 0);
}
