// What the models' registration installs: the decimals of an object's database from its bank, the
// bank operations of the database manager, and a bank cache that never answers for a closed base.
#include "models/registro_clases_modelos.h"

#include <string>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "persistence/ambito_geografico.h"
#include "tests/bank/banco_prueba.h"

namespace {

using GanchosBancoTest = BancoTest;

// A stored object of the base, held by the caller.
AmbitoGeografico* Objeto(PtBase* base) {
  auto* objeto = new AmbitoGeografico();
  EXPECT_EQ(objeto->Assign(base), 0);
  EXPECT_EQ(objeto->Store(0), 0);
  return objeto;
}

// A database holding an object and, when ds >= 0, a bank whose settings have that DS.
PtBase* BaseConDS(const std::string& nombre, int ds) {
  PtBase* base = BancoTest::CrearBase(nombre);
  if (ds >= 0) {
    const std::string registro = BancoTest::RegistroK([&](DecimalesFiebdc& d) { d.PonerDecimalesDS(ds); });
    BancoTest::GuardarBanco(base, [&](Banco& b) { b.AsignarRegistroK(registro); });
  }
  Objeto(base)->Forget();
  return base;
}

// Turno::ObtenerDecimales of the first object of the base that is no bank.
int DecimalesDeObjeto(PtBase* base) {
  AmbitoGeograficoAllSet objetos(base);
  AmbitoGeografico* objeto = nullptr;
  if (objetos.Get(objeto, 0) < 0) return -100;
  const int ds = objeto->ObtenerDecimales();
  objeto->Forget();
  return ds;
}

TEST_F(GanchosBancoTest, AnObjectReadsTheDecimalsOfItsDatabasesBank) {
  PtBase* tres = BaseConDS("tres", 3);
  PtBase* cinco = BaseConDS("cinco", 5);
  PtBase* sin = BaseConDS("sin", -1);
  EXPECT_EQ(DecimalesDeObjeto(tres), 3);
  EXPECT_EQ(DecimalesDeObjeto(cinco), 5);
  EXPECT_EQ(DecimalesDeObjeto(sin), DecimalesFiebdc().DecimalesDS());
  CerrarBase(tres);
  CerrarBase(cinco);
  CerrarBase(sin);
}

TEST_F(GanchosBancoTest, ABaseOpenedAfterAnotherClosedNeverGetsItsRoot) {
  // Bases freed and made one after the other often reuse the same address.
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    SCOPED_TRACE(vuelta);
    PtBase* primera = BaseConDS("primera" + std::to_string(vuelta), 5);
    EXPECT_EQ(DecimalesDeObjeto(primera), 5);
    EXPECT_EQ(DecimalesDSBanco(primera), 5);
    CerrarBase(primera);

    PtBase* sin = BaseConDS("sin" + std::to_string(vuelta), -1);
    EXPECT_EQ(ObtenerBanco(sin), nullptr);
    EXPECT_EQ(DecimalesDSBanco(sin), -1);
    EXPECT_EQ(DecimalesDeObjeto(sin), DecimalesFiebdc().DecimalesDS());
    CerrarBase(sin);

    PtBase* otra = BaseConDS("otra" + std::to_string(vuelta), 2);
    EXPECT_EQ(DecimalesDeObjeto(otra), 2);
    Banco* banco = ObtenerBanco(otra);
    ASSERT_NE(banco, nullptr);
    EXPECT_EQ(banco->GetBase(), otra);
    banco->Forget();
    CerrarBase(otra);
  }
}

