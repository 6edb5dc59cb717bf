// Fixture of the budget and chapter tests: a real store without bank root, and stored chapters,
// budgets and priced items made by code.
#pragma once

#include <string>

#include "tests/works/mediciones_prueba.h"

class PresupuestosTest : public MedicionesTest {
 protected:
  void SetUp() override {
    MedicionesTest::SetUp();
    Base("presupuestos", false);
  }

  // A stored chapter with the code, held by the test.
  CapituloPresupuesto* Capitulo(const char* codigo) {
    return Retener(Guardar(base_, new CapituloPresupuesto(PtString(codigo))));
  }
  // A stored chapter appended under `padre` (both stored).
  CapituloPresupuesto* Sub(CapituloPresupuesto* padre, const char* codigo) {
    CapituloPresupuesto* c = Capitulo(codigo);
    padre->AnadirSubcapitulo(c);
    EXPECT_EQ(c->Store(0), 0);
    EXPECT_EQ(padre->Store(0), 0);
    return c;
  }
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
  // The stored chapter with the code after a reopening, held by the test.
  CapituloPresupuesto* CapituloGuardado(const std::string& codigo) {
    return Retener(Buscar<CapituloPresupuesto>(base_, codigo));
  }
  Presupuesto* PresupuestoGuardado(const std::string& codigo) {
    return Retener(Buscar<Presupuesto>(base_, codigo));
  }
  // The name of an answered object (given up), "-" for none.
  static std::string NombreDe(PtObject* objeto) {
    if (objeto == nullptr) return "-";
    std::string nombre = Nombre(objeto);
    objeto->Forget();
    return nombre;
  }
};
