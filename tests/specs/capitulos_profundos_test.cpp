// Chapter trees far deeper than a stack holds, for each chapter class: the level, the copy of the
// whole tree and of a chapter with its ancestors into other stores, the collectors and the delete
// all run on a short stack, and the copies are whole after reopening.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "persistence/retenido.h"
#include "specs/capitulo_pliego.h"
#include "tests/specs/pliegos_prueba.h"
#include "tests/support/pila_acotada.h"

namespace {
namespace capitulos_profundos {

constexpr int kProfundidad = 100000;
constexpr std::size_t kPila = std::size_t{256} << 10;

std::string Codigo(int k) { return "C" + std::to_string(k); }
std::string Titulo(int k) { return "Capitulo " + std::to_string(k); }

// What differs between the classes: the copy's name, the cursor by code and the collector over
// the subtree (with the concept only the deepest chapters' codes begin, found once).
template <class C>
struct Arbol;

template <>
struct Arbol<CapituloPliego> {
  using Cursor = IteradorCapituloPliego;
  static CapituloPliego* Copiar(CapituloPliego& c, PtBase* destino, bool soloArriba) {
    return c.CopiarArbolEnBase(destino, soloArriba);
  }
  static void NuevoConcepto(PtBase*, const std::string&) {}
  static int Reunidos(CapituloPliego&) { return 1; }  // no collector
  static bool EsSubcapitulo(CapituloPliego& c) { return c.EsSubcapitulo(); }
};

template <>
struct Arbol<CapituloUnidades> {
  using Cursor = IteradorCapituloUnidades;
  static CapituloUnidades* Copiar(CapituloUnidades& c, PtBase* destino, bool soloArriba) {
    return c.CopiarABase(destino, soloArriba);
  }
  static void NuevoConcepto(PtBase* base, const std::string& codigo) {
    PliegosTest::NuevaUnidad(base, codigo)->Forget();
  }
  static bool EsSubcapitulo(CapituloUnidades& c) { return c.TienePadre(); }
  static int Reunidos(CapituloUnidades& c) {
    PtObjectSet reunidos(c.GetBase());
    c.ReunirUnidades(reunidos, 3);
    return reunidos.GetNum();
  }
};

template <>
struct Arbol<CapituloElementos> {
  using Cursor = IteradorCapituloElementos;
  static CapituloElementos* Copiar(CapituloElementos& c, PtBase* destino, bool soloArriba) {
    return c.CopiarABase(destino, soloArriba);
  }
  static void NuevoConcepto(PtBase* base, const std::string& codigo) {
    PliegosTest::NuevoElemento(base, codigo)->Forget();
  }
  static bool EsSubcapitulo(CapituloElementos& c) { return c.TienePadre(); }
  static int Reunidos(CapituloElementos& c) {
    PtObjectSet reunidos(c.GetBase());
    c.ReunirElementos(reunidos, 3);
    return reunidos.GetNum();
  }
};

template <class C>
class CapitulosProfundosTest : public PliegosTest {
 protected:
  // The chain C0 > C1 > ... of kProfundidad chapters, titled; answers the top and the bottom, held.
  static std::pair<C*, C*> Cadena(PtBase* base) {
    PtTransaction transaccion(base);
    C* arriba = NuevoCapitulo<C>(base, Codigo(0));
    arriba->AsignarTitulo(Titulo(0).c_str());
    EXPECT_EQ(arriba->Store(0), 0);
    C* abajo = arriba;
    for (int k = 1; k < kProfundidad; ++k) {
      C* hijo = NuevoCapitulo<C>(base, Codigo(k));
      hijo->AsignarTitulo(Titulo(k).c_str());
      EXPECT_EQ(abajo->AnadirSubcapitulo(hijo), 0);
      EXPECT_EQ(abajo->Store(0), 0);
      if (abajo != arriba) abajo->Forget();
      abajo = hijo;
    }
    EXPECT_EQ(transaccion.Commit(), 0);
    return {arriba, abajo};
  }
  static C* Buscar(PtBase* base, int k) {
    PtAllSetOf<C> todos(base);
    typename Arbol<C>::Cursor cursor(&todos);
    auto* capitulo = dynamic_cast<C*>(cursor.BuscarCodigo(Codigo(k).c_str()));
    if (capitulo) capitulo->Remember();
    return capitulo;
  }
  // A reopened store holds the chain whole: every chapter, the top a root, the bottom at the
  // deepest level under its own parent, with codes and titles.
  static void ComprobarCadena(PtBase* base) {
    PtAllSetOf<C> todos(base);
    EXPECT_EQ(todos.GetNum(), kProfundidad);
    Retenido<C> arriba(Buscar(base, 0));
    ASSERT_TRUE(arriba);
    EXPECT_FALSE(Arbol<C>::EsSubcapitulo(*arriba));
    EXPECT_EQ(Nombres(arriba->Subcapitulos()), std::vector<std::string>{Codigo(1)});
    Retenido<C> abajo(Buscar(base, kProfundidad - 1));
    ASSERT_TRUE(abajo);
    EXPECT_EQ(Texto(abajo->ObtenerTitulo()), Titulo(kProfundidad - 1));
    EnPilaAcotada(kPila, [&] { EXPECT_EQ(abajo->Nivel(), kProfundidad); });
    Retenido<C> padre(ArbolCapitulos<C>::Padre(*abajo));
    ASSERT_TRUE(padre);
    EXPECT_EQ(Texto(padre->ObtenerCodigo()), Codigo(kProfundidad - 2));
  }
};

using ClasesDeCapitulo = ::testing::Types<CapituloPliego, CapituloUnidades, CapituloElementos>;
TYPED_TEST_SUITE(CapitulosProfundosTest, ClasesDeCapitulo);

TYPED_TEST(CapitulosProfundosTest, AChainDeeperThanTheStackIsLevelledCopiedCollectedAndDeleted) {
  using C = TypeParam;
  PtBase* origen = this->BaseConPliego("s");
  PtBase* arbol = this->BaseConPliego("t");
  PtBase* rama = this->BaseConPliego("u");
  auto [arriba, abajo] = this->Cadena(origen);
  Arbol<C>::NuevoConcepto(origen, Codigo(kProfundidad - 1) + "X");
  EnPilaAcotada(kPila, [&] {
    EXPECT_EQ(abajo->Nivel(), kProfundidad);
    Retenido<C> copia(Arbol<C>::Copiar(*arriba, arbol, false));  // the top with its subtree
    EXPECT_TRUE(copia);
    Retenido<C> ascendientes(Arbol<C>::Copiar(*abajo, rama, true));  // the bottom with its ancestors
    EXPECT_TRUE(ascendientes);
    EXPECT_EQ(Arbol<C>::Reunidos(*arriba), 1);
  });
  abajo->Forget();
  EnPilaAcotada(kPila, [&] { EXPECT_GE(arriba->Delete(1), 0); });
  arriba->Forget();
  this->Reabrir(origen);
  this->Reabrir(arbol);
  this->Reabrir(rama);
  EXPECT_EQ(PtAllSetOf<C>(origen).GetNum(), 0);
  this->ComprobarCadena(arbol);
  this->ComprobarCadena(rama);
  for (PtBase* base : {origen, arbol, rama}) this->CerrarBase(base);
}

}  // namespace capitulos_profundos
}  // namespace
