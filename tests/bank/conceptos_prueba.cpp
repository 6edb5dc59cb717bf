// Helpers of the tests of the bank's concepts.
#include "tests/bank/conceptos_prueba.h"

#include <gtest/gtest.h>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "core/decimales_fiebdc.h"

// The bank is stored with an empty change, so each test starts from a base that has a bank with
// default settings.
void ConceptosTest::SetUp() {
  BancoTest::SetUp();
  base_ = CrearBase("conceptos");
  GuardarBanco(base_, [](Banco&) {});
}

// base_ is closed only when SetUp got as far as creating it, and the parent's teardown runs after
// that.
void ConceptosTest::TearDown() {
  if (base_) CerrarBase(base_);
  BancoTest::TearDown();
}

void ConceptosTest::ReabrirBase() { Reabrir(base_); }

UnidadDeObra* ConceptosTest::NuevaUnidad(const std::string& codigo) {
  // The code and the unit "m2" are set before the single Store.
  auto* unidad = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base_);
  unidad->AsignarCodigo(codigo.c_str());
  unidad->AsignarUnidad("m2");
  EXPECT_EQ(unidad->Store(0), 0);
  return unidad;
}

Elemento* ConceptosTest::NuevoElemento(const std::string& codigo, int tipo) {
  auto* elemento = new Elemento();
  elemento->AsignarCodigo(codigo.c_str());
  elemento->AsignarTipo(tipo);
  EXPECT_EQ(elemento->Assign(base_), 0);
  EXPECT_EQ(elemento->Store(0), 0);
  return elemento;
}

Porcentaje* ConceptosTest::NuevoPorcentaje(const std::string& codigo) {
  auto* porcentaje = new Porcentaje();
  porcentaje->AsignarCodigo(codigo.c_str());
  EXPECT_EQ(porcentaje->Assign(base_), 0);
  EXPECT_EQ(porcentaje->Store(0), 0);
  return porcentaje;
}

// Answers the process at posicion in the unit's process set, held. A failing Get is reported as a
// test failure and leaves the pointer null.
Proceso* ConceptosTest::Alternativa(UnidadDeObra& unidad, int posicion) {
  Proceso* proceso = nullptr;
  EXPECT_GE(unidad.Procesos().Get(proceso, posicion), 0);
  return proceso;
}

Consumo* ConceptosTest::AnadirLinea(Proceso& proceso, Turno* componente, double rendimiento) {
  Consumo* consumo = nullptr;
  // The Consumo constructor is chosen by the component's dynamic type: element, unit or
  // percentage. Anything else, null included, gets a line with no component.
  if (auto* e = dynamic_cast<Elemento*>(componente)) {
    consumo = new Consumo(&proceso, e);
  } else if (auto* u = dynamic_cast<UnidadDeObra*>(componente)) {
    consumo = new Consumo(&proceso, u);
  } else if (auto* p = dynamic_cast<Porcentaje*>(componente)) {
    consumo = new Consumo(&proceso, p);
  } else {
    consumo = new Consumo(&proceso);
  }
  EXPECT_EQ(consumo->Assign(base_), 0);
  // The line is assigned to base_ and appended before its yield is set. Both the line and the
  // process are stored, so the process's list of lines is saved too.
  proceso.AnadirConsumo(consumo);
  consumo->AsignarRendimiento(rendimiento);
  EXPECT_EQ(consumo->Store(0), 0);
  EXPECT_EQ(proceso.Store(0), 0);
  return consumo;
}

// Decimal changes are applied to a copy of the bank's Decimales and written back through the K
// record before `cambiar` runs. The bank is then stored once.
void ConceptosTest::Ajustar(const std::function<void(Banco&)>& cambiar,
                            const std::function<void(DecimalesFiebdc&)>& decimales) {
  Banco* banco = ObtenerBanco(base_);
  if (decimales) {
    DecimalesFiebdc d = banco->Decimales();
    decimales(d);
    d.EscribirRegistroK(6, true);
    banco->AsignarRegistroK(d.CopiarPtString());
  }
  cambiar(*banco);
  ASSERT_EQ(banco->Store(0), 0);
  banco->Forget();
}
