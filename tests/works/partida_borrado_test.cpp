// Deleting a budget item over a real store: out of every budget and chapter, its own measurements
// deleted and its certified measurement's kept, in one transaction; the parent chapter's figures.
#include <string>

#include "platform/objectdb/testhooks.h"
#include "tests/works/mediciones_prueba.h"

namespace {

class PartidaBorradoTest : public MedicionesTest {
 protected:
  // Builds chapter C1 holding OTRA and then P, with A and B in P's own measurements, C in its
  // first certified measurement, and P also in the budget's list. Each measurement and item is
  // stored before its owner adds it, and each owner is stored after the additions.
  void Preparar() {
    Base("borrado", true);
    capitulo_ = Retener(Guardar(base_, new CapituloPresupuesto("C1")));
    presupuesto_ = Retener(Guardar(base_, new Presupuesto()));
    otra_ = Retener(Guardar(base_, new PartidaPrecio(capitulo_)));
    otra_->PonerCodigo("OTRA");
    partida_ = Retener(Guardar(base_, new PartidaPrecio(capitulo_)));
    partida_->PonerCodigo("P");
    // P gets two own measurements, so B, added last, is the last of P's measurements.
    for (const char* c : {"A", "B"}) {
      Medicion* m = NuevaMedicion(1, c);
      m->PonerPartida(partida_);
      ASSERT_EQ(m->Store(0), 0);
      partida_->AnadirMedicion(m);
    }
    // C sits only in the first certified measurement, which the deletion test expects to keep.
    Medicion* certificada = NuevaMedicion(1, "C");
    certificada->PonerPartida(partida_);
    ASSERT_EQ(certificada->Store(0), 0);
    partida_->AnadirMedicionACertificacion1(certificada);
    ASSERT_EQ(partida_->Store(0), 0);
    ASSERT_EQ(otra_->Store(0), 0);
    // OTRA is added first, so P lands at position 1 and is last in the chapter.
    capitulo_->AnadirPartida(otra_);
    capitulo_->AnadirPartida(partida_);
    ASSERT_EQ(capitulo_->Store(0), 0);
    presupuesto_->Partidas().Append(partida_);
    ASSERT_EQ(presupuesto_->Store(0), 0);
  }
  // Names of every measurement in the store, not only P's, so deleted ones drop out of the list.
  std::vector<std::string> Medidas() {
    MedicionAllSet todas(base_);
    return Nombres(todas);
  }

  CapituloPresupuesto* capitulo_ = nullptr;
  Presupuesto* presupuesto_ = nullptr;
  PartidaPrecio* partida_ = nullptr;
  PartidaPrecio* otra_ = nullptr;
};

TEST_F(PartidaBorradoTest, TheParentChaptersFigures) {
  Preparar();
  EXPECT_EQ(partida_->CodigoCapituloPadre().Narrow(), "C1");
  EXPECT_EQ(partida_->PosicionEnCapitulo(), 1);
  EXPECT_TRUE(partida_->EsUltimaDelCapitulo());
  EXPECT_FALSE(otra_->EsUltimaDelCapitulo());
  // An item with no chapter reports position -1 and is never last.
  PartidaPrecio suelta;
  EXPECT_EQ(suelta.PosicionEnCapitulo(), -1);
  EXPECT_FALSE(suelta.EsUltimaDelCapitulo());
  // The measurement of the last item of its chapter is the last of that item's measurements.
  Medicion* b = Retener(Buscar<Medicion>(base_, "B"));
  Medicion* a = Retener(Buscar<Medicion>(base_, "A"));
  EXPECT_TRUE(b->EsUltimaDeUltimaPartida());
  EXPECT_FALSE(a->EsUltimaDeUltimaPartida());
}

TEST_F(PartidaBorradoTest, DeletingAnItemUnlinksItAndDeletesItsOwnMeasurements) {
  Preparar();
  EXPECT_EQ(partida_->Delete(0), 0);
  // Reopening makes the checks read the stored state rather than objects still in memory.
  Reabrir_();
  EXPECT_EQ(Buscar<PartidaPrecio>(base_, "P"), nullptr);
  auto* c = Retener(Buscar<CapituloPresupuesto>(base_, "C1"));
  EXPECT_EQ(Nombres(c->Partidas()), (std::vector<std::string>{"OTRA"}));
  PresupuestoAllSet presupuestos(base_);
  Presupuesto* p = nullptr;
  ASSERT_EQ(presupuestos.Get(p, 0), 0);
  Retener(p);
  EXPECT_EQ(p->Partidas().GetNum(), 0);
  EXPECT_EQ(Medidas(), (std::vector<std::string>{"C"}));  // the certified one stays
}

TEST_F(PartidaBorradoTest, AFailedDeletionLeavesTheStoreAsItWas) {
  Preparar();
  // Snapshot taken before the failing deletion and compared after reopening.
  const std::vector<std::string> antes = Medidas();
  pt::testing::InjectWriteFailuresAfter(1, 1);  // the budget's list is changed, then a failure
  EXPECT_THROW(partida_->Delete(0), error_poet);
  // Failures are switched off before reopening, so the checks read the store normally.
  pt::testing::InjectWriteFailures(0);
  Reabrir_();
  EXPECT_NE(Retener(Buscar<PartidaPrecio>(base_, "P")), nullptr);
  auto* c = Retener(Buscar<CapituloPresupuesto>(base_, "C1"));
  // P is still in the chapter after OTRA, so the chapter's list was restored.
  EXPECT_EQ(Nombres(c->Partidas()), (std::vector<std::string>{"OTRA", "P"}));
  PresupuestoAllSet presupuestos(base_);
  Presupuesto* p = nullptr;
  ASSERT_EQ(presupuestos.Get(p, 0), 0);
  Retener(p);
  EXPECT_EQ(p->Partidas().GetNum(), 1);
  EXPECT_EQ(Medidas(), antes);
}

}  // namespace
