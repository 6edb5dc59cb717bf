// An element replaced by a unit of work of the same code: the unit, its users' lines, the element
// gone, all after reopening; a failed write leaves the database as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/precio.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/excepciones_persistencia.h"
#include "platform/objectdb/testhooks.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

class UnidadEquivalenteTest : public ConceptosTest {
 protected:
  // Element "__E" (summary only, unit "m2", price 12.5 dated) used twice by X's first alternative
  // beside a line on "F", and once by Y's; with `usuariosExtra` more units using it once each.
  void Preparar(int usuariosExtra = 0) {
    Elemento* e = NuevoElemento("__E");
    e->AsignarResumen("Resumen E");
    e->AsignarUnidad("m2");
    e->AnadirPrecio(Precio(Dinero(12.5, 2), PtDate(3, 4, 2016)));
    ASSERT_EQ(e->Store(0), 0);
    Elemento* f = NuevoElemento("F");
    const std::vector<std::pair<std::string, std::vector<Turno*>>> usuarios = {{"X", {e, f, e}}, {"Y", {e}}};
    for (const auto& [codigo, componentes] : usuarios) {
      UnidadDeObra* u = NuevaUnidad(codigo);
      Proceso* p = Alternativa(*u);
      double rendimiento = 1.0;
      for (Turno* c : componentes) AnadirLinea(*p, c, rendimiento++)->Forget();
      p->Forget();
      u->Forget();
    }
    for (int k = 0; k < usuariosExtra; ++k) {
      UnidadDeObra* u = NuevaUnidad("Z" + std::to_string(k));
      Proceso* p = Alternativa(*u);
      AnadirLinea(*p, e)->Forget();
      p->Forget();
      u->Forget();
    }
    f->Forget();
    e->Forget();
  }
  // The components of the lines of X and Y, "U:" for a unit and "E:" for an element, with yields.
  std::vector<std::string> Componentes() {
    std::vector<std::string> r;
    for (const char* codigo : {"X", "Y"}) {
      UnidadDeObra* u = Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo);
      Proceso* p = Alternativa(*u);
      for (int k = 0; k < p->Consumos().GetNum(); ++k) {
        Consumo* c = nullptr;
        EXPECT_GE(p->Consumos().Get(c, k), 0);
        r.push_back(std::string(c->TieneUnidadDeObra() ? "U:"
                                : c->TieneElemento()   ? "E:"
                                                       : "?:") +
                    c->ObtenerCodigo().Narrow() + "x" + std::to_string(static_cast<int>(c->Rendimiento())));
        p->Consumos().Unget(c);
      }
      p->Forget();
      u->Forget();
    }
    return r;
  }
  void Convertir() {
    Elemento* e = Buscar<Elemento, IteradorElemento>("__E");
    ASSERT_NE(e, nullptr);
    // The unit handed over is the one its code finds.
    UnidadDeObra* creada = nullptr;
    e->CrearUnidadEquivalente(&creada);
    e->Forget();
    ASSERT_NE(creada, nullptr);
    UnidadDeObra* porCodigo = Buscar<UnidadDeObra, IteradorUnidadDeObra>("__E");
    EXPECT_EQ(porCodigo, creada);
    if (porCodigo) porCodigo->Forget();
    creada->Forget();
  }
  // Converts after Preparar(extra), reopens and checks the unit, the lines and the users.
  void ConvertirYComprobar(int extra) {
    Preparar(extra);
    Convertir();
    ReabrirBase();
    EXPECT_EQ((Buscar<Elemento, IteradorElemento>("__E")), nullptr);
    UnidadDeObra* u = Buscar<UnidadDeObra, IteradorUnidadDeObra>("__E");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->CodigoGuardado().Narrow(), "!!E");
    EXPECT_EQ(u->ObtenerResumen().Narrow(), "Resumen E");
    EXPECT_EQ(u->ObtenerTexto().Narrow(), "Resumen E");
    EXPECT_EQ(u->ObtenerUnidad().Narrow(), "m2");
    EXPECT_EQ(u->Procesos().GetNum(), 2);
    const Precio precio = u->PrecioGuardado(0);
    EXPECT_EQ(precio.Importe().Valor(), 12.5);
    EXPECT_TRUE(precio.Fecha().IsEmpty());
    // Both lines of X move, not only the first; F's line stays.
    EXPECT_EQ(Componentes(), (std::vector<std::string>{"U:__Ex1", "E:Fx2", "U:__Ex3", "U:__Ex1"}));
    ProcesoOnDemandLSet usuarios(base_);
    u->BuscarUsuarios(usuarios);
    EXPECT_EQ(usuarios.GetNum(), 2 + extra);
    for (int k = 0; k < usuarios.GetNum(); ++k) {
      Proceso* p = nullptr;
      ASSERT_GE(usuarios.Get(p, k), 0);
      EXPECT_TRUE(p->NecesitaRecalculo());
      usuarios.Unget(p);
    }
    EXPECT_TRUE(u->EsElementoCompuesto());
    // The other element keeps X as its user.
    Elemento* f = Buscar<Elemento, IteradorElemento>("F");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ListaProcesos().GetNum(), 1);
    f->Forget();
    u->Forget();
  }
};

TEST_F(UnidadEquivalenteTest, TheUnitTakesTheElementsPlaceInEveryLineOfEveryUser) { ConvertirYComprobar(0); }

// 202 users: the element's list overflowed, so they are found by query.
TEST_F(UnidadEquivalenteTest, UsersBeyondTheListAreFoundByQuery) { ConvertirYComprobar(200); }

TEST_F(UnidadEquivalenteTest, AnElementWithoutPricesGivesAZeroPrice) {
  Elemento* e = NuevoElemento("SINPRECIO");
  e->CrearUnidadEquivalente();
  e->Forget();
  ReabrirBase();
  EXPECT_EQ((Buscar<Elemento, IteradorElemento>("SINPRECIO")), nullptr);
  UnidadDeObra* u = Buscar<UnidadDeObra, IteradorUnidadDeObra>("SINPRECIO");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->PrecioGuardado(0).Importe().Valor(), 0.0);
  u->Forget();
}

TEST_F(UnidadEquivalenteTest, AFailedWriteLeavesTheDatabaseAsItWas) {
  Preparar();
  Elemento* e = Buscar<Elemento, IteradorElemento>("__E");
  ASSERT_NE(e, nullptr);
  pt::testing::InjectWriteFailures(1);
  EXPECT_THROW(e->CrearUnidadEquivalente(), error_poet);
  pt::testing::InjectWriteFailures(0);
  e->Forget();
  ReabrirBase();
  EXPECT_EQ((Buscar<UnidadDeObra, IteradorUnidadDeObra>("__E")), nullptr);
  e = Buscar<Elemento, IteradorElemento>("__E");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ListaProcesos().GetNum(), 2);
  e->Forget();
  EXPECT_EQ(Componentes(), (std::vector<std::string>{"E:__Ex1", "E:Fx2", "E:__Ex3", "E:__Ex1"}));
}

}  // namespace
