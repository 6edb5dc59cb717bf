// Rebuilding a database's article associations from another database: when it runs at all, what
// it links, its progress window and the user's cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/excepciones.h"
#include "persistence/retenido.h"
#include "platform/toolkit/window_manager.h"
#include "tests/core/avisos_prueba.h"
#include "tests/core/recursos_prueba.h"
#include "tests/specs/pliegos_prueba.h"
#include "tests/support/eventos_progreso.h"

namespace {

constexpr int kEventosPorPaso = 100;  // the events one progress step takes from the queue

// A window that notes the front window's title at each ordinary event dispatched meanwhile.
class Observadora : public ZafWindow {
 public:
  Observadora() : ZafWindow(0, 0, 20, 5) { SetDestroyable(false); }
  ZafEventType Event(const ZafEventStruct& evento) override {
    if (evento.type == kOrdinario) titulo = zafWindowManager->First()->Text();
    return ZafWindow::Event(evento);
  }
  std::wstring titulo;
};

const char* const kTitulos[] = {"A", "B", "C", "D"};

// Source S: articles A to D, each linked to an element of its own (E_A ...). This database T:
// articles D, C, B, A (in that order) and Z, no element.
class ActualizarAsociacionesTest : public PliegosTest {
 protected:
  void SetUp() override {
    PliegosTest::SetUp();
    zafEventManager->Clear();
    zafWindowManager->Add(&observadora_);
    origen_ = BaseConPliego("s");
    base_ = BaseConPliego("t");
    for (const char* titulo : kTitulos) {
      Retenido<ArticuloPliego> articulo(NuevoArticulo(origen_, titulo));
      Retenido<Elemento> elemento(NuevoElemento(origen_, std::string("E_") + titulo));
      articulo->AsociarElemento(elemento.get());
      ASSERT_EQ(articulo->Store(0), 0);
    }
    for (const char* titulo : {"D", "C", "B", "A", "Z"})
      Retenido<ArticuloPliego>(NuevoArticulo(base_, titulo));
  }
  void TearDown() override {
    CerrarBase(origen_);
    CerrarBase(base_);
    zafWindowManager->Subtract(&observadora_);
    zafEventManager->Clear();
    PliegosTest::TearDown();
  }
  void Actualizar(PtBase* fuente) {
    Retenido<Pliego> pliego(Documento(base_));
    Retenido<Banco> objeto(new Banco());  // any object of the source database
    ASSERT_EQ(objeto->Assign(fuente), 0);
    pliego->ActualizarAsociacionesArticulos(objeto.get());
  }
  // The titles of this database's articles with the codes of their elements.
  std::vector<std::string> Vinculos() {
    std::vector<std::string> filas;
    for (const char* titulo : {"A", "B", "C", "D", "Z"}) {
      Retenido<ArticuloPliego> articulo(Articulo(base_, titulo));
      for (const std::string& codigo : Nombres(articulo->Elementos()))
        filas.push_back(titulo + (" " + codigo));
    }
    return filas;
  }
  AvisosPrueba avisos_;
  RecursosDelPrograma recursos_;
  Observadora observadora_;
  PtBase* origen_ = nullptr;
  PtBase* base_ = nullptr;
};

TEST_F(ActualizarAsociacionesTest, LinksTheSameTitledArticlesCreatingWhatIsMissingWithProgress) {
  const int ventanas = zafWindowManager->Count();
  zafEventManager->Put(ZafEventStruct(kOrdinario, &observadora_));
  Actualizar(origen_);
  EXPECT_EQ(observadora_.titulo, L"Actualizando asociaciones art\u00EDculos");
  EXPECT_EQ(zafWindowManager->Count(), ventanas);
  Reabrir(base_);
  EXPECT_EQ(Vinculos(), (std::vector<std::string>{"A E_A", "B E_B", "C E_C", "D E_D"}));
}

TEST_F(ActualizarAsociacionesTest, DoesNothingWithoutASourceDocumentOrWhenASourceUnitHasArticles) {
  PtBase* sinPliego = CrearBase("sin");
  GuardarBanco(sinPliego, [](Banco&) {});
  Actualizar(sinPliego);
  CerrarBase(sinPliego);
  {
    Retenido<ArticuloPliego> articulo(Articulo(origen_, "A"));
    Retenido<UnidadDeObra> unidad(NuevaUnidad(origen_, "U"));
    articulo->AsociarUnidad(unidad.get());
  }
  Actualizar(origen_);
  EXPECT_EQ(Vinculos(), std::vector<std::string>{});
}

TEST_F(ActualizarAsociacionesTest, ACancelKeepsTheArticlesDoneBeforeIt) {
  // The cancel is met at the poll after this database's second article (C).
  for (int i = 0; i < kEventosPorPaso; ++i) zafEventManager->Put(ZafEventStruct(kOrdinario, &observadora_));
  zafEventManager->Put(ZafEventStruct(10101));
  EXPECT_THROW(Actualizar(origen_), interrupcion_proceso);
  Reabrir(base_);
  EXPECT_EQ(Vinculos(), (std::vector<std::string>{"C E_C", "D E_D"}));
}

}  // namespace