TEST_F(GanchosBancoTest, NoHoldOnARootOutlivesItsBaseOrTheDatabase) {
  for (const bool cerrarTodo : {false, true}) {
    SCOPED_TRACE(cerrarTodo ? "DeinitPOET" : "last client");
    PtBase* base = BaseConDS(cerrarTodo ? "todo" : "una", 4);
    Banco* banco = ObtenerBanco(base);  // one hold is ours, one the accessors' cache
    ASSERT_NE(banco, nullptr);
    EXPECT_EQ(banco->GetHoldCount(), 2);
    if (cerrarTodo) {
      DeinitPOET();
      ASSERT_EQ(InitPOET(), 0);
    } else {
      CerrarBase(base);
    }
    EXPECT_EQ(banco->GetHoldCount(), 1);
    EXPECT_EQ(banco->GetBase(), nullptr);
    banco->Forget();
  }
}

TEST_F(GanchosBancoTest, TheSettingsFollowTheKTextAlsoAfterAnAbort) {
  const std::string cinco = RegistroK([](DecimalesFiebdc& d) { d.PonerDecimalesDS(5); });
  const std::string dos = RegistroK([](DecimalesFiebdc& d) { d.PonerDecimalesDS(2); });
  PtBase* base = CrearBase("banco");
  GuardarBanco(base, [&](Banco& b) { b.AsignarRegistroK(cinco); });
  EXPECT_EQ(DecimalesDSBanco(base), 5);

  Banco* banco = ObtenerBanco(base);
  ASSERT_NE(banco, nullptr);
  ASSERT_EQ(base->BeginTransaction(), 0);
  banco->AsignarRegistroK(dos);
  ASSERT_EQ(banco->Store(0), 0);
  EXPECT_EQ(DecimalesDSBanco(base), 2);
  ASSERT_EQ(base->AbortTransaction(), 0);
  EXPECT_EQ(banco->RegistroK(), cinco);
  EXPECT_EQ(DecimalesDSBanco(base), 5);
  banco->Forget();
  CerrarBase(base);
}

TEST_F(GanchosBancoTest, ADeletedRootOrOneUndoneByAnAbortIsNotAnswered) {
  PtBase* base = CrearBase("banco");
  ASSERT_EQ(base->BeginTransaction(), 0);
  GuardarBanco(base, [](Banco& b) { b.AsignarModo(0); });
  EXPECT_TRUE(ModoCeroBanco(base));
  ASSERT_EQ(base->AbortTransaction(), 0);  // the bank stored inside is new again
  EXPECT_EQ(ObtenerBanco(base), nullptr);
  EXPECT_FALSE(ModoCeroBanco(base));

  GuardarBanco(base, [](Banco& b) { b.AsignarModo(0); });
  Banco* banco = ObtenerBanco(base);
  ASSERT_NE(banco, nullptr);
  ASSERT_EQ(banco->Delete(), 0);
  banco->Forget();
  EXPECT_EQ(ObtenerBanco(base), nullptr);
  EXPECT_FALSE(ModoCeroBanco(base));
  CerrarBase(base);
}

TEST_F(GanchosBancoTest, TheManagerReadsAndUpgradesItsBankRoot) {
  {
    GestorBanco gestor("LOCAL");
    gestor.Crear("", "BANCO", "LOCAL");
    Banco* banco = CrearBanco(gestor.ObtenerBase(), [](Banco& b) {
      b.AsignarVersion("6.50");
      b.AsignarModo(0);
    });
    gestor.PonerBanco(banco);  // the manager keeps this hold
    EXPECT_EQ(gestor.VersionBanco(), "6.50");
    GestorBanco otra("LOCAL");
    otra.CrearBase("", "OTRA", "LOCAL");
    gestor.AbrirCarpeta("", "OTRA", "LOCAL");  // not two characters: no converter
    EXPECT_EQ(gestor.VersionBanco(), "11.0");
  }
  PtBase* base = AbrirBase("BANCO");
  Banco* banco = ObtenerBanco(base);
  ASSERT_NE(banco, nullptr);
  EXPECT_EQ(banco->Modo(), 1);
  EXPECT_EQ(banco->Version(), "11.0");
  banco->Forget();
  CerrarBase(base);
}

}  // namespace
