// Operation journal: recording, undoing every kind, the last user operation, persistence.
#include "persistence/operacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/objectdb/testhooks.h"
#include "tests/persistence/base_prueba.h"

namespace {

// Cadena2 of the first Turno of a database with that identity, or "<none>".
std::string Estado(PtBase* base, const PtString& identidad) {
  // The text is cadena2 followed by each keyword after a comma, so a stored object with cadena2 x
  // and keyword k reads "x,k"; the object found is released before returning.
  TurnoAllSet todos(base);
  Turno* t = BuscarTurnoPorIdentificador(todos, identidad);
  if (!t) return "<none>";
  std::string s = t->ObtenerCadena2().Narrow();
  for (const PtString& k : t->ObtenerClaves().Items()) s += "," + k.Narrow();
  t->Forget();
  return s;
}

}  // namespace

class OperacionTest : public BasePrueba {
 protected:
  // A stored Turno with cadena2 and one keyword; the caller holds it.
  Turno* Nuevo(const char* cadena2) {
    // Every object made here carries cadena2 and the keyword k, and Guardar stores it before it is
    // handed back.
    auto* t = new Turno();
    t->AsignarCadena2(cadena2);
    t->AnadirClave("k");
    return Guardar(t);
  }
  // Constructing the entry records the object and stores its snapshot in copias_; the entry itself
  // is released at once, while what it stored remains.
  void Registrar(Turno* objeto, int tipo) { (new OperacionBase(objeto, copias_, tipo))->Forget(); }
  // Counts the Turno snapshots held in the snapshot database.
  int Instantaneas() { return TurnoAllSet(copias_).GetNum(); }
};

TEST_F(OperacionTest, UndoOfEveryKindPutsTheObjectBack) {
  // 0: created -> undo deletes it.
  Turno* creado = Nuevo("creado");
  Registrar(creado, kOperacionCreacion);
  // The identity is read after recording, and must not be empty, since undo finds the object again
  // through it.
  const PtString idCreado = creado->ObtenerIdentificador();
  ASSERT_FALSE(idCreado.IsEmpty());
  creado->Forget();

  // 1: changed -> undo copies the snapshot back.
  Turno* cambiado = Nuevo("antes");
  Registrar(cambiado, kOperacionModificacion);
  cambiado->AsignarCadena2("despues");
  cambiado->AnadirClave("nueva");
  // The change is stored after recording, so the database reads "despues,k,nueva" while the
  // snapshot keeps "antes,k".
  ASSERT_EQ(cambiado->Store(0), 0);
  const PtString idCambiado = cambiado->ObtenerIdentificador();
  cambiado->Forget();

  // 2 and 4: deleted -> undo creates it again with its identity.
  std::vector<PtString> idsBorrados;
  for (int tipo : {kOperacionBorrado, kOperacionBorrado2}) {
    Turno* borrado = Nuevo("borrado");
    Registrar(borrado, tipo);
    idsBorrados.push_back(borrado->ObtenerIdentificador());
    // The object is deleted after recording, so only its snapshot still reads "borrado,k".
    ASSERT_EQ(borrado->Delete(0), 0);
    borrado->Forget();
  }

  // 3: copied into another database -> undo finds the object and drops the snapshot.
  Turno* copiado = Nuevo("copiado");
  Registrar(copiado, kOperacionCopia);
  const PtString idCopiado = copiado->ObtenerIdentificador();
  copiado->Forget();

  // Each of the five entries stored one snapshot.
  EXPECT_EQ(Instantaneas(), 5);
  Reabrir();

  OperacionBaseAllSet diario(base_);
  ASSERT_EQ(diario.GetNum(), 5);
  std::vector<int> tipos;
  for (int k = 0; k < 5; ++k) {
    OperacionBase* e = nullptr;
    ASSERT_EQ(diario.Get(e, k), 0);
    tipos.push_back(e->ObtenerTipo());
    e->Forget();
  }
  EXPECT_EQ(tipos, (std::vector<int>{0, 1, 2, 4, 3})) << "entries come back in the order recorded";

  // Before undoing, the created object exists, the changed one holds its new values and both
  // deleted ones are gone.
  EXPECT_EQ(Estado(base_, idCreado), "creado,k");
  EXPECT_EQ(Estado(base_, idCambiado), "despues,k,nueva");
  for (const PtString& id : idsBorrados) EXPECT_EQ(Estado(base_, id), "<none>");

  std::vector<PtObject*> devueltos;
  for (int k = 0; k < 5; ++k) {
    OperacionBase* e = nullptr;
    ASSERT_EQ(diario.Get(e, k), 0);
    // Deshacer is given the snapshot database; every entry here answers an object that the test
    // must release.
    devueltos.push_back(e->Deshacer(copias_));
    e->Forget();
  }
  // After undoing, the created object is gone, the changed one is back to its snapshot, the
  // deleted ones exist again under their old identities and the copied one is still there.
  EXPECT_EQ(Estado(base_, idCreado), "<none>");
  EXPECT_EQ(Estado(base_, idCambiado), "antes,k");
  for (const PtString& id : idsBorrados) EXPECT_EQ(Estado(base_, id), "borrado,k");
  EXPECT_EQ(Estado(base_, idCopiado), "copiado,k");
  for (PtObject* o : devueltos) {
    ASSERT_NE(o, nullptr);
    o->Forget();
  }
  EXPECT_EQ(Instantaneas(), 0) << "every snapshot is deleted";

  // The entry built from an object and a snapshot takes both texts and stores nothing.
  auto* recreado = new Turno();
  recreado->AsignarIdentificador(idsBorrados[0]);
  OperacionBase conObjeto(recreado, nullptr);
  recreado->Forget();
  EXPECT_EQ(conObjeto.ObtenerIdentificador(), idsBorrados[0]);
}

