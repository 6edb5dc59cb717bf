// Budgets and the articles of the specification document: a budget carried to another database
// with its articles' links and its amount, the articles of the other database's budget brought
// here, and the budget's delete and duplicate as the articles see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "platform/objectdb/testhooks.h"
#include "tests/specs/pliegos_prueba.h"
#include "works/obras.h"

namespace {

class TrasladoPresupuestosTest : public PliegosTest {
 protected:
  void TearDown() override {
    if (base_) CerrarBase(base_);
    if (otra_) CerrarBase(otra_);
    PliegosTest::TearDown();
  }
  // Budget "P" of the base with an own item of unit "U" (stored price 10.00) of quantity 2, linked
  // to the article "Art"; held by the caller.
  Presupuesto* PresupuestoConArticulo(PtBase* base) {
    // A unit without decomposition: its stored price is its price.
    Retenido<UnidadDeObra> u(new UnidadDeObra());
    EXPECT_EQ(u->Assign(base), 0);
    u->AsignarCodigo("U");
    u->AsignarEstadoCalculo(3);
    u->AsignarPrecioGuardado(0, Precio(Dinero(10.0, 2)));
    EXPECT_EQ(u->Store(0), 0);
    Presupuesto* p = NuevoPresupuesto(base, "P");
    Retenido<PartidaPrecio> partida(new PartidaPrecio(p));
    EXPECT_EQ(partida->Assign(base), 0);
    partida->PonerUnidad(u.get());
    partida->PonerCantidad1(2.0);
    p->AnadirPartida(partida.get());
    EXPECT_EQ(p->Store(0), 0);
    Retenido<ArticuloPliego> articulo(NuevoArticulo(base, "Art"));
    articulo->AsociarPresupuesto(p);
    EXPECT_EQ(articulo->Store(0), 0);
    return p;
  }
  // The codes of the budgets the article of the base lists.
  std::vector<std::string> PresupuestosDe(PtBase* base, const std::string& titulo) {
    Retenido<ArticuloPliego> articulo(Articulo(base, titulo));
    if (!articulo) return {"sin articulo"};
    return Nombres(articulo->Presupuestos());
  }
  static int Contar(PtBase* base, const std::string& codigo) {
    int n = 0;
    PresupuestoAllSet todos(base);
    for (int i = 0; i < todos.GetNum(); ++i) {
      Retenido<Presupuesto> p;
      if (todos.Get(p.Recibir(), i) >= 0 && p && Texto(p->Codigo()) == codigo) ++n;
    }
    return n;
  }

