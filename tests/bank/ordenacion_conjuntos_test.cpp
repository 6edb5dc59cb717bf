// Sorting sets of units, elements, percentages and associated concepts by a listing column:
// every column name ascending and descending, an unknown name, and the price and value keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bank/concepto_asociado.h"
#include "bank/ordenacion_conjuntos.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

// The codes of the set's entries, in order.
std::vector<std::string> Codigos(PtObjectSet& conjunto) {
  // Each entry is read as a Turno for its code, and the reference Get hands back is given up with
  // Forget.
  std::vector<std::string> codigos;
  for (int i = 0; i < conjunto.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    EXPECT_GE(conjunto.Get(objeto, i), 0);
    codigos.push_back(PtStringATexto(dynamic_cast<Turno*>(objeto)->ObtenerCodigo()));
    objeto->Forget();
  }
  return codigos;
}

// The fields of objects A, B and C; each column orders them differently.
struct Datos {
  const char* codigo;
  const char* codigo2;
  const char* unidad;
  const char* texto;
  const char* resumen;
  const char* categoria;
  int tipo;
  int32_t orden;
  std::vector<double> precios;
};
// Each column orders A, B and C differently. Prices 30000000, 20000000 and 5 give C, B, A
// ascending. Orden 2, unassigned and 1 gives C, A, B, with the unassigned one last. The second
// prices, A 7, C 3 and B none, give B, C, A, with the missing price first. Tipo 3, 1, 2 gives B,
// C, A.
const Datos kDatos[] = {
    {"A", "3", "m2", "c", "2", "1", 3, 2, {30000000.0, 7.0}},
    {"B", "1", "m3", "b", "1", "3", 1, UnidadDeObra::kOrdenSinAsignar, {20000000.0}},
    {"C", "2", "m1", "a", "3", "2", 2, 1, {5.0, 3.0}},
};

// Sets only the fields all four classes share; crear adds the class's own ones.
void Rellenar(Turno& t, const Datos& d) {
  t.AsignarCodigo(d.codigo);
  t.AsignarCodigo2(d.codigo2);
  t.AsignarTexto(d.texto);
  t.AsignarResumen(d.resumen);
}

struct Columna {
  const char* nombre;
  std::vector<std::string> ascendente;  // empty: the set stays as built (C, A, B)
};

// One class under test: how to build and fill an object, its static sort function taking a set, a
// column name and a direction, and the columns with their expected ascending orders.
struct Clase {
  const char* nombre;
  std::function<Turno*(PtBase*, const Datos&)> crear;
  std::function<void(PtObjectSet&, const std::string&, int)> ordenar;
  std::vector<Columna> columnas;
};

class OrdenacionTest : public ConceptosTest {};

TEST_F(OrdenacionTest, EachColumnSortsBothWaysAndAnUnknownNameLeavesTheSet) {
  const Clase clases[] = {
      {"units",
       [](PtBase* base, const Datos& d) -> Turno* {
         auto* u = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, 0, base);
         Rellenar(*u, d);
         u->AsignarUnidad(d.unidad);
         u->AsignarCategoria(d.categoria);
         u->AsignarOrden(d.orden);
         u->AsignarPrecioGuardado(0, Precio(Dinero(d.precios[0], 2)));
         return u;
       },
       &UnidadDeObra::OrdenarPorColumna,
       {{"CODIGO", {"A", "B", "C"}},
        {"CODIGO2", {"B", "C", "A"}},
        {"UNIDAD DE MEDIDA", {"C", "A", "B"}},
        {"TEXTO", {"C", "B", "A"}},
        {"RESUMEN", {"B", "A", "C"}},
        {"CATEGORIA OBRALIA", {"A", "C", "B"}},
        {"ORDEN", {"C", "A", "B"}},
        {"PRECIO1", {"C", "B", "A"}},
        {"PRECIO", {"C", "B", "A"}},
        {"TIPO", {}},
        {"codigo", {}}}},
      {"elements",
       [](PtBase* base, const Datos& d) -> Turno* {
         auto* e = new Elemento();
         EXPECT_EQ(e->Assign(base), 0);
         Rellenar(*e, d);
         e->AsignarUnidad(d.unidad);
         e->AsignarCategoria(d.categoria);
         e->AsignarTipo(d.tipo);
         for (double p : d.precios) e->AnadirPrecio(Precio(Dinero(p, 2)));
         return e;
       },
       &OrdenarElementos,
       {{"CODIGO", {"A", "B", "C"}},
        {"CODIGO2", {"B", "C", "A"}},
        {"UNIDAD DE MEDIDA", {"C", "A", "B"}},
        {"TIPO", {"B", "C", "A"}},
        {"TEXTO", {"C", "B", "A"}},
        {"RESUMEN", {"B", "A", "C"}},
        {"CATEGORIA OBRALIA", {"A", "C", "B"}},
        {"PRECIO1", {"C", "B", "A"}},
        {"PRECIO2", {"B", "C", "A"}},
        {"ORDEN", {}}}},
      {"percentages",
       [](PtBase* base, const Datos& d) -> Turno* {
         auto* p = new Porcentaje();
         EXPECT_EQ(p->Assign(base), 0);
         Rellenar(*p, d);
         p->AnadirValor(0.0);
         p->AnadirValor(d.tipo);
         return p;
       },
       &Porcentaje::OrdenarConjunto,
       {{"CODIGO", {"A", "B", "C"}},
        {"CODIGO2", {"B", "C", "A"}},
        {"TEXTO", {"C", "B", "A"}},
        {"RESUMEN", {"B", "A", "C"}},
        {"VALOR2", {"B", "C", "A"}},
        {"UNIDAD DE MEDIDA", {}}}},
      {"associated concepts",
       [](PtBase* base, const Datos& d) -> Turno* {
         auto* c = new ConceptoAsociado();
         EXPECT_EQ(c->Assign(base), 0);
         Rellenar(*c, d);
         return c;
       },
       &ConceptoAsociado::OrdenarConjunto,
       {{"CODIGO", {"A", "B", "C"}},
        {"TEXTO", {"C", "B", "A"}},
        {"RESUMEN", {"B", "A", "C"}},
        {"UNIDAD", {}}}},
  };
  // Each class's three objects are made and stored once, then sorted in many sets. Their creation
  // references are given up after the last column.
  for (const Clase& clase : clases) {
    std::vector<Turno*> objetos;
    for (const Datos& d : kDatos) {
      objetos.push_back(clase.crear(base_, d));
      ASSERT_EQ(objetos.back()->Store(0), 0);
    }
    for (const Columna& columna : clase.columnas) {
      // Direction 0 is ascending and 2 descending. Descending expects the exact reverse, which
      // works because no column has ties among the three.
      for (int direccion : {0, 2}) {
        SCOPED_TRACE(std::string(clase.nombre) + " " + columna.nombre + " " + std::to_string(direccion));
        PtOnDemandSet conjunto(base_);
        // The set is built as C, A, B, an order no column's ascending or descending result gives,
        // so an unknown name is seen to leave the set untouched.
        for (int k : {2, 0, 1}) ASSERT_EQ(conjunto.Append(objetos[static_cast<size_t>(k)]), 0);
        clase.ordenar(conjunto, columna.nombre, direccion);
        std::vector<std::string> esperado = columna.ascendente;
        // An empty expectation means the name is unknown: C, A, B in both directions.
        if (esperado.empty())
          esperado = {"C", "A", "B"};
        else if (direccion == 2)
          std::reverse(esperado.begin(), esperado.end());
        EXPECT_EQ(Codigos(conjunto), esperado);
      }
    }
    for (Turno* t : objetos) t->Forget();
  }
}

