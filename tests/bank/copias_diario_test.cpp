// The journal's snapshots of the bank's concepts: a change undone gives back exactly what the object
// read before (also where amounts are kept in pesetas and the snapshots in a database without
// bank), and a deletion undone gives the object back with its identity.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/operacion.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

using Lectura = std::vector<std::tuple<double, int, std::string>>;

// Each test gets a second base, diario_, for the journal. It is created after the concept base and
// closed before it.
class CopiasDiarioTest : public ConceptosTest {
 protected:
  void SetUp() override {
    ConceptosTest::SetUp();
    diario_ = CrearBase("diario");
  }
  void TearDown() override {
    CerrarBase(diario_);
    ConceptosTest::TearDown();
  }
  // Records an operation of the given kind for objeto into diario_. The tests call it before
  // changing the object. The operation itself is released at once.
  void Registrar(Turno* objeto, int tipo) { (new OperacionBase(objeto, diario_, tipo))->Forget(); }
  void Deshacer() {
    // Undoes the last recorded operation against base_ and releases the object it answers, if any.
    if (PtObject* objeto = DeshacerUltimaOperacion(base_, diario_)) objeto->Forget();
  }
  static std::tuple<double, int, std::string> Leer(const Precio& p) {
    // Reads a price's amount, decimals and date (as its integer), so a change in any of the three
    // makes the readings differ.
    return {p.Importe().Valor(), p.Decimales(), std::to_string(p.Fecha().ToInt())};
  }
  static Lectura LeerElemento(Elemento& e) {
    Lectura l;
    for (int k = 0; k < e.Precios().GetNum(); ++k) l.push_back(Leer(e.ObtenerPrecio(k)));
    // A (-1, 0, "") marker separates working prices from stored prices, so an entry moving from
    // one list to the other still changes the reading.
    l.emplace_back(-1.0, 0, "");
    for (int k = 0; k < e.PreciosGuardados().GetNum(); ++k) l.push_back(Leer(e.PrecioGuardado(k)));
    return l;
  }
  static Lectura LeerUnidad(UnidadDeObra& u) {
    Lectura l;
    for (int k = 0; k < u.Precios().GetNum(); ++k) l.push_back(Leer(u.PrecioGuardado(k)));
    return l;
  }
  static std::vector<std::string> Lineas(Proceso& p) {
    std::vector<std::string> codigos;
    for (int k = 0; k < p.Consumos().GetNum(); ++k) {
      Consumo* c = nullptr;
      EXPECT_GE(p.Consumos().Get(c, k), 0);
      // Each line is written as its code, "x" and its yield, for example "...x2.000000" for a
      // yield of 2, using std::to_string's six decimals.
      codigos.push_back(c->ObtenerCodigo().Narrow() + "x" + std::to_string(c->Rendimiento()));
      p.Consumos().Unget(c);
    }
    return codigos;
  }

  PtBase* diario_ = nullptr;
};

// An element, a unit and a percentage are read, registered for modification, changed and stored.
// One Deshacer is expected to bring all three back, as read after reopening.
TEST_F(CopiasDiarioTest, AChangedElementUnitAndPercentageReadAsBeforeOnceUndone) {
  Elemento* e = NuevoElemento("E1");
  e->AnadirPrecio(Precio(Dinero(6.01, 2), PtDate(17, 5, 2024)));
  e->AnadirPrecio(Precio(Dinero(12.345, 3)));
  e->CompletarPreciosGuardados();
  ASSERT_EQ(e->Store(0), 0);
  const Lectura antesE = LeerElemento(*e);

  UnidadDeObra* u = NuevaUnidad("U1");
  u->AsignarPrecioGuardado(0, Precio(Dinero(7.5, 2)));
  ASSERT_EQ(u->Store(0), 0);
  const Lectura antesU = LeerUnidad(*u);

  Porcentaje* p = NuevoPorcentaje("%CI");
  for (double v : {13.0, 6.0, 0.0, 2.0}) p->AnadirValor(v);
  ASSERT_EQ(p->Store(0), 0);
  const std::vector<double> antesP = p->Valores().Items();

  // The snapshots are registered after the "before" readings and before any change.
  for (Turno* t : std::initializer_list<Turno*>{e, u, p}) Registrar(t, kOperacionModificacion);
  e->AsignarPrecioRecalculando(0, Precio(Dinero(9.0, 2)), false, false);
  e->AnadirPrecio(Precio(Dinero(1.0, 2)));
  e->AnadirPrecioGuardado(Precio(Dinero(1.0, 2)));
  u->AsignarPrecioGuardado(0, Precio(Dinero(99.0, 2)));
  u->AnadirPrecio(Precio(Dinero(1.0, 2)));
  p->AsignarValor(0, 20.0);
  p->AnadirValor(5.0);
  for (Turno* t : std::initializer_list<Turno*>{e, u, p}) ASSERT_EQ(t->Store(0), 0);
  e->Forget();
  u->Forget();
  p->Forget();

  Deshacer();
  // Reopening makes the comparison read what the undo left in storage, not objects cached in
  // memory.
  ReabrirBase();
  e = Buscar<Elemento, IteradorElemento>("E1");
  u = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U1");
  p = Buscar<Porcentaje, IteradorPorcentaje>("%CI");
  EXPECT_EQ(LeerElemento(*e), antesE);
  EXPECT_EQ(LeerUnidad(*u), antesU);
  EXPECT_EQ(p->Valores().Items(), antesP);
  e->Forget();
  u->Forget();
  p->Forget();
}