  PtBase* base_ = nullptr;
  PtBase* otra_ = nullptr;
};

TEST_F(TrasladoPresupuestosTest, TheTransferBuildsTheBudgetOnceWithItsAmountAndArticleLinks) {
  base_ = BaseConPliego("origen");
  otra_ = BaseConPliego("destino");
  Retenido<ArticuloPliego> enDestino(NuevoArticulo(otra_, "Art"));
  enDestino.Soltar();
  {
    Retenido<Presupuesto> p(PresupuestoConArticulo(base_));
    for (int vez = 0; vez < 2; ++vez) {
      Retenido<Presupuesto> copia(p->TrasladarA(otra_));
      ASSERT_TRUE(copia);
      EXPECT_EQ(copia->GetBase(), otra_);
    }
  }
  Reabrir(otra_);
  EXPECT_EQ(Contar(otra_, "P"), 1);
  Retenido<Presupuesto> copia(PorCodigo<Presupuesto>(otra_, "P"));
  EXPECT_DOUBLE_EQ(copia->Importe().Valor(), 20.0);
  EXPECT_EQ(Nombres(copia->ArticulosPliego()), std::vector<std::string>{"Art"});
  EXPECT_EQ(PresupuestosDe(otra_, "Art"), std::vector<std::string>{"P"});
}

TEST_F(TrasladoPresupuestosTest, AnExistingBudgetOfTheCodeIsReusedAndRepriced) {
  base_ = BaseConPliego("origen");
  otra_ = BaseConPliego("destino");
  {
    Retenido<Presupuesto> suyo(NuevoPresupuesto(otra_, "P"));
    suyo->AsignarTitulo("ya estaba");
    suyo->PonerImporte(Dinero(99.0, 2));
    ASSERT_EQ(suyo->Store(0), 0);
    Retenido<Presupuesto> p(PresupuestoConArticulo(base_));
    Retenido<Presupuesto> copia(p->TrasladarA(otra_));
    EXPECT_EQ(copia.get(), suyo.get());
  }
  Reabrir(otra_);
  EXPECT_EQ(Contar(otra_, "P"), 1);
  Retenido<Presupuesto> copia(PorCodigo<Presupuesto>(otra_, "P"));
  EXPECT_EQ(Texto(copia->ObtenerTitulo()), "ya estaba");
  EXPECT_DOUBLE_EQ(copia->Importe().Valor(), 0.0);  // it has no item of its own
  // The target's document had no article "Art": one is made there, without links.
  EXPECT_EQ(PresupuestosDe(otra_, "Art"), std::vector<std::string>{});
}

TEST_F(TrasladoPresupuestosTest, ArticlesOfTheOtherDatabasesBudgetAreBroughtHere) {
  base_ = BaseConPliego("aqui");
  otra_ = BaseConPliego("alla");
  Retenido<Presupuesto> suyo(PresupuestoConArticulo(otra_));
  Retenido<ArticuloPliego> aqui(NuevoArticulo(base_, "Art"));
  aqui.Soltar();
  Retenido<Presupuesto> mio(NuevoPresupuesto(base_, "P"));
  Retenido<Presupuesto> otro(NuevoPresupuesto(base_, "Q"));
  mio->TraerArticulosDe(otra_);
  otro->TraerArticulosDe(otra_);  // no budget "Q" there: nothing
  mio.Soltar();
  otro.Soltar();
  Reabrir(base_);
  EXPECT_EQ(PresupuestosDe(base_, "Art"), std::vector<std::string>{"P"});
  EXPECT_EQ(Contar(base_, "Q"), 1);
}

TEST_F(TrasladoPresupuestosTest, ADuplicateJoinsTheArticlesAndADeletedBudgetLeavesThem) {
  base_ = BaseConPliego("origen");
  {
    Retenido<Presupuesto> p(PresupuestoConArticulo(base_));
    Retenido<Presupuesto> duplicado(new Presupuesto());
    ASSERT_EQ(duplicado->Assign(base_), 0);
    p->DuplicarEn(duplicado.get());
    duplicado->PonerCodigo("D");
    ASSERT_EQ(duplicado->Store(0), 0);
  }
  Reabrir(base_);
  EXPECT_EQ(PresupuestosDe(base_, "Art"), (std::vector<std::string>{"P", "D"}));
  {
    Retenido<Presupuesto> p(PorCodigo<Presupuesto>(base_, "P"));
    EXPECT_EQ(p->Delete(0), 0);
  }
  Reabrir(base_);
  EXPECT_EQ(PresupuestosDe(base_, "Art"), std::vector<std::string>{"D"});
}

// The item of "P" gets a certified measurement of two measurements; the second is then deleted on
// its own, so that the list keeps an entry whose object is gone.
void CertificadaConUnaPerdida(PtBase* base, Presupuesto& p) {
  Retenido<Partida> partida;
  ASSERT_EQ(p.Partidas().Get(partida.Recibir(), 0), 0);
  Retenido<MedicionCertificacion> certificada(new MedicionCertificacion());
  ASSERT_EQ(certificada->Assign(base), 0);
  Retenido<Medicion> perdida;
  for (int k = 0; k < 2; ++k) {
    Retenido<Medicion> medicion(new Medicion());
    ASSERT_EQ(medicion->Assign(base), 0);
    ASSERT_EQ(medicion->Store(0), 0);
    certificada->AnadirMedicion(medicion.get());
    if (k == 1) perdida = std::move(medicion);
  }
  certificada->PonerNumero(3);
  ASSERT_EQ(certificada->Store(0), 0);
  ASSERT_EQ(partida->MedicionesCertificacion()->Append(certificada.get()), 0);
  ASSERT_EQ(partida->Store(0), 0);
  ASSERT_EQ(perdida->PtObject::Delete(0), 0);
}

TEST_F(TrasladoPresupuestosTest, ADanglingCertifiedMeasurementIsPassedOverAndAFailedTransferLeavesNothing) {
  base_ = BaseConPliego("origen");
  otra_ = BaseConPliego("destino");
  const int antes = PresupuestoAllSet(otra_).GetNum();
  {
    Retenido<Presupuesto> p(PresupuestoConArticulo(base_));
    CertificadaConUnaPerdida(base_, *p);
    // The other database refuses the transfer's writes: nothing of it stays there.
    pt::testing::InjectWriteFailures(1);
    EXPECT_ANY_THROW(Retenido<Presupuesto>(p->TrasladarA(otra_)));
    Reabrir(otra_);
    EXPECT_EQ(PresupuestoAllSet(otra_).GetNum(), antes);
    // The lost measurement is passed over; the item, its amount and the rest come across.
    Retenido<Presupuesto> copia(p->TrasladarA(otra_));
    ASSERT_TRUE(copia);
  }
  Reabrir(otra_);
  EXPECT_EQ(PresupuestoAllSet(otra_).GetNum(), antes + 1);
  Retenido<Presupuesto> copia(PorCodigo<Presupuesto>(otra_, "P"));
  ASSERT_TRUE(copia);
  EXPECT_DOUBLE_EQ(copia->Importe().Valor(), 20.0);
  Retenido<Partida> partida;
  ASSERT_EQ(copia->Partidas().Get(partida.Recibir(), 0), 0);
  ASSERT_EQ(partida->MedicionesCertificacion()->GetNum(), 1);
  Retenido<MedicionCertificacion> certificada;
  ASSERT_EQ(partida->MedicionesCertificacion()->Get(certificada.Recibir(), 0), 0);
  EXPECT_EQ(certificada->Mediciones().GetNum(), 1);
  EXPECT_EQ(certificada->Numero(), 3);
}

// "P" (own item of 2 x 10.00) gets a lost entry in every list a copy walks: a measurement of its
// item with two lines, one lost; a lost own item; a lost included budget; a lost first-level
// chapter; and chapter "CY" with one item of 1 x 10.00, a lost item and a lost sub-chapter.
void PerdidasEnCadaLista(PtBase* base, Presupuesto& p) {
  auto nuevo = [base](auto* objeto) {
    EXPECT_EQ(objeto->Assign(base), 0);
    EXPECT_EQ(objeto->Store(0), 0);
    return objeto;
  };
  Retenido<UnidadDeObra> u(TrasladoPresupuestosTest::PorCodigo<UnidadDeObra>(base, "U"));
  {
    Retenido<Partida> partida;
    ASSERT_EQ(p.Partidas().Get(partida.Recibir(), 0), 0);
    Retenido<Medicion> medicion(nuevo(new Medicion()));
    Retenido<LineaMedicion> lineas[] = {Retenido<LineaMedicion>(nuevo(new LineaMedicion())),
                                        Retenido<LineaMedicion>(nuevo(new LineaMedicion()))};
    for (auto& linea : lineas) {
      medicion->AnadirLinea(linea.get());
      ASSERT_EQ(linea->Store(0), 0);
    }
    ASSERT_EQ(medicion->Store(0), 0);
    partida->AnadirMedicion(medicion.get());
    ASSERT_EQ(partida->Store(0), 0);
    ASSERT_EQ(lineas[1]->PtObject::Delete(0), 0);
  }
  Retenido<PartidaPrecio> propia(new PartidaPrecio(&p));
  nuevo(propia.get());
  p.AnadirPartida(propia.get());
  Retenido<Presupuesto> incluido(TrasladoPresupuestosTest::NuevoPresupuesto(base, "SUB"));
  p.AnadirSubpresupuesto(incluido.get());
  Retenido<CapituloPresupuesto> perdido(nuevo(new CapituloPresupuesto(PtString("CX"))));
  p.AnadirCapitulo(perdido.get());
  Retenido<CapituloPresupuesto> c(nuevo(new CapituloPresupuesto(PtString("CY"))));
  Retenido<CapituloPresupuesto> sub(nuevo(new CapituloPresupuesto(PtString("CZ"))));
  c->AnadirSubcapitulo(sub.get());
  Retenido<PartidaPrecio> items[] = {Retenido<PartidaPrecio>(new PartidaPrecio(c.get(), u.get())),
                                     Retenido<PartidaPrecio>(new PartidaPrecio(c.get(), u.get()))};
  for (auto& item : items) {
    nuevo(item.get());
    item->PonerCantidad1(1.0);
    ASSERT_EQ(item->Store(0), 0);
    c->AnadirPartida(item.get());
  }
  ASSERT_EQ(c->Store(0), 0);
  p.AnadirCapitulo(c.get());
  ASSERT_EQ(p.Store(0), 0);
  for (PtObject* lost : std::initializer_list<PtObject*>{propia.get(), incluido.get(), perdido.get(),
                                                         sub.get(), items[1].get()})
    ASSERT_EQ(lost->PtObject::Delete(0), 0);
}

// Each road that copies a budget passes over every lost entry and copies the rest.
TEST_F(TrasladoPresupuestosTest, EveryCopyOfABudgetPassesOverItsLostEntries) {
  struct Camino {
    const char* nombre;
    bool otraBase;
    Presupuesto* (*copiar)(Presupuesto& p, PtBase* destino);
  };
  const Camino caminos[] = {
      {"transfer", true, [](Presupuesto& p, PtBase* destino) { return p.TrasladarA(destino); }},
      {"copy into another database", true,
       [](Presupuesto& p, PtBase* destino) {
         Presupuesto* d = NuevoPresupuesto(destino, "");
         p.CopiarEn(d);
         return d;
       }},
      {"duplicate", false,
       [](Presupuesto& p, PtBase* destino) {
         Presupuesto* d = NuevoPresupuesto(destino, "");
         p.DuplicarEn(d);
         d->PonerCodigo("D");
         EXPECT_EQ(d->Store(0), 0);
         return d;
       }},
  };
  for (const Camino& camino : caminos) {
    SCOPED_TRACE(camino.nombre);
    base_ = BaseConPliego(std::string("origen_") + camino.nombre);
    otra_ = BaseConPliego(std::string("destino_") + camino.nombre);
    {
      Retenido<Presupuesto> p(PresupuestoConArticulo(base_));
      PerdidasEnCadaLista(base_, *p);
      Retenido<Presupuesto> copia;
      EXPECT_NO_THROW(copia = Retenido<Presupuesto>(camino.copiar(*p, camino.otraBase ? otra_ : base_)));
    }
    PtBase*& destino = camino.otraBase ? otra_ : base_;
    Reabrir(destino);
    Retenido<Presupuesto> copia(PorCodigo<Presupuesto>(destino, camino.otraBase ? "P" : "D"));
    ASSERT_TRUE(copia);
    EXPECT_DOUBLE_EQ(copia->ImporteActual().Valor(), 30.0);
    EXPECT_EQ(copia->Partidas().GetNum(), 1);
    EXPECT_EQ(copia->CapitulosPrimerNivel().GetNum(), 1);
    EXPECT_EQ(copia->Subpresupuestos().GetNum(), 0);
    Retenido<Partida> partida;
    ASSERT_EQ(copia->Partidas().Get(partida.Recibir(), 0), 0);
    Retenido<Medicion> medicion;
    ASSERT_EQ(partida->Mediciones()->Get(medicion.Recibir(), 0), 0);
    EXPECT_EQ(medicion->Lineas().GetNum(), 1);
    partida.Soltar();
    medicion.Soltar();
    copia.Soltar();
    CerrarBase(base_);
    CerrarBase(otra_);
    base_ = otra_ = nullptr;
  }
}

}  // namespace
