// Geographic scopes: find-or-create in another database, copies, duplication, delete.
#include "persistence/ambito_geografico.h"

#include <gtest/gtest.h>

#include "persistence/operacion.h"
#include "tests/persistence/base_prueba.h"

class AmbitoGeograficoTest : public BasePrueba {
 protected:
  // Every scope gets Cadena2 set to "compartido", so the copy tests can see which fields a partial
  // copy keeps.
  AmbitoGeografico* Nuevo(const char* codigo, const char* texto, PtBase* base = nullptr) {
    auto* a = new AmbitoGeografico();
    a->AsignarCodigo(codigo);
    a->AsignarTexto(texto);
    a->AsignarCadena2("compartido");
    return Guardar(a, base);
  }
  // Counts every scope stored in the given database.
  int Cuenta(PtBase* base) { return AmbitoGeograficoAllSet(base).GetNum(); }
};

TEST_F(AmbitoGeograficoTest, FoundOrCreatedByCodeInAnotherDatabase) {
  AmbitoGeografico* origen = Nuevo("MAD", "Madrid");
  AmbitoGeografico* existente = Nuevo("MAD", "Otro nombre", copias_);
  // The lookup matches on the code alone: the copy named "Otro nombre" is returned and nothing new
  // is created.
  AmbitoGeografico* hallado = origen->ObtenerEnBase(copias_);
  EXPECT_EQ(hallado, existente);
  EXPECT_EQ(Cuenta(copias_), 1) << "nothing created";
  hallado->Forget();

  AmbitoGeografico* otro = Nuevo("BCN", "Barcelona");
  // With no scope of that code present, one is created with the code and text and stored.
  AmbitoGeografico* creado = otro->ObtenerEnBase(copias_);
  EXPECT_EQ(Cuenta(copias_), 2);
  EXPECT_EQ(creado->ObtenerCodigo(), "BCN");
  EXPECT_EQ(creado->ObtenerTexto(), "Barcelona");
  EXPECT_TRUE(creado->IsStored());
  for (PtObject* o : std::initializer_list<PtObject*>{origen, existente, otro, creado}) o->Forget();

  // The objects are forgotten before reopening, so the read-back by code has to come from storage.
  Reabrir();
  AmbitoGeograficoAllSet copias(copias_);
  IteradorAmbitoGeografico cursor(&copias);
  auto* leido = dynamic_cast<AmbitoGeografico*>(cursor.Buscar("BCN"));
  ASSERT_NE(leido, nullptr);
  EXPECT_EQ(leido->ObtenerTexto(), "Barcelona");
}

TEST_F(AmbitoGeograficoTest, CopiesAndDuplicates) {
  AmbitoGeografico* origen = Nuevo("MAD", "Madrid");
  // The identifier is ensured first so that the copies have one to carry over.
  origen->AsegurarIdentificador();

  // The plain copy keeps the identifier and Cadena2 but leaves the code and text empty.
  AmbitoGeografico* parcial = origen->CopiarEnBase(copias_);
  EXPECT_TRUE(parcial->ObtenerCodigo().IsEmpty());
  EXPECT_TRUE(parcial->ObtenerTexto().IsEmpty());
  EXPECT_EQ(parcial->ObtenerCadena2(), "compartido");
  EXPECT_EQ(parcial->ObtenerIdentificador(), origen->ObtenerIdentificador());

  AmbitoGeografico* completo = origen->CopiarEnBaseCompleto(copias_);
  EXPECT_EQ(completo->ObtenerCodigo(), "MAD");
  EXPECT_EQ(completo->ObtenerTexto(), "Madrid");
  EXPECT_EQ(completo->ObtenerCadena2(), "compartido");

  // Duplication takes the given identifier instead of the source's and stores the result.
  AmbitoGeografico* duplicado = origen->DuplicarEnBase(copias_, "otra-identidad");
  EXPECT_EQ(duplicado->ObtenerCodigo(), "MAD");
  EXPECT_EQ(duplicado->ObtenerIdentificador(), "otra-identidad");
  EXPECT_TRUE(duplicado->IsStored());

  AmbitoGeografico destino;
  destino.CopiarDesde(*origen);
  EXPECT_EQ(destino.ObtenerCodigo(), "MAD");
  EXPECT_EQ(destino.ObtenerTexto(), "Madrid");
  for (PtObject* o : std::initializer_list<PtObject*>{origen, parcial, completo, duplicado}) o->Forget();

  Reabrir();
  // Three scopes are counted after reopening, so the partial, full and duplicate copies were all
  // stored.
  EXPECT_EQ(Cuenta(copias_), 3);
  AmbitoGeograficoAllSet copias(copias_);
  IteradorAmbitoGeografico cursor(&copias);
  auto* leido = dynamic_cast<AmbitoGeografico*>(cursor.Buscar("MAD"));
  ASSERT_NE(leido, nullptr);
  EXPECT_EQ(leido->ObtenerTexto(), "Madrid");
}

