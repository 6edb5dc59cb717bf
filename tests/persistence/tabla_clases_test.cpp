// The class-number table and the classes declared from it.
#include "persistence/tabla_clases.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "persistence/ambito_geografico.h"
#include "persistence/operacion.h"
#include "persistence/registro_clases.h"

// Walks every row once and uses the set insertion results to catch a repeated number or name. A
// row whose type is not Persistente must carry version 0.
TEST(TablaClases, NumbersAndNamesAreUnique) {
  std::set<int> numeros;
  std::set<std::string> nombres;
  for (const FilaClase& f : TablaClases()) {
    EXPECT_TRUE(numeros.insert(f.numero).second) << f.nombre << " repeats " << f.numero;
    EXPECT_TRUE(nombres.insert(f.nombre).second) << f.nombre;
    if (f.tipo != TipoClase::Persistente) {
      EXPECT_EQ(f.version, 0) << f.nombre;
    }
  }
  // The row count is pinned at 212, so adding or dropping a row fails here as well as in the
  // lookups.
  EXPECT_EQ(TablaClases().size(), 55u + 3u + 8u + 146u);
}

TEST(TablaClases, LookupByNumberAndName) {
  struct Caso {
    const char* nombre;
    int numero;
    int version;
  } casos[] = {{"Turno", 101, 9},
               {"Presupuesto", 167, 25},
               {"Tarea", 297, 26},
               {"Transporte", 364, 4},
               {"Dinero", 100, 0},
               {"PrecioLSet", 354, 0},
               {"TurnoOnDemandLSet", 264, 0},
               {"TransporteOnDemandLSet", 367, 0}};
  for (const auto& c : casos) {
    const FilaClase* f = BuscarFilaClase(c.nombre);
    ASSERT_NE(f, nullptr) << c.nombre;
    EXPECT_EQ(f->numero, c.numero) << c.nombre;
    EXPECT_EQ(f->version, c.version) << c.nombre;
    // The row found by name must also be found by its number, as the very same row pointer, so
    // both lookups read one table.
    EXPECT_EQ(BuscarFilaClase(c.numero), f);
  }
  // An unknown number or name gives nullptr rather than some other row.
  EXPECT_EQ(BuscarFilaClase(999), nullptr);
  EXPECT_EQ(BuscarFilaClase("Inexistente"), nullptr);
}

// Expands each class of the persistence list to the address of its class definition followed by a
// comma, which turns the list macro into an initializer list of ClassDef pointers.
#define CLASE_DE_LA_LISTA(Clase) &Clase::PtClass(),

TEST(TablaClases, DeclaredClassesTakeTheirRow) {
  // Registration must run before pt::FindClass is asked, so that each declared class can be found
  // by its number.
  RegistrarClasesPersistencia();
  for (const pt::ClassDef* c : {KALVIO_CLASES_PERSISTENCIA(CLASE_DE_LA_LISTA)}) {
    EXPECT_EQ(pt::FindClass(c->number), c) << c->name;
    const FilaClase* f = BuscarFilaClase(c->name);
    ASSERT_NE(f, nullptr) << c->name;
    EXPECT_EQ(c->number, f->numero);
    EXPECT_EQ(c->version, f->version);
  }
  // Base links are checked by pointer identity. A null factory marks Operacion as a class that is
  // not built on its own.
  EXPECT_EQ(AmbitoGeografico::PtClass().base, &Turno::PtClass());
  EXPECT_EQ(OperacionBase::PtClass().base, &Operacion::PtClass());
  EXPECT_EQ(Operacion::PtClass().factory, nullptr) << "abstract";
}

#undef CLASE_DE_LA_LISTA
