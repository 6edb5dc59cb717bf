/*
 * Checks DecimalesFiebdc, which keeps one set of decimal counts per currency plus the index of the
 * current set. The tests cover construction in program mode and in file mode, setters that touch
 * only the current set, and currency switching through PonerDivisa and PonerMoneda. They also
 * cover the "~K" exchange text from CopiarPtString and its rewrite by PonerMarca, and the dialog
 * rows with their descriptions. The code table behind CodigoDeMoneda, TipoDeMoneda and
 * TablaMonedas, and the row descriptions in each language, are checked alongside.
 */
#include "core/decimales_fiebdc.h"

#include <gtest/gtest.h>

#include <string>

#include "core/literales.h"
#include "core/monedas.h"

namespace {

using Getter = int (DecimalesFiebdc::*)() const;

// One row of kCuentas: a label for failure messages, the getter called through a pointer to
// member, and the count expected from a default object and from a file-mode one.
struct Cuenta {
  const char* nombre;
  Getter getter;
  int programa;
  int fichero;
};

// Every count with its program default and its file-mode default.
const Cuenta kCuentas[] = {
    {"DN", &DecimalesFiebdc::DecimalesDN, 3, 2},
    {"DD", &DecimalesFiebdc::DecimalesDD, 3, 2},
    {"DS", &DecimalesFiebdc::DecimalesDS, 3, 2},
    {"DR", &DecimalesFiebdc::DecimalesDR, 4, 3},
    {"DI antiguo", &DecimalesFiebdc::DecimalesDIAntiguo, 2, 2},
    {"DP", &DecimalesFiebdc::DecimalesDP, 4, 2},
    {"DC antiguo", &DecimalesFiebdc::DecimalesDCAntiguo, 4, 2},
    {"DM", &DecimalesFiebdc::DecimalesDM, 2, 2},
    {"DRC", &DecimalesFiebdc::DecimalesDRC, 3, 3},
    {"DC", &DecimalesFiebdc::DecimalesDC, 2, 2},
    {"tercer campo", &DecimalesFiebdc::DecimalesTercerCampo, 3, 3},
    {"DFS", &DecimalesFiebdc::DecimalesDFS, 3, 3},
    {"DRS", &DecimalesFiebdc::DecimalesDRS, 4, 3},
    {"sexto campo", &DecimalesFiebdc::DecimalesSextoCampo, 3, 3},
    {"DUO", &DecimalesFiebdc::DecimalesDUO, 2, 2},
    {"DI", &DecimalesFiebdc::DecimalesDI, 4, 2},
    {"DES", &DecimalesFiebdc::DecimalesDES, 2, 2},
    {"DSP", &DecimalesFiebdc::DecimalesDSP, 3, 2},
    {"DEC", &DecimalesFiebdc::DecimalesDEC, 2, 2},
    {"ultimo", &DecimalesFiebdc::DecimalesUltimo, 4, 2},
};

// Both constructors must give one "EUR" set at index 0 with the same percentages and -1 for both
// bank decimals. Only the counts differ between them, and kCuentas holds both expectations for
// each getter.
TEST(DecimalesFiebdcTest, ConstructionGivesOneDefaultEuroSet) {
  const DecimalesFiebdc programa;
  const DecimalesFiebdc fichero(true);
  // The loop runs over both objects' addresses so one list of checks covers program mode and file
  // mode alike.
  for (const DecimalesFiebdc* d : {&programa, &fichero}) {
    EXPECT_EQ(d->Divisas().Numero(), 1);
    EXPECT_EQ(d->IndiceActual(), 0);
    EXPECT_EQ(d->Divisa(), "EUR");
    EXPECT_EQ(d->Version(), 3);
    EXPECT_EQ(d->PorcentajeCI(), 6.0);
    EXPECT_EQ(d->PorcentajeGG(), 13.0);
    EXPECT_EQ(d->PorcentajeBI(), 6.0);
    EXPECT_EQ(d->Baja(), 1.0);
    EXPECT_EQ(d->PorcentajeIVA(), 16.0);
    EXPECT_EQ(d->DecimalesImporteBanco(), -1);
    EXPECT_EQ(d->DecimalesPrecioBanco(), -1);
    EXPECT_FALSE(d->Modificado());
    EXPECT_FALSE(d->Marca());
  }
  for (const Cuenta& c : kCuentas) {
    // (object.*getter)() calls the member through its pointer, and the streamed label names the
    // count that failed.
    EXPECT_EQ((programa.*c.getter)(), c.programa) << c.nombre;
    EXPECT_EQ((fichero.*c.getter)(), c.fichero) << c.nombre;
  }
  EXPECT_TRUE(fichero.ModoFichero());
  // A file-mode object starts with an empty exchange text, while the program-mode one already
  // carries the record for its default set.
  EXPECT_EQ(fichero.CopiarPtString(), "");
  // The exchange form for "2004" of the default set.
  EXPECT_EQ(programa.CopiarPtString(),
            "~K|3\\3\\3\\4\\2\\4\\4\\2\\EUR\\|0\\13\\6\\1\\16|3\\2\\3\\3\\4\\3\\2\\4\\2\\3\\3\\3\\EUR\\||");
}

// PonerDivisa with an unknown code appends a set and makes it current, here index 1. The Poner
// setters then write only that set, so set 0 keeps 4 for di and ultimo, which shows again once EUR
// is chosen back.
TEST(DecimalesFiebdcTest, SettersWorkOnTheCurrentSetOnly) {
  DecimalesFiebdc d;
  d.PonerDivisa("USD");
  ASSERT_EQ(d.IndiceActual(), 1);
  d.PonerDecimalesDI(7);
  d.PonerDecimalesUltimo(9);
  d.PonerDecimalesTercerCampo(1);
  EXPECT_EQ(d.DecimalesDI(), 7);
  EXPECT_EQ(d.DecimalesUltimo(), 9);
  EXPECT_EQ(d.DecimalesTercerCampo(), 1);
  EXPECT_EQ(d.Divisas()[0].di, 4);
  EXPECT_EQ(d.Divisas()[0].ultimo, 4);
  d.PonerDivisa("EUR");
  EXPECT_EQ(d.IndiceActual(), 0);
  EXPECT_EQ(d.DecimalesDI(), 4);
}

// PonerDivisa looks the code up before adding anything, so a repeated "ESP" reuses index 1. Each
// new set starts from its currency's values laid over the program defaults. ESP, for example, puts
// DM, DC and DES at 0 and leaves DRS at 4. The version follows the current set too: 3 for BRL, 4
// for COP.
TEST(DecimalesFiebdcTest, NewCurrencySetsStartFromTheCurrencyDefaults) {
  DecimalesFiebdc d;
  d.PonerDivisa("EURO");  // the euro's other code finds the "EUR" set
  EXPECT_EQ(d.Divisas().Numero(), 1);
  EXPECT_EQ(d.IndiceActual(), 0);
  EXPECT_EQ(d.Divisa(), "EUR");

  d.PonerDivisa("ESP");
  ASSERT_EQ(d.Divisas().Numero(), 2);
  EXPECT_EQ(d.IndiceActual(), 1);
  EXPECT_EQ(d.Divisa(), "ESP");
  EXPECT_EQ(d.DecimalesDIAntiguo(), 2);
  EXPECT_EQ(d.DecimalesDP(), 2);
  EXPECT_EQ(d.DecimalesDCAntiguo(), 0);
  EXPECT_EQ(d.DecimalesDM(), 0);
  EXPECT_EQ(d.DecimalesDC(), 0);
  EXPECT_EQ(d.DecimalesDUO(), 2);
  EXPECT_EQ(d.DecimalesDI(), 2);
  EXPECT_EQ(d.DecimalesDES(), 0);
  EXPECT_EQ(d.DecimalesUltimo(), 2);
  EXPECT_EQ(d.DecimalesDRS(), 4);  // untouched program default
  d.PonerDivisa("ESP");
  EXPECT_EQ(d.Divisas().Numero(), 2);
  EXPECT_EQ(d.IndiceActual(), 1);

  d.PonerDivisa("BRL");
  EXPECT_EQ(d.DecimalesDR(), 4);
  EXPECT_EQ(d.DecimalesDRS(), 4);
  EXPECT_EQ(d.DecimalesDES(), 2);
  EXPECT_EQ(d.Version(), 3);

  d.PonerDivisa("COP");
  EXPECT_EQ(d.Divisas().Numero(), 4);
  EXPECT_EQ(d.IndiceActual(), 3);
  EXPECT_EQ(d.DecimalesDR(), 3);
  EXPECT_EQ(d.DecimalesDRS(), 12);
  EXPECT_EQ(d.DecimalesDIAntiguo(), 2);
  EXPECT_EQ(d.DecimalesDCAntiguo(), 0);
  EXPECT_EQ(d.DecimalesDI(), 2);
  EXPECT_EQ(d.DecimalesDUO(), 0);
  EXPECT_EQ(d.DecimalesUltimo(), 2);
  EXPECT_EQ(d.Version(), 4);

  // In file mode a new set starts from the file-mode defaults.
  DecimalesFiebdc f(true);
  // A file-mode object builds BRL over the file-mode defaults, so DN and DI come out 2 rather than
  // the program's 3 and 4, while DR is still 4.
  f.PonerDivisa("BRL");
  EXPECT_EQ(f.IndiceActual(), 1);
  EXPECT_EQ(f.DecimalesDR(), 4);
  EXPECT_EQ(f.DecimalesDN(), 2);
  EXPECT_EQ(f.DecimalesDI(), 2);
}

// LeerRegistroK's last argument selects file mode. The record read here leaves a single set with
// an empty currency. In file mode, PonerMoneda(1) fills that set with "EURO" instead of adding
// one. Outside file mode the empty code counts as a set of its own, so PonerDivisa("EUR") adds a
// second.
TEST(DecimalesFiebdcTest, FileModeFillsAnEmptyCurrency) {
  DecimalesFiebdc f(true);
  // A first field without currency and no third field leave one set with an empty currency.
  ASSERT_TRUE(f.LeerRegistroK("~K|2\\2\\2\\3\\2\\2\\2\\2\\\\|0\\13\\6\\1\\16|", 3, true));
  ASSERT_EQ(f.Divisa(), "");
  f.PonerMoneda(1);
  EXPECT_EQ(f.Divisas().Numero(), 1);
  EXPECT_EQ(f.Divisa(), "EURO");

  DecimalesFiebdc p;  // outside file mode an empty currency is just another code
  ASSERT_TRUE(p.LeerRegistroK("~K|2\\2\\2\\3\\2\\2\\2\\2\\\\|0\\13\\6\\1\\16|", 3, false));
  p.PonerDivisa("EUR");
  EXPECT_EQ(p.Divisas().Numero(), 2);
}

TEST(DecimalesFiebdcTest, CurrencyKindsMapToCodes) {
  // Entry tipo holds the code CodigoDeMoneda must return for that kind; nullptr marks kind 2,
  // which has none.
  const char* const codigos[] = {"ESP", "EURO", nullptr, "USD", "CLP", "BRL", "ARS",
                                 "MXN", "COP",  "BOB",   "PEN", "EUR", "PAB"};
  for (int tipo = 0; tipo <= 12; ++tipo) {
    const char* codigo = CodigoDeMoneda(tipo);
    if (codigos[tipo] == nullptr) {
      EXPECT_EQ(codigo, nullptr) << tipo;
    } else {
      ASSERT_NE(codigo, nullptr) << tipo;
      EXPECT_STREQ(codigo, codigos[tipo]);
      // Kind 1 ("EURO") has no reverse mapping, and TipoDeMoneda maps "EUR" (kind 11) to 1, so
      // kind 11 expects 1 back.
      if (tipo != 1) {
        EXPECT_EQ(TipoDeMoneda(codigo), tipo == 11 ? 1 : tipo) << codigo;
      }
    }
  }
  EXPECT_EQ(CodigoDeMoneda(-1), nullptr);
  EXPECT_EQ(CodigoDeMoneda(13), nullptr);
  EXPECT_EQ(TipoDeMoneda("EUR"), 1);
  EXPECT_EQ(TipoDeMoneda("EURO"), -1);
  EXPECT_EQ(TipoDeMoneda("PTE"), -1);

  DecimalesFiebdc d;
  const std::string texto = d.CopiarPtString();
  // Kinds without a code (2, 13 and -1) change nothing: there is still one set and it is still
  // EUR.
  for (int tipo : {2, 13, -1}) {
    d.PonerMoneda(tipo);
    EXPECT_EQ(d.Divisas().Numero(), 1);
    EXPECT_EQ(d.Divisa(), "EUR");
  }
  d.PonerMoneda(0);
  EXPECT_EQ(d.Divisa(), "ESP");
  d.PonerMoneda(1);  // "EURO" finds the "EUR" set
  EXPECT_EQ(d.IndiceActual(), 0);
  // Going from ESP to kind 11, whose code is "EUR", selects the existing set 0, so the count stays
  // at 2.
  d.PonerMoneda(0);
  d.PonerMoneda(11);
  EXPECT_EQ(d.IndiceActual(), 0);
  EXPECT_EQ(d.Divisas().Numero(), 2);
  EXPECT_EQ(d.CopiarPtString(), texto);  // choosing a currency does not rewrite the text
}

TEST(DecimalesFiebdcTest, MarkRewritesTheStoredTextOnlyWhenItChanges) {
  DecimalesFiebdc d;
  const std::string intercambio = d.CopiarPtString();
  d.PonerMarca(false);
  EXPECT_EQ(d.CopiarPtString(), intercambio);
  d.PonerVersion(4);
  EXPECT_EQ(d.CopiarPtString(), intercambio);
  d.PonerMarca(true);
  EXPECT_TRUE(d.Marca());
  EXPECT_EQ(d.CopiarPtString(),
            "~K2007|3\\3\\3\\4\\2\\4\\4\\2\\EUR\\|6\\13\\6\\1\\16|"
            "3\\2\\\\3\\4\\\\2\\4\\2\\3\\3\\3\\3\\2\\EUR\\||0|1|4|");
  d.PonerModificado(true);
  EXPECT_TRUE(d.Modificado());
}

// The dialog rows follow their own order, not that of kCuentas. Setting the twelve counts to
// 11..22 in row order makes each row read 11 + row; for example, row 7 (DI) gives 18.
TEST(DecimalesFiebdcTest, DialogRowsPairEachDescriptionWithItsCount) {
  const struct {
    const char* nombre;
    Getter getter;
  } filas[kFilasDecimales] = {
      {"DN", &DecimalesFiebdc::DecimalesDN},   {"DD", &DecimalesFiebdc::DecimalesDD},
      {"DS", &DecimalesFiebdc::DecimalesDS},   {"DSP", &DecimalesFiebdc::DecimalesDSP},
      {"DFS", &DecimalesFiebdc::DecimalesDFS}, {"DC", &DecimalesFiebdc::DecimalesDC},
      {"DRS", &DecimalesFiebdc::DecimalesDRS}, {"DI", &DecimalesFiebdc::DecimalesDI},
      {"DUO", &DecimalesFiebdc::DecimalesDUO}, {"DEC", &DecimalesFiebdc::DecimalesDEC},
      {"DES", &DecimalesFiebdc::DecimalesDES}, {"DRC", &DecimalesFiebdc::DecimalesDRC},
  };
  DecimalesFiebdc d;
  d.PonerDecimalesDN(11);
  d.PonerDecimalesDD(12);
  d.PonerDecimalesDS(13);
  d.PonerDecimalesDSP(14);
  d.PonerDecimalesDFS(15);
  d.PonerDecimalesDC(16);
  d.PonerDecimalesDRS(17);
  d.PonerDecimalesDI(18);
  d.PonerDecimalesDUO(19);
  d.PonerDecimalesDEC(20);
  d.PonerDecimalesDES(21);
  d.PonerDecimalesDRC(22);
  for (int fila = 0; fila < kFilasDecimales; ++fila) {
    EXPECT_EQ(d.DecimalesDeFila(fila), (d.*filas[fila].getter)()) << fila;
    EXPECT_EQ(d.DecimalesDeFila(fila), 11 + fila);
    // Every description must begin with its row's code followed by " - ".
    EXPECT_EQ(std::string(DescripcionesDecimales[fila]).find(std::string(filas[fila].nombre) + " - "), 0u);
  }
  EXPECT_STREQ(DescripcionesDecimales[0], "DN - N\xFAmero de partes iguales de mediciones");
  // Rows outside 0..kFilasDecimales-1, the int extremes included, give -1.
  for (int fuera : {-1, kFilasDecimales, -2147483647 - 1, 2147483647})
    EXPECT_EQ(d.DecimalesDeFila(fuera), -1);
}

// The rows' descriptions in the running language: the Spanish tables hold the texts exactly as the
// program writes them, the English and Portuguese ones their own words after the same code.
TEST(DecimalesFiebdcTest, RowDescriptionsSpeakTheRunningLanguage) {
  // Each entry holds the language and country passed to CargarLiterales, whether the Spanish table
  // applies, and the expected text of row 0.
  struct Idioma {
    const char* idioma;
    const char* pais;
    bool espanol;
    const char* primera;
  } idiomas[] = {
      {"es", "ES", true, "DN - N\xFAmero de partes iguales de mediciones"},
      {"es", "MX", true, "DN - N\xFAmero de partes iguales de mediciones"},
      {"en", "GB", false, "DN - Number of equal parts of measurements"},
      {"pt", "PT", false,
       "DN - N\xFAmero de partes iguais das medi\xE7\xF5"
       "es"},
  };
  for (const Idioma& idioma : idiomas) {
    SCOPED_TRACE(std::string(idioma.idioma) + "_" + idioma.pais);
    CargarLiterales(idioma.idioma, idioma.pais);
    EXPECT_EQ(DescripcionDecimalesIdioma(0), idioma.primera);
    for (int fila = 0; fila < kFilasDecimales; ++fila) {
      const std::string texto = DescripcionDecimalesIdioma(fila);
      const std::string espanol = DescripcionesDecimales[fila];
      if (idioma.espanol) {
        EXPECT_EQ(texto, espanol);
      } else {
        EXPECT_NE(texto, espanol);
        // The prefix up to and including " - " (for example "DN - ") must also open the translated
        // text.
        const std::string codigo = espanol.substr(0, espanol.find(" - ") + 3);
        EXPECT_EQ(texto.rfind(codigo, 0), 0u) << texto;
      }
    }
    EXPECT_EQ(DescripcionDecimalesIdioma(-1), "");
    EXPECT_EQ(DescripcionDecimalesIdioma(kFilasDecimales), "");
  }
  // Spanish is loaded again so that later tests see the default language.
  CargarLiterales("es", "ES");
}

// TablaMonedas has 13 rows, and marca is 1 in row 0 and 0 in every other row. idioma is 2 for PT
// and BR, 3 for US and 0 elsewhere. centesima is CENT for EU, CENTAVO for EC and US, and CENTIMO
// for the rest.
TEST(DecimalesFiebdcTest, CurrencyNamesTable) {
  ASSERT_EQ(kFilasTablaMonedas, 13);
  EXPECT_STREQ(TablaMonedas[0].codigo, "ESP");
  EXPECT_EQ(TablaMonedas[0].marca, 1);
  EXPECT_STREQ(TablaMonedas[3].pais, "EU");
  EXPECT_STREQ(TablaMonedas[3].centesima, "CENT");
  EXPECT_STREQ(TablaMonedas[12].moneda, "BALBOA");
  for (int i = 0; i < kFilasTablaMonedas; ++i) {
    const FilaMoneda& f = TablaMonedas[i];
    const std::string pais = f.pais;
    EXPECT_STREQ(f.milesima, "MILESIMA");
    EXPECT_STREQ(f.millonesima, "MILLONESIMA");
    if (i > 0) {
      EXPECT_EQ(f.marca, 0) << pais;
    }
    const int idioma = pais == "PT" || pais == "BR" ? 2 : pais == "US" ? 3 : 0;
    EXPECT_EQ(f.idioma, idioma) << pais;
    const char* centesima = pais == "EU" ? "CENT" : (pais == "EC" || pais == "US") ? "CENTAVO" : "CENTIMO";
    EXPECT_STREQ(f.centesima, centesima) << pais;
  }
}

}  // namespace
