// Every unit of the corpus bank copied into an empty second database: each concept made there
// once, every copy priced as its source, and a second copy of everything changes nothing; checked
// after reopening both databases.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "tests/bank/cargador_corpus.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

constexpr const char* kCorpusCopias = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

class CopiasCorpusTest : public ConceptosTest {
 protected:
  void TearDown() override {
    if (destino_) CerrarBase(destino_);
    ConceptosTest::TearDown();
  }

  // Codes of every object of the class in the base, with how often each occurs.
  template <class T>
  static std::map<std::string, int> Codigos(PtBase* base) {
    std::map<std::string, int> codigos;
    PtAllSetOf<T> todos(base);
    for (int k = 0; k < todos.GetNum(); ++k) {
      T* objeto = nullptr;
      if (todos.Get(objeto, k) < 0 || !objeto) continue;
      ++codigos[objeto->CodigoGuardado().Narrow()];
      todos.Unget(objeto);
    }
    return codigos;
  }

  // The stored price of the current column and process of every unit, by code.
  static std::map<std::string, double> Precios(PtBase* base) {
    std::map<std::string, double> precios;
    PtAllSetOf<UnidadDeObra> todas(base);
    for (int k = 0; k < todas.GetNum(); ++k) {
      UnidadDeObra* unidad = nullptr;
      if (todas.Get(unidad, k) < 0 || !unidad) continue;
      precios[unidad->CodigoGuardado().Narrow()] = unidad->PrecioActualGuardado().Valor();
      todas.Unget(unidad);
    }
    return precios;
  }

  void CopiarTodas() {
    PtTransaction lote(destino_);
    PtAllSetOf<UnidadDeObra> todas(base_);
    for (int k = 0; k < todas.GetNum(); ++k) {
      UnidadDeObra* unidad = nullptr;
      ASSERT_GE(todas.Get(unidad, k), 0);
      unidad->CopiarABase(destino_, false)->Forget();
      todas.Unget(unidad);
    }
    lote.Commit();
  }

  PtBase* destino_ = nullptr;
};

TEST_F(CopiasCorpusTest, EveryUnitCopiedIntoAnEmptyDatabaseOnceWithItsPrice) {
  CargarCorpus(kCorpusCopias, base_);
  {
    PtTransaction lote(base_);
    PtAllSetOf<UnidadDeObra> todas(base_);
    for (int k = 0; k < todas.GetNum(); ++k) {
      UnidadDeObra* unidad = nullptr;
      ASSERT_GE(todas.Get(unidad, k), 0);
      Dinero precio;
      unidad->ObtenerPrecio(precio, 2);
      todas.Unget(unidad);
    }
    lote.Commit();
  }
  // The second bank keeps its amounts as the first one does.
  Banco* origen = ObtenerBanco(base_);
  destino_ = CrearBase("destino");
  GuardarBanco(destino_, [&](Banco& banco) {
    banco.PonerTipoMoneda(origen->TipoMonedaGuardado());
    banco.AsignarRegistroK(origen->RegistroK());
  });
  origen->Forget();

  // Elements, percentages and units a decomposition reaches: each one a single time.
  const auto elementosUsados = [&] {
    std::map<std::string, int> usados;
    for (const auto& [codigo, veces] : Codigos<Elemento>(base_)) usados[codigo] = 1;
    return usados;
  }();
  CopiarTodas();
  auto comprobar = [&](const char* cuando) {
    SCOPED_TRACE(cuando);
    const auto unidades = Codigos<UnidadDeObra>(destino_);
    EXPECT_EQ(unidades, Codigos<UnidadDeObra>(base_));
    const auto elementos = Codigos<Elemento>(destino_);
    for (const auto& [codigo, veces] : elementos) EXPECT_EQ(veces, 1) << codigo;
    for (const auto& [codigo, veces] : elementos) EXPECT_TRUE(elementosUsados.count(codigo)) << codigo;
    const auto porcentajes = Codigos<Porcentaje>(destino_);
    for (const auto& [codigo, veces] : porcentajes) EXPECT_EQ(veces, 1) << codigo;
    const auto fuente = Precios(base_);
    const auto copia = Precios(destino_);
    int distintos = 0;
    for (const auto& [codigo, precio] : fuente) {
      if (copia.at(codigo) == precio) continue;
      ADD_FAILURE() << codigo << ": " << copia.at(codigo) << " instead of " << precio;
      if (++distintos > 20) break;
    }
    return std::make_tuple(unidades.size(), elementos.size(), porcentajes.size());
  };
  Reabrir(base_);
  Reabrir(destino_);
  const auto cuentas = comprobar("after the first copy");
  EXPECT_GT(std::get<1>(cuentas), 0u);
  EXPECT_GT(std::get<2>(cuentas), 0u);

  CopiarTodas();
  Reabrir(base_);
  Reabrir(destino_);
  EXPECT_EQ(comprobar("after copying everything again"), cuentas);
}

}  // namespace
