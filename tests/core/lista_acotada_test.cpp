#include "core/lista_acotada.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/reserva_listas.h"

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

TEST(ListaAcotadaTest, AMovedValueTakesAStaleSlotOrANewOneAndAFullListLeavesIt) {
  ListaAcotada<std::string> lista(3, false);
  std::string largo(40, 'x');  // on the heap: a move hands its storage over
  lista.Anadir("a");
  lista.Anadir("b");
  EXPECT_EQ(lista.Eliminar(0), 1);  // the second slot keeps a stale "b"
  const char* datos = largo.data();
  EXPECT_EQ(lista.AnadirMovido(std::move(largo)), 1);
  EXPECT_EQ(lista.Huecos(), 2);
  EXPECT_EQ(lista[1].data(), datos);
  EXPECT_EQ(lista.AnadirMovido(std::string("c")), 1);
  EXPECT_EQ(lista.Huecos(), 3);
  std::string sobra = "d";
  EXPECT_EQ(lista.AnadirMovido(std::move(sobra)), 0);
  EXPECT_EQ(sobra, "d");
  EXPECT_EQ(lista.Numero(), 3);
  EXPECT_EQ(lista[0], "b");
  EXPECT_EQ(lista[1], std::string(40, 'x'));
  EXPECT_EQ(lista[2], "c");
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

// A record borrows the lists the previous record of its kind left: it sees only its own values,
// written into the slots left, and a record of another number of lists borrows nothing.
TEST(ListaAcotadaTest, AReserveLendsTheSlotsOfThePreviousRecordWithoutItsValues) {
  ReservaListas reserva;
  ListaAcotada<std::string> codigos;
  ListaAcotada<std::string> textos;
  reserva.Prestar({&codigos, &textos});  // nothing kept yet
  for (const char* valor : {"uno", "dos", "tres"}) codigos.AnadirCopia(std::string_view(valor));
  textos.AnadirCopia(std::string_view("un texto que no cabe en una cadena corta"));
  reserva.Recoger({&codigos, &textos});
  EXPECT_EQ(codigos.Numero(), 0);
  EXPECT_EQ(codigos.Huecos(), 0);

  ListaAcotada<std::string> siguientes;
  ListaAcotada<std::string> otros;
  reserva.Prestar({&siguientes, &otros});
  EXPECT_EQ(siguientes.Numero(), 0);
  EXPECT_EQ(siguientes.Huecos(), 3);
  EXPECT_EQ(siguientes.Buscar(std::string("uno")), ListaAcotada<std::string>::kNoEncontrado);
  const char* const guardado = otros[0].data();
  otros.AnadirCopia(std::string_view("corto"));
  EXPECT_EQ(otros[0], "corto");
  EXPECT_EQ(otros[0].data(), guardado);  // the string's own storage, written again
  siguientes.AnadirCopia(std::string_view("cuatro"));
  EXPECT_EQ(siguientes.Numero(), 1);
  EXPECT_EQ(siguientes[0], "cuatro");
  siguientes.Insertar(0, "cero");
  EXPECT_EQ(siguientes.Huecos(), 4);
  reserva.Recoger({&siguientes, &otros});

  // Only the slots of the values in use are kept: stale ones do not pile up from record to record.
  ListaAcotada<std::string> terceros;
  ListaAcotada<std::string> mas;
  reserva.Prestar({&terceros, &mas});
  EXPECT_EQ(terceros.Huecos(), 2);
  EXPECT_EQ(mas.Huecos(), 1);
  reserva.Recoger({&terceros, &mas});

  ListaAcotada<std::string> sola;
  reserva.Prestar({&sola});
  EXPECT_EQ(sola.Huecos(), 0);
}

}  // namespace