// BuscarObjeto looks in the entry's own database and BuscarObjetoEn in a given set; ObtenerCopia
// finds the snapshot only in the database that holds it, and the snapshot's GetInfo equals the
// entry's recorded copy information.
TEST_F(OperacionTest, SearchesOfAnEntry) {
  Turno* objeto = Nuevo("x");
  auto* borrado = new OperacionBase(objeto, copias_, kOperacionBorrado);
  auto* cambio = new OperacionBase(objeto, copias_, kOperacionModificacion);
  EXPECT_EQ(borrado->BuscarObjeto(), nullptr) << "kind 2 never searches";
  Turno* hallado = cambio->BuscarObjeto();
  EXPECT_EQ(hallado, objeto);
  hallado->Forget();
  TurnoAllSet todos(base_);
  EXPECT_EQ(borrado->BuscarObjetoEn(todos), nullptr);
  hallado = cambio->BuscarObjetoEn(todos);
  EXPECT_EQ(hallado, objeto);
  hallado->Forget();
  Turno* copia = cambio->ObtenerCopia(copias_);
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->GetInfo(), cambio->ObtenerInformacionCopia());
  EXPECT_EQ(copia->ObtenerCadena2(), "x");
  copia->Forget();
  EXPECT_EQ(cambio->ObtenerCopia(base_), nullptr) << "not in the other database";

  // Both entries name the same object, so the last one recorded gives it back.
  Turno* ultimo = UltimoObjetoRegistrado(base_);
  EXPECT_EQ(ultimo, objeto);
  if (ultimo) ultimo->Forget();
  borrado->Forget();
  cambio->Forget();
  objeto->Forget();
}

// Both snapshots are deleted before undoing: kind 0 then answers nullptr and leaves the object
// stored, and an OperacionUsuario built by default undoes to nullptr.
TEST_F(OperacionTest, UndoWithoutSnapshotChangesNothing) {
  Turno* objeto = Nuevo("antes");
  auto* cambio = new OperacionBase(objeto, copias_, kOperacionModificacion);
  auto* creacion = new OperacionBase(objeto, copias_, kOperacionCreacion);
  for (OperacionBase* e : {cambio, creacion}) {
    Turno* copia = e->ObtenerCopia(copias_);
    ASSERT_EQ(copia->Delete(0), 0);
    copia->Forget();
  }
  objeto->AsignarCadena2("despues");
  ASSERT_EQ(objeto->Store(0), 0);
  PtObject* devuelto = cambio->Deshacer(copias_);
  EXPECT_EQ(devuelto, objeto) << "kind 1 answers the object unchanged";
  EXPECT_EQ(objeto->ObtenerCadena2(), "despues");
  devuelto->Forget();
  EXPECT_EQ(creacion->Deshacer(copias_), nullptr);
  EXPECT_TRUE(objeto->IsStored());

  OperacionUsuario usuario;
  EXPECT_EQ(usuario.Deshacer(copias_), nullptr);
  cambio->Forget();
  creacion->Forget();
  objeto->Forget();
}