TEST_F(OrdenacionTest, PriceAndValueKeysAreStoredAndHeldWithinTheKeyRange) {
  PtOnDemandSet elementos(base_);
  PtOnDemandSet unidades(base_);
  for (const Datos& d : kDatos) {
    Retenido<Elemento> e(NuevoElemento(std::string("E") + d.codigo));
    for (double p : d.precios) e->AnadirPrecio(Precio(Dinero(p, 2)));
    ASSERT_EQ(e->Store(0), 0);
    ASSERT_EQ(elementos.Append(e.get()), 0);
    Retenido<UnidadDeObra> u(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, 0, base_));
    u->AsignarCodigo((std::string("U") + d.codigo).c_str());
    u->AsignarPrecioGuardado(0, Precio(Dinero(d.precios[0], 2)));
    ASSERT_EQ(u->Store(0), 0);
    ASSERT_EQ(unidades.Append(u.get()), 0);
  }
  PtOnDemandSet porcentajes(base_);
  for (const auto& [codigo, valor] : {std::pair{"PA", 12.341}, {"PB", 12.338}, {"PC", -0.29}}) {
    Retenido<Porcentaje> p(NuevoPorcentaje(codigo));
    p->AnadirValor(valor);
    ASSERT_EQ(p->Store(0), 0);
    ASSERT_EQ(porcentajes.Append(p.get()), 0);
  }
  // Element keys are the second price times 100: 7.0 gives 700 and 3.0 gives 300. EB, with no
  // second price, gets 0.
  AsignarClavesOrdenPrecio(elementos, "PRECIO2");
  // Unit keys are the first price times 100: 5 gives 500 and 20000000 gives 2000000000. 30000000
  // would give 3000000000, beyond int32, so UA is held at the maximum.
  UnidadDeObra::CalcularClavesPrecio(unidades, "PRECIO1");
  // Percentage keys round the value to two decimals, then multiply by 10000. 12.341 and 12.338
  // both round to 12.34 and give 123400. -0.29 gives -2900.
  Porcentaje::PrepararClavesPorValor(porcentajes, "VALOR");
  // The reopen shows that the keys were stored, not only set in memory.
  ReabrirBase();
  constexpr int32_t kMaximo = std::numeric_limits<int32_t>::max();
  const std::pair<const char*, int32_t> claves[] = {
      {"EA", 700}, {"EB", 0},      {"EC", 300},    {"UA", kMaximo}, {"UB", 2000000000},
      {"UC", 500}, {"PA", 123400}, {"PB", 123400}, {"PC", -2900},
  };
  for (const auto& [codigo, clave] : claves) {
    SCOPED_TRACE(codigo);
    // The code's first letter picks the class to search; each result is held as a Turno to read
    // its key.
    Retenido<Turno> t(codigo[0] == 'E' ? static_cast<Turno*>(Buscar<Elemento, IteradorElemento>(codigo))
                      : codigo[0] == 'U'
                          ? static_cast<Turno*>(Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo))
                          : static_cast<Turno*>(Buscar<Porcentaje, IteradorPorcentaje>(codigo)));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ClaveOrden(), clave);
  }
}

}  // namespace
