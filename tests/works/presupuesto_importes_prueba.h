// Fixture of the budget amount tests: the chapter amount fixture's bank, units and chapters, plus
// stored budgets, their own priced items and items that stand for another budget.
#pragma once

#include "tests/works/capitulo_importes_prueba.h"

class PresupuestoImportesPrueba : public CapituloImportesPrueba {
 protected:
  // A stored budget with the code, held by the test.
  Presupuesto* NuevoPresupuesto(const char* codigo) {
    auto* p = Retener(new Presupuesto());
    p->PonerCodigo(PtString(codigo));
    EXPECT_EQ(p->Assign(base_), 0);
    EXPECT_EQ(p->Store(0), 0);
    return p;
  }
  // A stored first-level chapter of the budget (both stored).
  CapituloPresupuesto* Primero(Presupuesto* p, const char* codigo) {
    CapituloPresupuesto* c = Capitulo(codigo);
    p->AnadirCapitulo(c);
    EXPECT_EQ(p->Store(0), 0);
    return c;
  }
  // An own priced item of the budget, of the unit and quantity 1, named by member 3.
  PartidaPrecio* Propia(Presupuesto* p, UnidadDeObra* unidad, double cantidad, const char* nombre) {
    auto* partida = Retener(new PartidaPrecio(p));
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerUnidad(unidad);
    partida->PonerCodigo(PtString(nombre));
    partida->PonerCantidad1(cantidad);
    p->AnadirPartida(partida);
    EXPECT_EQ(p->Store(0), 0);
    return partida;
  }
  // An item of kind T under the chapter standing for the budget, with quantity 1, stored.
  template <class T = PartidaPresupuesto>
  T* Referida(CapituloPresupuesto* capitulo, Presupuesto* referido, double cantidad) {
    auto* partida = Retener(new T(capitulo, referido));
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerCantidad1(cantidad);
    EXPECT_EQ(partida->Store(0), 0);
    capitulo->AnadirPartida(partida);
    EXPECT_EQ(capitulo->Store(0), 0);
    return partida;
  }
  // The same as an own item of the budget.
  PartidaPresupuesto* ReferidaPropia(Presupuesto* p, Presupuesto* referido, double cantidad) {
    auto* partida = Retener(new PartidaPresupuesto(nullptr, referido));
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerCantidad1(cantidad);
    p->AnadirPartida(partida);
    EXPECT_EQ(p->Store(0), 0);
    return partida;
  }
  Presupuesto* PresupuestoGuardado(const std::string& codigo) {
    return Retener(Buscar<Presupuesto>(base_, codigo));
  }
};