// The second user entry is followed by a plain entry on the same object; undoing the last user
// operation restores the plain entry's snapshot v2 and then the user entry's snapshot v1, and
// stops at that user entry.
TEST_F(OperacionTest, LastUserOperationIsUndoneUpToItsUserEntry) {
  Turno* anterior = Nuevo("anterior");
  (new OperacionUsuario(1, PtDateTime(), "primera", anterior, copias_, kOperacionModificacion))->Forget();
  anterior->AsignarCadena2("cambiado por la primera");
  ASSERT_EQ(anterior->Store(0), 0);

  Turno* objeto = Nuevo("v1");
  (new OperacionUsuario(2, PtDateTime(PtDate(12, 12, 2026), PtTime(10, 30, 0)), "segunda", objeto, copias_,
                        kOperacionModificacion))
      ->Forget();
  objeto->AsignarCadena2("v2");
  ASSERT_EQ(objeto->Store(0), 0);
  Registrar(objeto, kOperacionModificacion);
  objeto->AsignarCadena2("v3");
  ASSERT_EQ(objeto->Store(0), 0);
  const PtString id = objeto->ObtenerIdentificador();
  const PtString idAnterior = anterior->ObtenerIdentificador();
  objeto->Forget();
  anterior->Forget();
  Reabrir();

  OperacionUsuarioAllSet usuarios(base_);
  ASSERT_EQ(usuarios.GetNum(), 2);
  OperacionUsuario* u = nullptr;
  // Index 1 holds the second user entry recorded, so its number, text and moment must survive the
  // reopening.
  ASSERT_EQ(usuarios.Get(u, 1), 0);
  EXPECT_EQ(u->ObtenerNumero(), 2);
  EXPECT_EQ(u->ObtenerTexto(), "segunda");
  EXPECT_EQ(u->ObtenerMomento(), PtDateTime(PtDate(12, 12, 2026), PtTime(10, 30, 0)));
  u->Forget();

  PtObject* devuelto = DeshacerUltimaOperacion(base_, copias_);
  ASSERT_NE(devuelto, nullptr);
  devuelto->Forget();
  EXPECT_EQ(Estado(base_, id), "v1,k");
  EXPECT_EQ(Estado(base_, idAnterior), "cambiado por la primera,k") << "the earlier operation stays";
  EXPECT_EQ(OperacionAllSet(base_).GetNum(), 2) << "the earlier user entry and its entry remain";
}

// The identity is ensured before write failures are injected, so recording doesn't have to write
// it; injection is set back to 0 right after, so the later counts read normally.
TEST_F(OperacionTest, ASnapshotThatFailsToStoreIsAnError) {
  Turno* objeto = Nuevo("x");
  ASSERT_EQ(objeto->AsegurarIdentificador(), 0);
  pt::testing::InjectWriteFailures(1);
  EXPECT_THROW(Registrar(objeto, kOperacionModificacion), error_poet);
  pt::testing::InjectWriteFailures(0);
  EXPECT_EQ(Instantaneas(), 0);
  EXPECT_EQ(OperacionAllSet(base_).GetNum(), 0) << "no entry without its snapshot";
  objeto->Forget();
}

TEST_F(OperacionTest, AnEntryThatFailsToStoreLeavesNoSnapshot) {
  Turno* objeto = Nuevo("x");
  ASSERT_EQ(objeto->AsegurarIdentificador(), 0);
  objeto->Forget();
  // The database is given back and fetched again with a final argument of 1; the object read from
  // it is then recorded, the entry's store fails, and no snapshot must remain in copias_.
  ASSERT_EQ(PtBase::POET()->UngetBase(base_), 0);
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", "obras/db", base_, 1), 0);
  TurnoAllSet todos(base_);
  Turno* leido = nullptr;
  ASSERT_EQ(todos.Get(leido, 0), 0);
  try {
    Registrar(leido, kOperacionModificacion);
    FAIL() << "no error_poet";
  } catch (const error_poet& e) {
    EXPECT_EQ(e.ObtenerCodigo(), -2261) << "the base is read-only";
  }
  EXPECT_EQ(Instantaneas(), 0);
  leido->Forget();
}

TEST_F(OperacionTest, AnEntryWithoutAnObjectIsAnError) {
  // A null object with kind 0 or 1 raises -2023, and a user entry without an object raises as
  // well; neither database keeps a snapshot or an entry afterwards.
  for (int tipo : {kOperacionCreacion, kOperacionModificacion}) {
    try {
      Registrar(nullptr, tipo);
      FAIL() << "no error_poet";
    } catch (const error_poet& e) {
      EXPECT_EQ(e.ObtenerCodigo(), -2023) << tipo;
    }
  }
  EXPECT_THROW(
      (new OperacionUsuario(1, PtDateTime(), "texto", nullptr, copias_, kOperacionCreacion))->Forget(),
      error_poet);
  EXPECT_EQ(Instantaneas(), 0);
  EXPECT_EQ(OperacionAllSet(base_).GetNum(), 0);
}
