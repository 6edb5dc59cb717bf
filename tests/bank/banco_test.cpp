// The bank root: its members across a reopening, activation and the decimals settings built from
// the bank, the ~K text, the variant, the title file and the instance operations' edges.
#include "bank/banco.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "bank/acceso_banco.h"
#include "bank/cache_banco.h"
#include "tests/bank/banco_prueba.h"

namespace fs = std::filesystem;

namespace {

using BancoRaizTest = BancoTest;

TEST_F(BancoRaizTest, AManagerMadeBankKeepsEveryMemberAcrossAReopening) {
  PtBase* base = CrearBase("banco");
  Banco* nuevo = CrearBanco(base, [](Banco& b) {
    b.AsignarPrimerBloque(Banco::Bloque{1, -2, 3, 2147483647});
    EXPECT_EQ(b.AsignarSegundoBloque(2, 42), 2);
    b.AnadirTexto("uno");
    b.AnadirTexto("dos");
    b.AnadirTexto("tres");
    b.AsignarIndiceTextoSeleccionado(2);
    b.AsignarTextoAdicional("llevado");
    b.AsignarContador(7);
    b.AsignarIndicador(1);
    b.AsignarPrimeraMarca(true);
  });
  // Defaults of a new bank, and activation.
  EXPECT_TRUE(nuevo->Activado());
  EXPECT_EQ(nuevo->Codigo(), "BANCO");
  EXPECT_EQ(nuevo->ObtenerCodigo(), "");  // Turno's virtual code stays empty for a bank
  nuevo->Forget();
  Reabrir(base);

  Banco* banco = ObtenerBanco(base);
  ASSERT_NE(banco, nullptr);
  EXPECT_TRUE(banco->Activado());
  EXPECT_EQ(banco->Codigo(), "BANCO");
  EXPECT_EQ(banco->PrecioActual(), 1);
  EXPECT_EQ(banco->ProcesoActual(), 1);
  EXPECT_EQ(banco->TipoMoneda(), kMonedaEuro);
  EXPECT_EQ(banco->Version(), "11.0");
  EXPECT_EQ(banco->DecimalesAntiguosPrecio(), 2);
  EXPECT_EQ(banco->DecimalesAntiguosImporte(), 4);
  EXPECT_EQ(banco->Modo(), 1);
  EXPECT_EQ(banco->Variante(), 0);
  EXPECT_EQ(banco->PrimerBloque(), (Banco::Bloque{1, -2, 3, 2147483647}));
  EXPECT_EQ(banco->SegundoBloque(), (Banco::Bloque{0, 0, 42, 0}));
  EXPECT_EQ(banco->SegundoBloque(2), 42);
  EXPECT_EQ(banco->NumeroTextos(), 3);
  EXPECT_EQ(banco->TextoSeleccionado(), "tres");
  EXPECT_EQ(banco->TextoAdicional(), "llevado");
  EXPECT_EQ(banco->Contador(), 7);
  EXPECT_EQ(banco->Indicador(), 1);
  EXPECT_TRUE(banco->PrimeraMarca());
  EXPECT_FALSE(banco->SegundaMarca());
  EXPECT_EQ(banco->ArticulosPliego().GetNum(), 0);
  banco->Forget();
  CerrarBase(base);
}

TEST_F(BancoRaizTest, ALegacyAmountDecimalsZeroReadsFourAndPriceDecimalsZeroStays) {
  PtBase* base = CrearBase("banco");
  auto* banco = new Banco();
  ASSERT_EQ(banco->Assign(base), 0);
  banco->AsignarDecimalesAntiguosPrecio(0);
  banco->AsignarDecimalesAntiguosImporte(0);
  ASSERT_EQ(banco->Store(0), 0);
  banco->Forget();
  Reabrir(base);
  EXPECT_EQ(DecimalesAntiguosImporteBanco(base), 4);
  EXPECT_EQ(DecimalesAntiguosPrecioBanco(base), 0);
  CerrarBase(base);
}

TEST_F(BancoRaizTest, LegacyDecimalsSeedTheSettingsOfABankWithoutKText) {
  PtBase* base = CrearBase("banco");
  Banco* banco = CrearBanco(base, [](Banco& b) {
    b.AsignarDecimalesAntiguosPrecio(3);
    b.AsignarDecimalesAntiguosImporte(5);
  });
  auto comprobar = [](const DecimalesFiebdc& d) {
    EXPECT_EQ(d.DecimalesDES(), 3);
    EXPECT_EQ(d.DecimalesDCAntiguo(), 3);
    EXPECT_EQ(d.DecimalesDI(), 5);
    EXPECT_EQ(d.DecimalesDIAntiguo(), 5);
    EXPECT_EQ(d.DecimalesUltimo(), 5);
  };
  comprobar(banco->Decimales());
  EXPECT_EQ(banco->RegistroK(), "");  // no exchange text of the defaults replaces the seed
  banco->Forget();
  Reabrir(base);
  banco = ObtenerBanco(base);
  ASSERT_NE(banco, nullptr);
  comprobar(banco->Decimales());
  banco->Forget();
  CerrarBase(base);
}

// The ~K record of the real sample file, as the file reader keeps it.
std::string RegistroKDelFichero() {
  std::ifstream fichero(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3", std::ios::binary);
  std::string linea;
  while (std::getline(fichero, linea)) {
    if (linea.rfind("~K", 0) == 0) {
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      return linea;
    }
  }
  return {};
}

TEST_F(BancoRaizTest, TheKRecordOfARealFileReachesTheSettingsAcrossAReopening) {
  const std::string registro = RegistroKDelFichero();
  ASSERT_FALSE(registro.empty());
  DecimalesFiebdc fichero(true);
  ASSERT_TRUE(fichero.LeerRegistroK(registro, 6, true));
  fichero.EscribirRegistroK(6, true);

  PtBase* base = CrearBase("banco");
  Banco* banco = CrearBanco(base);
  banco->AsignarRegistroK(fichero.CopiarPtString());
  EXPECT_EQ(banco->Decimales().DecimalesDRS(), 4);  // handed to the settings at once
  ASSERT_EQ(banco->Store(0), 0);
  banco->Forget();
  Reabrir(base);

  banco = ObtenerBanco(base);
  ASSERT_NE(banco, nullptr);
  EXPECT_EQ(banco->RegistroK(), fichero.CopiarPtString());
  const DecimalesFiebdc& d = banco->Decimales();
  EXPECT_EQ(d.DecimalesDRS(), 4);
  EXPECT_EQ(d.DecimalesDUO(), 2);
  EXPECT_EQ(d.DecimalesDI(), 2);
  EXPECT_EQ(d.DecimalesDES(), 2);
  EXPECT_EQ(d.DecimalesDSP(), 3);
  EXPECT_EQ(d.PorcentajeGG(), 9.0);
  EXPECT_EQ(d.PorcentajeIVA(), 21.0);
  EXPECT_EQ(d.Divisa(), "EUR");
  banco->Forget();
  CerrarBase(base);
}

TEST_F(BancoRaizTest, TheVariantSetsItsMarkAndFlagsTheSettings) {
  struct Caso {
    int variante;
    bool primera, segunda;
    int modificados;
  };
  for (const Caso& c : {Caso{1, true, false, 1}, Caso{2, false, true, 1}, Caso{4, false, false, 0}}) {
    SCOPED_TRACE(c.variante);
    PtBase* base = CrearBase("banco" + std::to_string(c.variante));
    Banco* banco = CrearBanco(base);
    banco->AsignarVariante(c.variante);
    EXPECT_EQ(banco->Variante(), c.variante);
    EXPECT_EQ(PrimeraMarcaBanco(base), c.primera);
    EXPECT_EQ(SegundaMarcaBanco(base), c.segunda);
    EXPECT_EQ(DecimalesBancoModificados(base), c.modificados);
    banco->AsignarVariante(0);  // no value clears a mark
    EXPECT_EQ(banco->PrimeraMarca(), c.primera);
    banco->Forget();
    CerrarBase(base);
  }
}

std::string Contenido(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST_F(BancoRaizTest, TheTitleFileHoldsTheLastTitleInUtf8) {
  PtBase* base = CrearBase("banco");
  Banco* banco = CrearBanco(base);
  banco->AsignarTitulo("A\xF1o \xF1");  // ñ
  EXPECT_EQ(Contenido("banco/titulo.txt"), "A\xC3\xB1o \xC3\xB1\n");
  GestorBanco lector("", "banco", "LOCAL");
  EXPECT_EQ(lector.LeerTitulo(), "A\xF1o \xF1\n");
  banco->AsignarTitulo("Otro");
  EXPECT_EQ(Contenido("banco/titulo.txt"), "Otro\n");
  EXPECT_EQ(banco->ObtenerTitulo(), "Otro");
  GestorBanco otro("", "banco", "LOCAL");
  EXPECT_EQ(otro.LeerTitulo(), "Otro\n");
  banco->Forget();
  CerrarBase(base);
}

TEST_F(BancoRaizTest, ATitleFileThatCannotBeWrittenStillSetsTheTitle) {
  PtBase* base = CrearBase("banco");
  fs::create_directory("banco/titulo.txt");  // a folder where the file would go
  Banco* banco = CrearBanco(base);
  EXPECT_NO_THROW(banco->AsignarTitulo("Nuevo"));
  EXPECT_EQ(banco->ObtenerTitulo(), "Nuevo");
  EXPECT_TRUE(fs::is_directory("banco/titulo.txt"));
  banco->Forget();
  CerrarBase(base);
}

TEST_F(BancoRaizTest, ListAndBlockOperationsOutsideTheirRangeChangeNothing) {
  Banco banco;
  banco.AnadirTexto("a");
  banco.AnadirTexto("b");
  banco.BorrarTexto(2);
  banco.BorrarTexto(-1);
  EXPECT_EQ(banco.NumeroTextos(), 2);
  banco.BorrarTexto(0);
  ASSERT_EQ(banco.NumeroTextos(), 1);
  EXPECT_EQ(banco.TextoSeleccionado(), "b");
  banco.AsignarIndiceTextoSeleccionado(5);
  EXPECT_EQ(banco.TextoSeleccionado(), "");

  EXPECT_EQ(banco.AsignarPrimerBloque(4, 9), 4);
  EXPECT_EQ(banco.AsignarPrimerBloque(-1, 9), -1);
  EXPECT_EQ(banco.PrimerBloque(), (Banco::Bloque{0, 0, 0, 0}));
  EXPECT_EQ(banco.PrimerBloque(4), 0);
}

TEST_F(BancoRaizTest, TheShortCodeEndsAtTheFirstBlank) {
  Banco banco;
  for (const auto& [codigo, corto] : {std::pair{"OBRA 2016", "OBRA"}, std::pair{"OBRA", "OBRA"},
                                      std::pair{" OBRA", ""}, std::pair{"", ""}}) {
    banco.AsignarCodigo(codigo);
    EXPECT_EQ(banco.CodigoCorto(), corto) << codigo;
  }
}

// The cache answers the root of the base asked for, never one answered for another base or one
// that its base no longer stores: asked alternately for two bases, after the root's deletion, after
// an abort that made the root new again, and after its base was closed and opened again.
TEST_F(BancoRaizTest, TheCachedRootIsTheOneItsBaseStoresNow) {
  PtBase* a = CrearBase("cache_a");
  PtBase* b = CrearBase("cache_b");
  Banco* raizA = CrearBanco(a);
  Banco* raizB = CrearBanco(b);
  for (int vez = 0; vez < 2; ++vez) {
    EXPECT_EQ(BancoEnCache(a), raizA);
    EXPECT_EQ(BancoEnCache(a), raizA);
    EXPECT_EQ(BancoEnCache(b), raizB);
  }
  EXPECT_EQ(BancoEnCache(nullptr), nullptr);

  // Deleted: the base has no bank.
  EXPECT_EQ(raizB->Delete(), 0);
  EXPECT_EQ(BancoEnCache(b), nullptr);
  raizB->Forget();

  // Made inside a transaction that is aborted: the root is new again, the base has no bank.
  ASSERT_EQ(b->BeginTransaction(), 0);
  Banco* provisional = CrearBanco(b);
  EXPECT_EQ(BancoEnCache(b), provisional);
  EXPECT_EQ(b->AbortTransaction(), 0);
  EXPECT_FALSE(provisional->IsStored());
  EXPECT_EQ(BancoEnCache(b), nullptr);
  provisional->Forget();

  // Closed and opened again: the root loaded from the new opening.
  EXPECT_EQ(BancoEnCache(a), raizA);
  raizA->Forget();
  Reabrir(a);
  Banco* cargada = BancoEnCache(a);
  ASSERT_NE(cargada, nullptr);
  EXPECT_EQ(cargada->GetBase(), a);
  EXPECT_TRUE(cargada->IsStored());
  EXPECT_EQ(BancoEnCache(a), cargada);
  CerrarBase(a);
  CerrarBase(b);
}

}  // namespace
