/*
 * Checks the concept list's find by code against a plain walk from the front. With repeated codes
 * the first concept wins, and codes match exactly: case counts and the empty code is never found.
 * Front and middle insertion, appending, the hashed find, the batch find and emptying all keep
 * answering what the walk answers.
 */
#include "fiebdc/lista_conceptos_fiebdc.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

ConceptoFiebdc Concepto(const std::string& codigo, const std::string& resumen = "",
                        int32_t tipo = ConceptoUnidad) {
  return ConceptoFiebdc(codigo, "", resumen, "", tipo);
}

// What a walk of the list answers.
int BuscarRecorriendo(const ListaConceptosFiebdc& lista, const std::string& codigo) {
  for (int i = 0; i < lista.Numero(); ++i)
    if (lista[i].Codigo() == codigo) return i;
  return ListaConceptosFiebdc::kNoEncontrado;
}

TEST(ListaConceptosFiebdcTest, FindsTheFirstConceptOfExactlyThatCode) {
  ListaConceptosFiebdc lista;
  lista.Anadir(Concepto("A1", "primero"));
  lista.Anadir(Concepto("B"));
  lista.Anadir(Concepto("A1", "segundo"));
  // Two concepts have code "A1"; the find answers the earlier one, index 0, as the summary check
  // confirms.
  EXPECT_EQ(lista.Buscar("A1"), 0);
  EXPECT_EQ(lista[lista.Buscar("A1")].Resumen(), "primero");
  EXPECT_EQ(lista.Buscar("a1"), ListaConceptosFiebdc::kNoEncontrado);
  EXPECT_EQ(lista.Buscar(""), ListaConceptosFiebdc::kNoEncontrado);
  EXPECT_EQ(lista.Buscar("B"), 1);
  EXPECT_EQ(lista.Lista().Buscar(Concepto("B")), 1);
}

TEST(ListaConceptosFiebdcTest, RootsAndChaptersInsertedAtTheFrontMoveTheOthers) {
  ListaConceptosFiebdc lista;
  int raices = 0;
  lista.Anadir(Concepto("U1"));
  // raices counts roots and chapters at the front. Traced: C1 at 0 and U1 after it, U2 appended,
  // OBRA at 0, C2 at 2, then U2 at 3.
  lista.Insertar(raices++, Concepto("C1", "capitulo"));  // a chapter before the root
  lista.Anadir(Concepto("U2"));
  lista.Insertar(0, Concepto("OBRA"));  // the root at the front
  ++raices;
  lista.Insertar(raices++, Concepto("C2"));
  lista.Insertar(raices++, Concepto("U2", "capitulo"));  // a chapter whose code a unit already has
  const std::vector<std::string> orden = {"OBRA", "C1", "C2", "U2", "U1", "U2"};
  ASSERT_EQ(lista.Numero(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(lista[i].Codigo(), orden[static_cast<std::size_t>(i)]);
    EXPECT_EQ(lista.Buscar(orden[static_cast<std::size_t>(i)]), BuscarRecorriendo(lista, lista[i].Codigo()));
  }
  // Of the two "U2", the chapter inserted at index 3 now precedes the unit appended earlier, so
  // the find answers it.
  EXPECT_EQ(lista[lista.Buscar("U2")].Resumen(), "capitulo");
  // A second root goes in front of everything.
  lista.Insertar(0, Concepto("U1", "raiz"));
  EXPECT_EQ(lista.Buscar("U1"), 0);
  // With "U1" put at 0 every other concept moves one on, so the chapter "U2" goes from 3 to 4.
  EXPECT_EQ(lista.Buscar("U2"), 4);
  // The list now holds seven; for a position past its end, or below zero, Insertar answers 0.
  EXPECT_EQ(lista.Insertar(8, Concepto("X")), 0);
  EXPECT_EQ(lista.Insertar(-1, Concepto("X")), 0);
}

TEST(ListaConceptosFiebdcTest, AnswersWhatAWalkAnswersAfterAnyInsertions) {
  std::mt19937 azar(38);
  ListaConceptosFiebdc lista;
  for (int paso = 0; paso < 2000; ++paso) {
    const std::string codigo = "C" + std::to_string(azar() % 300);
    // Concepts of one code differ in kind: the kind found must be the first concept's.
    const int32_t tipo = azar() % 2 == 0 ? ConceptoCapitulo : ConceptoUnidad;
    const int posicion =
        lista.Numero() == 0 ? 0 : static_cast<int>(azar() % static_cast<unsigned>(lista.Numero() + 1));
    switch (azar() % 4) {
      case 0:
        lista.Insertar(posicion, Concepto(codigo, "", tipo));
        break;
      case 1:
        lista.Insertar(0, Concepto(codigo, "", tipo));
        break;
      default:
        lista.Anadir(Concepto(codigo, "", tipo));
        break;
    }
    const std::string buscado = "C" + std::to_string(azar() % 300);
    ASSERT_EQ(lista.Buscar(buscado), BuscarRecorriendo(lista, buscado)) << paso;
    ASSERT_EQ(lista.Buscar(buscado, HashCodigo(buscado)), BuscarRecorriendo(lista, buscado)) << paso;
    // Several codes found at once, absent ones and repeats among them, answer what each find does,
    // with the kind of the concept found.
    std::vector<std::string> varios;
    // Up to seven codes drawn from 350, so C300 to C349, never added, are always absent.
    for (int k = static_cast<int>(azar() % 8); k > 0; --k)
      varios.push_back("C" + std::to_string(azar() % 350));
    // The output starts with a stray entry; the size checks show it is replaced, not added to.
    std::vector<int> posiciones{-5};
    std::vector<int32_t> tipos;
    std::vector<uint64_t> hashes;
    lista.BuscarVarios(
        varios.size(), [&](std::size_t j) { return std::string_view(varios[j]); }, posiciones, tipos, hashes);
    ASSERT_EQ(posiciones.size(), varios.size());
    ASSERT_EQ(tipos.size(), varios.size());
    ASSERT_EQ(hashes.size(), varios.size());
    for (std::size_t j = 0; j < varios.size(); ++j) {
      const int esperada = BuscarRecorriendo(lista, varios[j]);
      ASSERT_EQ(posiciones[j], esperada) << paso << " " << varios[j];
      ASSERT_EQ(tipos[j],
                esperada == ListaConceptosFiebdc::kNoEncontrado ? ConceptoOtro : lista[esperada].Tipo())
          << paso << " " << varios[j];
      ASSERT_EQ(hashes[j], HashCodigo(varios[j]));
    }
  }
  // After emptying, the find must not answer from what the list held before, and a fresh concept
  // is found at 0.
  lista.Vaciar();
  EXPECT_EQ(lista.Numero(), 0);
  EXPECT_EQ(lista.Buscar("C1"), ListaConceptosFiebdc::kNoEncontrado);
  lista.Anadir(Concepto("C1"));
  EXPECT_EQ(lista.Buscar("C1"), 0);
}

}  // namespace