// After the process and l1 are registered, the quantity goes to 4, E2's line is removed, an E3
// line is added, and l1 moves to E3 with yield 5. Undo must restore all of it.
TEST_F(CopiasDiarioTest, AChangedProcessAndLineGetTheirLinesAndComponentBack) {
  UnidadDeObra* u = NuevaUnidad("U1");
  Proceso* proceso = Alternativa(*u);
  Elemento* e1 = NuevoElemento("E1");
  Elemento* e2 = NuevoElemento("E2");
  Elemento* e3 = NuevoElemento("E3");
  Consumo* l1 = AnadirLinea(*proceso, e1, 2.0);
  Consumo* l2 = AnadirLinea(*proceso, e2, 3.0);
  const std::vector<std::string> antes = Lineas(*proceso);

  Registrar(proceso, kOperacionModificacion);
  Registrar(l1, kOperacionModificacion);
  proceso->AsignarCantidad(4.0);
  proceso->QuitarConsumo(l2);
  AnadirLinea(*proceso, e3, 1.0)->Forget();
  l1->AsignarElemento(e3);
  l1->AsignarRendimiento(5.0);
  ASSERT_EQ(l1->Store(0), 0);
  ASSERT_EQ(proceso->Store(0), 0);
  // Every reference is released before the undo, including l2, which the process no longer lists.
  for (Turno* t : std::initializer_list<Turno*>{l1, l2, proceso, e1, e2, e3, u}) t->Forget();

  Deshacer();
  ReabrirBase();
  u = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U1");
  proceso = Alternativa(*u);
  // The quantity is expected to be 1, as it was before AsignarCantidad(4).
  EXPECT_EQ(proceso->Cantidad(), 1.0);
  EXPECT_EQ(Lineas(*proceso), antes);
  // The where-used lists follow: E1 and E2 are used again, E3 no more.
  for (const auto& [codigo, usado] : {std::pair{"E1", true}, {"E2", true}, {"E3", false}}) {
    Elemento* e = Buscar<Elemento, IteradorElemento>(codigo);
    // Find answering 0 counts as the process being in the element's where-used list.
    EXPECT_EQ(e->ListaProcesos().Find(proceso) == 0, usado) << codigo;
    e->Forget();
  }
  // No snapshot, stand-in or line copy is left behind in the journal's database.
  EXPECT_EQ(TurnoAllSet(diario_).GetNum(), 0);
  proceso->Forget();
  u->Forget();
}

// A deleted element and a removed second alternative, both registered as deletions, must come back
// after one undo. The element must keep its identifier and prices, and the process its code.
TEST_F(CopiasDiarioTest, ADeletedElementAndProcessComeBack) {
  Elemento* e = NuevoElemento("E1");
  e->AnadirPrecio(Precio(Dinero(6.01, 2)));
  ASSERT_EQ(e->Store(0), 0);
  const Lectura antes = LeerElemento(*e);
  Registrar(e, kOperacionBorrado);
  // The identifier is read before Delete, so it can be compared with the restored element's.
  const PtString identidad = e->ObtenerIdentificador();
  ASSERT_EQ(e->Delete(0), 0);
  e->Forget();

  UnidadDeObra* u = NuevaUnidad("U1");
  Proceso* segunda = Alternativa(*u, 1);
  // The process is given a code so the restored one can be recognised by it.
  segunda->AsignarCodigo("segunda");
  ASSERT_EQ(segunda->Store(0), 0);
  Registrar(segunda, kOperacionBorrado);
  u->QuitarProceso(segunda);
  segunda->Forget();
  // The unit lists one process after the removal, and 2 again after the undo.
  ASSERT_EQ(u->Procesos().GetNum(), 1);
  u->Forget();

  Deshacer();
  ReabrirBase();
  e = Buscar<Elemento, IteradorElemento>("E1");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ObtenerIdentificador(), identidad);
  EXPECT_EQ(LeerElemento(*e), antes);
  e->Forget();
  u = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U1");
  ASSERT_EQ(u->Procesos().GetNum(), 2);
  segunda = Alternativa(*u, 1);
  EXPECT_EQ(segunda->ObtenerCodigo().Narrow(), "segunda");
  segunda->Forget();
  u->Forget();
}

}  // namespace
