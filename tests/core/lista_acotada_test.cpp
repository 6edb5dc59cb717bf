#include "core/lista_acotada.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ListaAcotadaTest, RemovedSlotsAreReusedAndStaleCopiesAreNotFound) {
  ListaAcotada<std::string> lista;
  lista.Anadir("a");
  lista.Anadir("b");
  lista.Anadir("c");
  EXPECT_EQ(lista.Eliminar(1), 1);
  EXPECT_EQ(lista.Numero(), 2);
  EXPECT_EQ(lista.Huecos(), 3);
  EXPECT_EQ(lista[1], "c");
  EXPECT_EQ(lista.Buscar(std::string("c")), 1);
  // The stale "c" in the third slot is past the count.
  EXPECT_EQ(lista.Eliminar(1), 1);
  EXPECT_EQ(lista.Buscar(std::string("c")), ListaAcotada<std::string>::kNoEncontrado);
  EXPECT_EQ(lista.Anadir("d"), 1);
  EXPECT_EQ(lista.Huecos(), 3);
  EXPECT_EQ(lista[1], "d");
  EXPECT_EQ(lista.Eliminar(3), 0);  // position equal to the number of slots
}

TEST(ListaAcotadaTest, InsertQuitarAndEmpty) {
  ListaAcotada<int> lista;
  lista.Anadir(1);
  lista.Anadir(3);
  EXPECT_EQ(lista.Insertar(1, 2), 1);
  EXPECT_EQ(lista.Numero(), 3);
  EXPECT_EQ(lista[1], 2);
  lista.Quitar(0);
  EXPECT_EQ(lista.Numero(), 2);
  EXPECT_EQ(lista.Huecos(), 2);
  EXPECT_EQ(lista[0], 2);
  lista.Vaciar();
  EXPECT_EQ(lista.Numero(), 0);
  EXPECT_EQ(lista.Huecos(), 0);
  EXPECT_FALSE(lista.Contiene(2));
}

TEST(ListaAcotadaTest, MaximumRefusesUnlessGrowing) {
  for (bool crecer : {false, true}) {
    ListaAcotada<int> lista(2, crecer);
    lista.Anadir(1);
    lista.Anadir(2);
    EXPECT_EQ(lista.Anadir(3), crecer ? 1 : 0);
    EXPECT_EQ(lista.Insertar(0, 4), crecer ? 1 : 0);
    EXPECT_EQ(lista.Numero(), crecer ? 4 : 2);
  }
}

TEST(ListaAcotadaTest, CopyKeepsCountLimitsAndOwnSlots) {
  ListaAcotada<std::string> fuente(5, true);
  fuente.Anadir("x");
  fuente.Anadir("y");
  fuente.Eliminar(0);
  ListaAcotada<std::string> copia(fuente);
  EXPECT_EQ(copia.Numero(), 1);
  EXPECT_EQ(copia.Huecos(), 2);
  EXPECT_EQ(copia.Maximo(), 5);
  EXPECT_TRUE(copia.Crecer());
  copia[0] = "z";
  EXPECT_EQ(fuente[0], "y");
}

}  // namespace