TEST_F(AmbitoGeograficoTest, ACopyIntoAReadOnlyDatabaseRaises) {
  AmbitoGeografico* origen = Nuevo("MAD", "Madrid");
  ASSERT_EQ(PtBase::POET()->UngetBase(copias_), 0);
  // The last argument reopens the copies database read-only, as the test name states.
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", "copias", copias_, 1), 0);
  EXPECT_THROW(origen->ObtenerEnBase(copias_), error_poet);
  EXPECT_LT(origen->ObtenerEstado(), 0) << "the status is kept on the scope";
  EXPECT_EQ(Cuenta(copias_), 0);
  origen->Forget();
}

namespace {
// The hook is a free function that captures nothing, so its call count and answer live in these
// globals.
int llamadasQuitar = 0;
int estadoQuitar = 0;
int QuitarDePrueba(AmbitoGeografico&) {
  ++llamadasQuitar;
  return estadoQuitar;
}
}  // namespace

TEST_F(AmbitoGeograficoTest, DeleteRunsTheListStepAndAnswersItsStatus) {
  AmbitoGeografico::PonerQuitarDeListas(QuitarDePrueba);
  AmbitoGeografico* a = Nuevo("MAD", "Madrid");
  estadoQuitar = -2050;
  // A nonzero status from the list step is answered as is, and the scope stays stored.
  EXPECT_EQ(a->Delete(), -2050) << "a failed list step abandons the delete";
  EXPECT_TRUE(a->IsStored());
  estadoQuitar = 0;
  EXPECT_EQ(a->Delete(), 0);
  EXPECT_EQ(llamadasQuitar, 2);
  // A third delete, on a scope that is already deleted, answers -2017.
  EXPECT_EQ(a->Delete(), -2017) << "answered unchecked";
  a->Forget();
  // The hook is cleared so that later tests run without it.
  AmbitoGeografico::PonerQuitarDeListas(nullptr);
  EXPECT_EQ(Cuenta(base_), 0);
}

TEST_F(AmbitoGeograficoTest, UndoingAJournalledChangeGivesTheCodeAndNameBack) {
  AmbitoGeografico* a = Nuevo("MAD", "Madrid");
  // The journal entry is created before the changes, so it captures the old code and text.
  auto* entrada = new OperacionBase(a, copias_, kOperacionModificacion);
  a->AsignarCodigo("M");
  a->AsignarTexto("Otro");
  ASSERT_EQ(a->Store(0), 0);
  PtObject* devuelto = entrada->Deshacer(copias_);
  EXPECT_EQ(devuelto, a);
  EXPECT_EQ(a->ObtenerCodigo(), "MAD");
  EXPECT_EQ(a->ObtenerTexto(), "Madrid");
  devuelto->Forget();
  entrada->Forget();
  a->Forget();
}
