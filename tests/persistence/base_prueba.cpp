// The per-test databases and the test concept class.
#include "tests/persistence/base_prueba.h"

#include "persistence/cadenas_persistentes.h"
#include "persistence/registro_clases.h"

PT_DEFINE_CLASS(ConceptoPrueba, Turno, 9101, 1);

void ConceptoPrueba::AsignarCodigo(const PtString& codigo) {
  codigo_ = codigo;
  // The code is stored with its leading run of underscores turned into "!", and ObtenerCodigo
  // turns it back, so "__X" is kept as "!!X" and read as "__X".
  ReemplazarCaracteresIniciales('_', '!', codigo_);
}

PtString ConceptoPrueba::ObtenerCodigo() const {
  PtString codigo = codigo_;
  ReemplazarCaracteresIniciales('!', '_', codigo);
  return codigo;
}

void BasePrueba::SetUp() {
  // Classes are registered before InitPOET. Then obras/db and copias are created through the LOCAL
  // dictionary and both are opened for writing.
  RegistrarClasesPersistencia();
  pt::RegisterClass(&ConceptoPrueba::PtClass());
  ASSERT_EQ(InitPOET(), 0);
  PtDictionary* diccionario = nullptr;
  ASSERT_EQ(PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario), 0);
  ASSERT_EQ(diccionario->CreateBase("obras/db", 1), 0);
  ASSERT_EQ(diccionario->CreateBase("copias", 1), 0);
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", "obras/db", base_, 2), 0);
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", "copias", copias_, 2), 0);
}

void BasePrueba::TearDown() { DeinitPOET(); }

void BasePrueba::Reabrir() {
  ASSERT_EQ(PtBase::POET()->UngetBase(base_), 0);
  ASSERT_EQ(PtBase::POET()->UngetBase(copias_), 0);
  // The check that obras/db is really closed ensures the reopen reads from the file, so no object
  // stays in memory.
  ASSERT_FALSE(PtBase::POET()->IsOpen("obras/db"));
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", "obras/db", base_, 2), 0);
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", "copias", copias_, 2), 0);
}
