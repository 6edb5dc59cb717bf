// The summary total of the listing for a trial amount (the stored budget and the caller's open
// transaction untouched) and the named file of a listing (never emptied).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/excepciones.h"
#include "persistence/retenido.h"
#include "tests/bank/banco_prueba.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/obras.h"

namespace {

class ObraListadosTest : public BancoTest {
 protected:
  // A works database made by the manager, its PREEJEMAT amount stored as 500.00.
  void Crear(ObraGBD& gestor) {
    gestor.Crear("", "RESUMEN", "LOCAL");
    // The budget is held while its amount is set to 500.00 with 2 decimals and stored.
    Retenido<Presupuesto> pem(gestor.ObtenerObra()->PresupuestoEjecucionMaterial());
    ASSERT_TRUE(pem);
    pem->PonerImporte(Dinero(500.0, 2));
    ASSERT_EQ(pem->Store(0), 0);
  }
  static double ImporteGuardado() {
    // A fresh manager reads the stored amount, and the hold on the budget is released before
    // Cerrar.
    ObraGBD gestor("", "RESUMEN", "LOCAL");
    EXPECT_TRUE(gestor.Abrir(2));
    Retenido<Presupuesto> pem(gestor.ObtenerObra()->PresupuestoEjecucionMaterial());
    const double importe = pem->Importe().Valor();
    pem.Soltar();
    gestor.Cerrar();
    return importe;
  }
  static std::string Contenido(const std::string& nombre) {
    // The file is read in binary mode, so "\r\n" comes back unchanged. A file that cannot be
    // opened gives an empty string.
    std::ifstream f(nombre, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
};

TEST_F(ObraListadosTest, TheTrialTotalLeavesTheBudgetAsItIsInMemoryAndStored) {
  ObraGBD gestor("LOCAL");
  Crear(gestor);
  Obra* obra = gestor.ObtenerObra();
  Retenido<Presupuesto> retenido(obra->PresupuestoEjecucionMaterial());  // held elsewhere
  // 1000.00 plus 13 % and 6 %, plus 21 % of that.
  EXPECT_DOUBLE_EQ(obra->CalcularLineaResumen(Dinero(1000.0, 2)).Valor(), 1439.90);
  // (1000.00 + 130.00 + 60.00) × 1.21 = 1439.90 is computed, yet the budget held here still shows
  // 500.00.
  EXPECT_DOUBLE_EQ(retenido->Importe().Valor(), 500.0);
  retenido.Soltar();
  // The budget loaded again from the work is 500.00, and after Cerrar so is the stored one.
  Retenido<Presupuesto> cargado(obra->PresupuestoEjecucionMaterial());
  EXPECT_DOUBLE_EQ(cargado->Importe().Valor(), 500.0);
  cargado.Soltar();
  gestor.Cerrar();
  EXPECT_DOUBLE_EQ(ImporteGuardado(), 500.0);
}

TEST_F(ObraListadosTest, TheCallersOpenTransactionKeepsItsChangesToCommit) {
  ObraGBD gestor("LOCAL");
  Crear(gestor);
  Obra* obra = gestor.ObtenerObra();
  PtBase* base = gestor.ObtenerBase();
  ASSERT_EQ(base->BeginTransaction(), 0);
  // The depth is recorded before the trial total so the check can show that CalcularLineaResumen
  // leaves the caller's transaction open at the same level. Committing then stores the auxiliary
  // text while the amount stays 500.00.
  const int profundidad = base->GetTransactionDepth();
  obra->AsignarTextoAuxiliar("del llamador");
  ASSERT_EQ(obra->Store(0), 0);
  obra->CalcularLineaResumen(Dinero(2000.0, 2));
  EXPECT_EQ(base->GetTransactionDepth(), profundidad);
  ASSERT_EQ(base->CommitTransaction(), 0);
  gestor.Cerrar();
  ObraGBD otra("", "RESUMEN", "LOCAL");
  ASSERT_TRUE(otra.Abrir(2));
  EXPECT_EQ(otra.ObtenerObra()->TextoAuxiliar().Narrow(), "del llamador");
  otra.Cerrar();
  EXPECT_DOUBLE_EQ(ImporteGuardado(), 500.0);
}

TEST_F(ObraListadosTest, TheListingFileIsCreatedWhenAbsentAndNeverEmptied) {
  ObraGBD gestor("LOCAL");
  Crear(gestor);
  Obra* obra = gestor.ObtenerObra();
  {
    std::ofstream f("existente.txt", std::ios::binary);
    f << "contenido\r\nanterior";
  }
  // The existing file's bytes stay as written, a missing file is created empty, and a directory
  // name throws error_fichero_apertura.
  obra->ListarEnFichero("existente.txt");
  EXPECT_EQ(Contenido("existente.txt"), "contenido\r\nanterior");
  ASSERT_FALSE(std::filesystem::exists("nuevo.txt"));
  obra->ListarEnFichero("nuevo.txt");
  EXPECT_TRUE(std::filesystem::exists("nuevo.txt"));
  EXPECT_EQ(Contenido("nuevo.txt"), "");
  // A name that is no file cannot be opened.
  std::filesystem::create_directory("carpeta");
  EXPECT_THROW(obra->ListarEnFichero("carpeta"), error_fichero_apertura);
  gestor.Cerrar();
}

}  // namespace
