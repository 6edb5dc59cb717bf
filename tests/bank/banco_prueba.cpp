// The bank tests' fixture.
#include "tests/bank/banco_prueba.h"

#include "core/literales.h"
#include "models/registro_clases_modelos.h"

// Literals and model classes are set up before the persistence layer starts. Each test gets its
// own InitPOET, matched by DeinitPOET in TearDown.
void BancoTest::SetUp() {
  CargarLiterales("es", "ES");
  RegistrarClasesModelos();
  ASSERT_EQ(InitPOET(), 0);
}

void BancoTest::TearDown() { DeinitPOET(); }

PtBase* BancoTest::CrearBase(const std::string& nombre) {
  PtDictionary* diccionario = nullptr;
  // Each database is created in the LOCAL dictionary and then opened by name.
  EXPECT_EQ(PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario), 0);
  EXPECT_EQ(diccionario->CreateBase(nombre.c_str()), 0);
  return AbrirBase(nombre);
}

PtBase* BancoTest::AbrirBase(const std::string& nombre) {
  PtBase* base = nullptr;
  EXPECT_EQ(PtBase::POET()->GetBase("LOCAL", nombre.c_str(), base, 2), 0);
  return base;
}

void BancoTest::CerrarBase(PtBase*& base) {
  EXPECT_EQ(PtBase::POET()->UngetBase(base), 0);
  base = nullptr;
}

// Closes the database and checks it is no longer open before opening it again by its physical
// name, so what is read afterwards comes from storage.
void BancoTest::Reabrir(PtBase*& base) {
  const std::string ruta = base->GetPhysicalName().Narrow();
  CerrarBase(base);
  EXPECT_FALSE(PtBase::POET()->IsOpen(ruta.c_str()));
  base = AbrirBase(ruta);
}
