// The running totals of PREEJEMAT's priced items ranked by each of their three amounts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "tests/works/presupuesto_importes_prueba.h"
#include "works/obra.h"

namespace {

class ObraAcumuladosTest : public PresupuestoImportesPrueba {
 protected:
  // Items X, Y, Z of a unit priced 10 under chapter CAP of PREEJEMAT, with quantities 1, 2 and 3
  // of (1, 1, 3), (2, 3, 1) and (3, 2, 2): amounts 1 of 10, 20, 30, amounts 2 of 10, 30, 20 and
  // amounts 3 of 30, 10, 20.
  void SetUp() override {
    PresupuestoImportesPrueba::SetUp();
    BaseBanco("acumulados", 2);
    obra_ = Retener(Guardar(base_, new Obra()));
    pem_ = NuevoPresupuesto("PREEJEMAT");
    obra_->PonerPresupuestoEjecucionMaterial(pem_);
    ASSERT_EQ(obra_->Store(0), 0);
    UnidadDeObra* u = Unidad("U", 10.0, 10.0);
    CapituloPresupuesto* capitulo = Primero(pem_, "CAP");
    const struct {
      const char* nombre;
      double cantidades[3];
    } partidas[] = {{"X", {1, 1, 3}}, {"Y", {2, 3, 1}}, {"Z", {3, 2, 2}}};
    for (const auto& p : partidas) {
      PartidaPrecio* partida = Item(capitulo, u, p.cantidades[0], p.nombre, p.cantidades[1]);
      partida->PonerCantidad3(p.cantidades[2]);
      ASSERT_EQ(partida->Store(0), 0);
    }
  }

  // "running 1/running 2/running 3" of the stored items X, Y and Z.
  std::vector<std::string> Acumulados() {
    std::vector<std::string> notas;
    for (const char* nombre : {"X", "Y", "Z"}) {
      PartidaPrecio* p = PartidaGuardada(nombre);
      notas.push_back(std::to_string(static_cast<int>(p->ImporteAcumulado1().Valor())) + "/" +
                      std::to_string(static_cast<int>(p->ImporteAcumulado2().Valor())) + "/" +
                      std::to_string(static_cast<int>(p->ImporteAcumulado3().Valor())));
    }
    return notas;
  }

  Obra* obra_ = nullptr;
  Presupuesto* pem_ = nullptr;
};

TEST_F(ObraAcumuladosTest, EachPassRanksByItsAmountAndKeepsTheRunningTotalsUpToEachItem) {
  struct Caso {
    void (*pasada)(Obra&, PtObjectSet&);
    std::vector<std::string> esperado;
  };
  // Read in the order X, Y, Z; the first two passes keep no running total of amount 3.
  const Caso casos[] = {
      {[](Obra& o, PtObjectSet& s) { o.CalcularAcumuladosPorImporte1(s); },
       {"60/60/0", "50/50/0", "30/20/0"}},  // Z, Y, X
      {[](Obra& o, PtObjectSet& s) { o.CalcularAcumuladosPorImporte2(s); },
       {"60/60/0", "20/30/0", "50/50/0"}},  // Y, Z, X
      {[](Obra& o, PtObjectSet& s) { o.CalcularAcumuladosPorImporte3(s); },
       {"10/10/30", "60/60/60", "40/30/50"}},  // X, Z, Y
  };
  for (const Caso& c : casos) {
    {
      PartidaPrecioOnDemandLSet partidas(base_);
      c.pasada(*obra_, partidas);
      EXPECT_EQ(partidas.GetNum(), 3);
    }
    // The grand totals are the budget's amounts.
    EXPECT_DOUBLE_EQ(PartidaPrecio::TotalPresupuesto1().Valor(), 60.0);
    EXPECT_DOUBLE_EQ(PartidaPrecio::TotalPresupuesto2().Valor(), 60.0);
    EXPECT_DOUBLE_EQ(PartidaPrecio::TotalPresupuesto3().Valor(), 60.0);
    EXPECT_DOUBLE_EQ(pem_->Importe().Valor(), 60.0);
    Reabrir_();
    EXPECT_EQ(Acumulados(), c.esperado);
    ObraAllSet obras(base_);
    ASSERT_GE(obras.Get(obra_, 0), 0);
    Retener(obra_);
    pem_ = Retener(obra_->PresupuestoEjecucionMaterial());
  }
}

}  // namespace
