// The certification figures of an item whose chapters nobody has walked yet (their levels never
// computed): a new certification's copy, and budgets built chapter by chapter. The figures are the
// same whatever was read before, checked after reopening the database.
#include <string>

#include "persistence/retenido.h"
#include "tests/works/certificaciones_prueba.h"

namespace {

class CifrasCertificacionTest : public CertificacionesTest {
 public:
  // The cases build their budgets through these.
  using CertificacionesTest::Archivado;
  using CertificacionesTest::Certificar;
  using CertificacionesTest::obra_;
  using CertificacionesTest::pem_;

  // Chapter C1 of the budget (first level, level never computed) holding S1 (which holds T1 when
  // the tree is deeper) with an item of U0 (12.34) whose quantity 2 is `cantidad2`; the budget
  // stored.
  PartidaPrecio* Capitulos(Presupuesto* p, UnidadDeObra* u0, double cantidad2) {
    auto* c1 = Retener(Guardar(base_, new CapituloPresupuesto(PtString("C1"))));
    auto* s1 = Retener(Guardar(base_, new CapituloPresupuesto(PtString("S1"))));
    c1->AnadirSubcapitulo(s1);
    EXPECT_EQ(s1->Store(0), 0);
    if (profundo_) {
      auto* t1 = Retener(Guardar(base_, new CapituloPresupuesto(PtString("T1"))));
      s1->AnadirSubcapitulo(t1);
      EXPECT_EQ(t1->Store(0), 0);
      EXPECT_EQ(s1->Store(0), 0);
      s1 = t1;
    }
    auto* partida = Retener(new PartidaPrecio(s1, u0));
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerCantidad1(3.0);
    partida->PonerCantidad2(cantidad2);
    EXPECT_EQ(partida->Store(0), 0);
    s1->AnadirPartida(partida);
    EXPECT_EQ(s1->Store(0), 0);
    EXPECT_EQ(c1->Store(0), 0);
    p->AnadirCapitulo(c1);
    EXPECT_EQ(p->Store(0), 0);
    return partida;
  }
  UnidadDeObra* U0() {
    auto* unidad = Retener(new UnidadDeObra());
    EXPECT_EQ(unidad->Assign(base_), 0);
    unidad->AsignarCodigo("U0");
    unidad->AsignarEstadoCalculo(3);
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(12.34, 2)));
    EXPECT_EQ(unidad->Store(0), 0);
    return unidad;
  }
  // The item of the execution budget's chapter S1 after reopening, held by the test.
  Partida* PartidaVigente() {
    ObraCargada();
    CapituloPresupuesto* c1 = nullptr;
    EXPECT_EQ(pem_->CapitulosPrimerNivel().Get(c1, 0), 0);
    Retener(c1);
    CapituloPresupuesto* s1 = nullptr;
    EXPECT_EQ(c1->Subcapitulos().Get(s1, 0), 0);
    Retener(s1);
    if (profundo_) {
      CapituloPresupuesto* t1 = nullptr;
      EXPECT_EQ(s1->Subcapitulos().Get(t1, 0), 0);
      s1 = Retener(t1);
    }
    Partida* partida = nullptr;
    EXPECT_EQ(s1->Partidas().Get(partida, 0, 0), 0);
    return Retener(partida);
  }

  bool profundo_ = false;  // the item one level deeper, under C1 / S1 / T1
};

TEST_F(CifrasCertificacionTest, FiguresOfANewCertificationDoNotWaitForTheChaptersLevels) {
  struct Caso {
    const char* nombre;
    // Builds certification 1 (quantity 2 = 2, archived) and certification 2 as PREEJEMAT.
    void (*preparar)(CifrasCertificacionTest&);
  };
  const Caso casos[] = {
      {"a new certification's copy, renumbered and certified at origin",
       [](CifrasCertificacionTest& t) {
         t.Capitulos(t.pem_, t.U0(), 2.0);
         t.Certificar(t.pem_, 1);
         t.obra_->NuevaCertificacion();
         Retenido<Presupuesto> nuevo(t.obra_->PresupuestoEjecucionMaterial());
         Retenido<Certificacion> certificacion(nuevo->CertificacionActual());
         certificacion->PonerNumero(2);
         EXPECT_EQ(certificacion->Store(0), 0);
         Partida* partida = t.PartidaVigente();
         partida->PonerCantidad2(5.0);
         EXPECT_EQ(partida->Store(0), 0);
       }},
      {"budgets built chapter by chapter",
       [](CifrasCertificacionTest& t) {
         UnidadDeObra* u0 = t.U0();
         Presupuesto* anterior = t.Archivado(1);
         t.Capitulos(anterior, u0, 2.0);
         t.Capitulos(t.pem_, u0, 5.0);
         t.Certificar(t.pem_, 2);
       }},
  };
  int n = 0;
  for (const bool profundo : {false, true})
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nombre);
      SCOPED_TRACE(profundo ? "three levels" : "two levels");
      profundo_ = profundo;
      BaseConObra("cifras" + std::to_string(n++), kMonedaEuro);
      c.preparar(*this);
      Reabrir_();
      Partida* partida = PartidaVigente();
      // The figures first, before any amount of the budget is read.
      EXPECT_EQ(partida->Cantidad2EnCertificacion(2), 5.0);
      EXPECT_EQ(partida->Cantidad2EnCertificacion(1), 2.0);
      EXPECT_EQ(partida->ImporteEntreCertificaciones(2, 2).Valor(), 37.02);  // 12.34 x (5 - 2)
      EXPECT_EQ(partida->ImporteEntreCertificaciones(1, 2).Valor(), 61.70);  // 12.34 x 5
      EXPECT_EQ(partida->NumeroCertificacion(), 2);
      Soltar();
      CerrarBase(base_);
    }
}

}  // namespace
