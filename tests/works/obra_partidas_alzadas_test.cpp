// The work's lump-sum conversion over a real store, checked after reopening: the item under a
// chapter replaced in place by an item priced by a unit of its own, the one under a budget
// deleted, and a failure half-way leaving the store as it was.
#include <string>
#include <vector>

#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "platform/objectdb/testhooks.h"
#include "tests/works/capitulo_importes_prueba.h"
#include "works/obra.h"

namespace {

class ObraPartidasAlzadasTest : public CapituloImportesPrueba {
 protected:
  // A stored lump-sum item coded (and named) `codigo`, priced 12.50, quantities 3 and 2, kept
  // snapshot quantity 1.5.
  PartidaAlzada* Alzada(const char* codigo) {
    auto* a = Retener(Guardar(base_, new PartidaAlzada()));
    a->AsignarCodigo(codigo);
    a->PonerCodigo(codigo);
    a->AsignarResumen("Resumen alzada");
    a->AsignarTexto("Texto alzada");
    a->PonerPrecio(Dinero(12.5, 2));
    a->PonerCantidad1(3);
    a->PonerCantidad2(2);
    a->PonerCantidadCongelada(1.5);
    EXPECT_EQ(a->Store(0), 0);
    return a;
  }
  // Chapter C holding P1, L and P2, L hanging from C with parent budget B and a certified
  // measurement of one measurement M (4 + 1); budget X holding the lump-sum item LX directly.
  Obra* Preparar(const std::string& nombre) {
    BaseBanco(nombre, 2);
    UnidadDeObra* u = Unidad("U", 10, 10);
    CapituloPresupuesto* c = Capitulo("C");
    Item(c, u, 1, "P1");
    PartidaAlzada* l = Alzada("L");
    l->PonerCapituloPadre(c);
    auto* b = Retener(Guardar(base_, new Presupuesto()));
    b->PonerCodigo("B");
    EXPECT_EQ(b->Store(0), 0);
    EXPECT_EQ(l->PresupuestoPadre().SetReference(b), 0);
    auto* mc = Retener(Guardar(base_, new MedicionCertificacion()));
    Medicion* m = NuevaMedicion(1, "M");
    NuevaLinea(m, {4});
    NuevaLinea(m, {1});
    m->CalcularTotal();
    EXPECT_EQ(m->Store(0), 0);
    mc->AnadirMedicion(m);
    EXPECT_EQ(mc->Store(0), 0);
    l->ConjuntoMedicionesCertificacion().Append(mc);
    EXPECT_EQ(l->Store(0), 0);
    c->AnadirPartida(l);
    EXPECT_EQ(c->Store(0), 0);
    Item(c, u, 1, "P2");

    auto* x = Retener(Guardar(base_, new Presupuesto()));
    x->PonerCodigo("X");
    PartidaAlzada* lx = Alzada("LX");
    lx->PonerPresupuestoPadre(x);
    EXPECT_EQ(lx->Store(0), 0);
    x->AnadirPartida(lx);
    EXPECT_EQ(x->Store(0), 0);
    return Retener(Guardar(base_, new Obra()));
  }
};

TEST_F(ObraPartidasAlzadasTest, AChapterItemBecomesAPricedItemInPlaceAndABudgetItemGoes) {
  Preparar("alzadas")->ConvertirPartidasAlzadas();
  Reabrir_();

  EXPECT_EQ(PtAllSetOf<PartidaAlzada>(base_).GetNum(), 0);
  CapituloPresupuesto* c = CapituloGuardado("C");
  EXPECT_EQ(Nombres(c->Partidas()), (std::vector<std::string>{"P1", "L_C", "P2"}));
  EXPECT_EQ(Nombres(Retener(Buscar<Presupuesto>(base_, "X"))->Partidas()), std::vector<std::string>{});

  PartidaPrecio* p = PartidaGuardada("L_C");
  ASSERT_NE(p, nullptr);
  Retenido<UnidadDeObra> u;
  ASSERT_EQ(p->ReferenciaUnidad().Get(u.Recibir()), 0);
  EXPECT_EQ(u->ObtenerCodigo().Narrow(), "L_C");
  EXPECT_EQ(u->ObtenerUnidad().Narrow(), "ud");
  EXPECT_EQ(u->ObtenerResumen().Narrow(), "Resumen alzada");
  EXPECT_EQ(u->ObtenerTexto().Narrow(), "Texto alzada");
  for (int k = 0; k < 6; ++k) EXPECT_EQ(u->PrecioGuardado(k).Importe(), Dinero(12.5, 2)) << k;
  EXPECT_EQ(p->CantidadGuardada1(), 3.0);
  EXPECT_EQ(p->CantidadGuardada2(), 2.0);
  // The snapshot quantity as the work's rule reads it: quantity 1 while nothing is frozen.
  EXPECT_EQ(p->CantidadCongeladaGuardada(), 3.0);
  Retenido<CapituloPresupuesto> padre;
  ASSERT_EQ(p->CapituloPadre().Get(padre.Recibir()), 0);
  EXPECT_EQ(padre->ObtenerCodigo().Narrow(), "C");
  Retenido<Presupuesto> presupuesto;
  ASSERT_EQ(p->PresupuestoPadre().Get(presupuesto.Recibir()), 0);
  EXPECT_EQ(presupuesto->Codigo().Narrow(), "B");
  EXPECT_EQ(p->PrecioActual(), Dinero(12.5, 2));

  // The certified measurement is carried as a measurement of the new item, pointing back to it.
  ASSERT_EQ(p->Mediciones()->GetNum(), 1);
  Retenido<Medicion> m;
  ASSERT_EQ(p->Mediciones()->Get(m.Recibir(), 0, 0), 0);
  EXPECT_EQ(m->ObtenerCodigo().Narrow(), "M");
  EXPECT_EQ(m->Lineas().GetNum(), 2);
  EXPECT_DOUBLE_EQ(m->CalcularTotal(), 5.0);
  Retenido<Partida> suya(m->Partida());
  EXPECT_EQ(suya.get(), p);
}

TEST_F(ObraPartidasAlzadasTest, AFailureHalfWayLeavesEveryItemAsItWas) {
  Obra* obra = Preparar("alzadasfallo");
  pt::testing::InjectWriteFailuresAfter(3, 1);  // the unit and a little more stored, then a failure
  EXPECT_THROW(obra->ConvertirPartidasAlzadas(), error_poet);
  pt::testing::InjectWriteFailures(0);
  EXPECT_EQ(base_->GetTransactionDepth(), 0);
  Reabrir_();
  EXPECT_EQ(PtAllSetOf<PartidaAlzada>(base_).GetNum(), 2);
  EXPECT_EQ(Nombres(CapituloGuardado("C")->Partidas()), (std::vector<std::string>{"P1", "L", "P2"}));
  EXPECT_EQ(Retener(Buscar<UnidadDeObra>(base_, "L_C")), nullptr);
  EXPECT_EQ(Nombres(Retener(Buscar<Presupuesto>(base_, "X"))->Partidas()), std::vector<std::string>{"LX"});
}

// A chapter that lists its lump sum twice keeps both entries, each naming the new item, and so its
// amount: P1 10 + L 37.50 + P2 10 + L 37.50 = 95.00 (the second entry was dropped: 57.50).
TEST_F(ObraPartidasAlzadasTest, AChapterListingALumpSumTwiceKeepsItsAmount) {
  Obra* obra = Preparar("dos_veces");
  CapituloPresupuesto* c = CapituloGuardado("C");
  c->AnadirPartida(Retener(Buscar<PartidaAlzada>(base_, "L")));
  ASSERT_EQ(c->Store(0), 0);
  ASSERT_EQ(c->Importe().Valor(), 95.00);
  obra->ConvertirPartidasAlzadas();
  Reabrir_();
  c = CapituloGuardado("C");
  EXPECT_EQ(Nombres(c->Partidas()), (std::vector<std::string>{"P1", "L_C", "P2", "L_C"}));
  EXPECT_EQ(c->Importe().Valor(), 95.00);
}

}  // namespace
