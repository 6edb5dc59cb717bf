/*
 * Checks DecimalesFiebdc's reading and writing of the ~K record that holds the decimal counts and
 * percentages of a budget, in every layout up to kVersionesRegistroK. EscribirRegistroK(version,
 * stored) builds the text and CopiarPtString returns it, and LeerRegistroK(text, version,
 * fileMode) parses it and reports success. Most tests write a text, read it into a fresh object,
 * write it again and expect identical text. The currency sets are central: a default object holds
 * one EUR set, and PonerDivisa adds a set for a new code and makes it current, or selects an
 * existing one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/decimales_fiebdc.h"

namespace {

// Gives every count of the current set a value of its own, chosen so that the counts that a
// layout derives from one another agree (DR = DRS, DI antiguo = DP = DI = ultimo, DRC = DSP = DS,
// DEC = DUO, DC antiguo = DC); then a read-back writes the same text again.
void LlenarDivisa(DecimalesFiebdc& d, int base) {
  // With base 10 and base 20, two sets differ in every count except DC, DC antiguo and DM.
  d.PonerDecimalesDN(base + 1);
  d.PonerDecimalesDD(base + 2);
  d.PonerDecimalesDS(base + 3);
  d.PonerDecimalesDRC(base + 3);
  d.PonerDecimalesDSP(base + 3);
  d.PonerDecimalesDR(base + 4);
  d.PonerDecimalesDRS(base + 4);
  d.PonerDecimalesDIAntiguo(base + 5);
  d.PonerDecimalesDP(base + 5);
  d.PonerDecimalesDI(base + 5);
  d.PonerDecimalesUltimo(base + 5);
  // These three counts are the same whatever the base.
  d.PonerDecimalesDC(4);
  d.PonerDecimalesDCAntiguo(4);
  d.PonerDecimalesDM(2);
  d.PonerDecimalesDUO(base + 6);
  d.PonerDecimalesDEC(base + 6);
  d.PonerDecimalesDES(base + 7);
  d.PonerDecimalesDFS(base + 8);
  d.PonerDecimalesTercerCampo(base + 9);
  d.PonerDecimalesSextoCampo(base + 10);
}

// Collects the currency codes of all sets in stored order, so comparing two results checks both
// the number of sets and their order.
std::vector<std::string> Monedas(const DecimalesFiebdc& d) {
  std::vector<std::string> monedas;
  for (int i = 0; i < d.Divisas().Numero(); ++i) monedas.push_back(d.Divisas()[i].divisa);
  return monedas;
}

// Covers every layout in both forms, with one or two sets, and each set in turn as the current
// one.
TEST(RegistroKTest, EveryLayoutReadsBackWhatItWrote) {
  for (int version = 0; version < kVersionesRegistroK; ++version) {
    for (bool almacenada : {false, true}) {
      for (int numeroDivisas : {1, 2}) {
        for (int actual = 0; actual < numeroDivisas; ++actual) {
          SCOPED_TRACE(testing::Message() << "version " << version << " stored " << almacenada << " sets "
                                          << numeroDivisas << " current " << actual);
          DecimalesFiebdc origen;
          LlenarDivisa(origen, 10);
          // The added USD set becomes current, so the origin has USD current unless EUR is
          // selected again below.
          if (numeroDivisas == 2) {
            origen.PonerDivisa("USD");
            LlenarDivisa(origen, 20);
          }
          if (actual == 0) origen.PonerDivisa("EUR");
          origen.PonerModificado(true);
          origen.EscribirRegistroK(version, almacenada);
          const std::string texto = origen.CopiarPtString();

          DecimalesFiebdc destino;
          // The destination takes the origin's current currency before reading, because after a
          // read the current set is the one of the currency held before.
          destino.PonerDivisa(origen.Divisa());
          // A stored text carries its version word, so it is read with 5 and the word decides; an
          // exchange text has no word, so it needs the version it was written with.
          ASSERT_TRUE(destino.LeerRegistroK(texto, almacenada ? 5 : version, false)) << texto;
          EXPECT_EQ(destino.Version(), version);

          // "95" and "98" carry one set without its currency; the exchange form the current set.
          std::vector<std::string> esperadas;
          if (version <= 1) {
            esperadas = {"EUR"};
          } else if (!almacenada) {
            esperadas = {origen.Divisa()};
          } else {
            esperadas = Monedas(origen);
          }
          EXPECT_EQ(Monedas(destino), esperadas);
          // Only stored layouts after "98" carry every set, so only there does the current index
          // survive; otherwise the one set read sits at index 0.
          EXPECT_EQ(destino.IndiceActual(), almacenada && version > 1 ? actual : 0);
          // Modificado comes from the stored trailer; an exchange text has none, so the fresh
          // destination keeps false.
          EXPECT_EQ(destino.Modificado(), almacenada);
          EXPECT_EQ(destino.DecimalesDN(), origen.DecimalesDN());
          EXPECT_EQ(destino.DecimalesDI(), origen.DecimalesDI());
          destino.EscribirRegistroK(version, almacenada);
          EXPECT_EQ(destino.CopiarPtString(), texto);
        }
      }
    }
  }
}

// The same text with the third field in 13 places: the two empty places of each set dropped.
std::string EnTreceLugares(const std::string& texto) {
  std::size_t inicio = 0;
  // Skips three '|' so that inicio points at the start of the third field, just after
  // "~K<word>|first|second|".
  for (int pipes = 0; pipes < 3; ++pipes) inicio = texto.find('|', inicio) + 1;
  const std::size_t fin = texto.find('|', inicio);
  std::string campo;
  int lugar = 0;
  std::size_t desde = inicio;
  // Each backslash closes a place. Places 2 and 5 of every 15 are the empty ones and are dropped
  // together with their backslash; the others are kept with theirs. The loop ends at the first
  // backslash past the field end, including npos.
  for (std::size_t barra = texto.find('\\', desde); barra < fin; barra = texto.find('\\', desde)) {
    if (lugar % 15 != 2 && lugar % 15 != 5) campo += texto.substr(desde, barra + 1 - desde);
    ++lugar;
    desde = barra + 1;
  }
  return texto.substr(0, inicio) + campo + texto.substr(fin);
}

// Any number of sets reads back in the layouts of 15 places, and the same sets in 13 places read
// the same: a count of places that is a whole number of sets of both (13 and 26 sets of 15, 15 and
// 30 sets of 13) is told apart by the two empty places of each set.
TEST(RegistroKTest, AnyNumberOfSetsReadsBack) {
  // Only layouts from index 4 on are run here, the ones the comment above calls layouts of 15
  // places.
  for (int version = 4; version < kVersionesRegistroK; ++version) {
    for (int numeroDivisas = 1; numeroDivisas <= 30; ++numeroDivisas) {
      SCOPED_TRACE(testing::Message() << "version " << version << " sets " << numeroDivisas);
      DecimalesFiebdc origen;
      LlenarDivisa(origen, 10);
      // Sets D1 and onward are added after EUR, and each addition becomes current, so the last
      // one, at index numeroDivisas - 1, stays current.
      for (int i = 1; i < numeroDivisas; ++i) {
        origen.PonerDivisa("D" + std::to_string(i));
        LlenarDivisa(origen, 10 * i);
      }
      origen.EscribirRegistroK(version, true);
      const std::string texto = origen.CopiarPtString();

      DecimalesFiebdc destino;
      destino.PonerDivisa(origen.Divisa());
      ASSERT_TRUE(destino.LeerRegistroK(texto, version, false));
      ASSERT_EQ(Monedas(destino), Monedas(origen));
      EXPECT_EQ(destino.IndiceActual(), numeroDivisas - 1);
      for (int i = 0; i < numeroDivisas; ++i) {
        const DecimalesDivisa& a = origen.Divisas()[i];
        const DecimalesDivisa& b = destino.Divisas()[i];
        // Same order as the places of the 15-place third field once the two empty places are left
        // out.
        EXPECT_EQ(
            (std::vector<int>{b.drc, b.dc, b.dfs, b.drs, b.duo, b.di, b.des, b.dn, b.dd, b.ds, b.dsp, b.dec}),
            (std::vector<int>{a.drc, a.dc, a.dfs, a.drs, a.duo, a.di, a.des, a.dn, a.dd, a.ds, a.dsp, a.dec}))
            << "set " << i;
      }
      destino.EscribirRegistroK(version, true);
      EXPECT_EQ(destino.CopiarPtString(), texto);

      const std::string textoTrece = EnTreceLugares(texto);
      // Each dropped place is empty, so only its backslash goes: two characters per set.
      ASSERT_EQ(textoTrece.size(), texto.size() - 2 * static_cast<std::size_t>(numeroDivisas));
      DecimalesFiebdc trece;
      trece.PonerDivisa(origen.Divisa());
      ASSERT_TRUE(trece.LeerRegistroK(textoTrece, version, false));
      ASSERT_EQ(Monedas(trece), Monedas(origen));
      trece.EscribirRegistroK(version, true);
      // Written again, the 13-place reading comes back in 15 places, byte for byte the original.
      EXPECT_EQ(trece.CopiarPtString(), texto);
    }
  }
}

TEST(RegistroKTest, StoredFormOfEachLayout) {
  DecimalesFiebdc d;
  d.PonerDivisa("ESP");
  d.PonerDivisa("EUR");
  // Entry i is the text of layout i, whose word runs 95, 98, 2002, 2004, 2007. EUR is current
  // because the second PonerDivisa selects the existing EUR set. "95" and "98" hold only the
  // current set without its currency, and "2002" leaves the first field empty.
  const std::string esperados[kVersionesRegistroK] = {
      "~K95|3\\3\\3\\4\\2\\4\\4\\2\\|6|3|0|0|2|4|",
      "~K98|3\\3\\3\\4\\2\\4\\4\\2\\|6|3|0|0|2|4|",
      "~K2002||6\\13\\6\\1\\16|"
      "3\\2\\3\\3\\4\\3\\2\\4\\2\\3\\3\\3\\EUR\\3\\0\\3\\3\\4\\3\\2\\2\\0\\3\\3\\3\\ESP\\|"
      "3|0|0|2|4|",
      "~K2004|3\\3\\3\\4\\2\\4\\4\\2\\EUR\\3\\3\\3\\4\\2\\2\\0\\0\\ESP\\|6\\13\\6\\1\\16|"
      "3\\2\\3\\3\\4\\3\\2\\4\\2\\3\\3\\3\\EUR\\3\\0\\3\\3\\4\\3\\2\\2\\0\\3\\3\\3\\ESP\\|3|0|0|2|4|",
      "~K2007|3\\3\\3\\4\\2\\4\\4\\2\\EUR\\3\\3\\3\\4\\2\\2\\0\\0\\ESP\\|6\\13\\6\\1\\16|"
      "3\\2\\\\3\\4\\\\2\\4\\2\\3\\3\\3\\3\\2\\EUR\\3\\0\\\\3\\4\\\\2\\2\\0\\3\\3\\3\\3\\2\\ESP\\||0|0|4|",
  };
  for (int version = 0; version <= 4; ++version) {
    d.EscribirRegistroK(version, true);
    EXPECT_EQ(d.CopiarPtString(), esperados[version]) << version;
  }
  // Layout 7 is checked only by its word.
  d.EscribirRegistroK(7, true);
  EXPECT_EQ(d.CopiarPtString().substr(0, 7), "~K2020|");
  d.EscribirRegistroK(1, false);
  // The exchange form of "98" has no word and ends after a one-value second field.
  EXPECT_EQ(d.CopiarPtString(), "~K|3\\3\\3\\4\\2\\4\\4\\2\\|6|");
}

TEST(RegistroKTest, CurrentSetIsTheOneOfThePreviousCurrency) {
  const std::string texto =
      "~K2007|3\\3\\3\\4\\2\\4\\4\\2\\EUR\\3\\3\\3\\4\\2\\2\\0\\0\\ESP\\|6\\13\\6\\1\\16|"
      "3\\2\\\\3\\4\\\\2\\4\\2\\3\\3\\3\\3\\2\\EUR\\3\\0\\\\3\\4\\\\2\\2\\0\\3\\3\\3\\3\\2\\ESP\\||0|0|4|";
  DecimalesFiebdc euro;
  // The reading is given version 3, but the word 2007 sets Version to 4.
  ASSERT_TRUE(euro.LeerRegistroK(texto, 3, false));
  EXPECT_EQ(Monedas(euro), (std::vector<std::string>{"EUR", "ESP"}));
  // A fresh object's currency is EUR, so the EUR set, first in the text, is current.
  EXPECT_EQ(euro.IndiceActual(), 0);
  EXPECT_EQ(euro.Version(), 4);
  EXPECT_EQ(euro.DecimalesImporteBanco(), 4);
  EXPECT_EQ(euro.DecimalesPrecioBanco(), 2);

  DecimalesFiebdc peseta;
  peseta.PonerDivisa("ESP");
  ASSERT_TRUE(peseta.LeerRegistroK(texto, 3, false));
  EXPECT_EQ(Monedas(peseta), (std::vector<std::string>{"EUR", "ESP"}));
  // ESP, the previous currency, finds its set in second place.
  EXPECT_EQ(peseta.IndiceActual(), 1);
  EXPECT_EQ(peseta.DecimalesDC(), 0);
  EXPECT_EQ(peseta.DecimalesImporteBanco(), 2);
  EXPECT_EQ(peseta.DecimalesPrecioBanco(), 0);

  DecimalesFiebdc dolar;  // no set of the previous currency: the first, and no bank decimals
  dolar.PonerDivisa("USD");
  ASSERT_TRUE(dolar.LeerRegistroK(texto, 3, false));
  EXPECT_EQ(dolar.IndiceActual(), 0);
  EXPECT_EQ(dolar.DecimalesImporteBanco(), -1);
  EXPECT_EQ(dolar.DecimalesPrecioBanco(), -1);
}

TEST(RegistroKTest, ThirdFieldOfThirteenOrFifteenPlaces) {
  const std::string cabeza = "~K2007|2\\2\\2\\3\\2\\2\\2\\2\\EUR\\|0\\13\\6\\1\\16|";
  struct Caso {
    const char* tercero;
    int sets;
  };
  // One or two sets, in 13 places or in 15 with empty places after DC and after DRS. Every case
  // yields the same counts for the current EUR set.
  const Caso casos[] = {
      {"1\\5\\7\\8\\6\\4\\9\\3\\2\\3\\3\\2\\EUR\\|", 1},
      {"1\\5\\\\7\\8\\\\6\\4\\9\\3\\2\\3\\3\\2\\EUR\\|", 1},
      {"1\\5\\7\\8\\6\\4\\9\\3\\2\\3\\3\\2\\EUR\\1\\5\\7\\8\\6\\4\\9\\3\\2\\3\\3\\2\\ESP\\|", 2},
      {"1\\5\\\\7\\8\\\\6\\4\\9\\3\\2\\3\\3\\2\\EUR\\1\\5\\\\7\\8\\\\6\\4\\9\\3\\2\\3\\3\\2\\ESP\\|", 2},
      {"1\\5\\7\\8\\6\\4\\9\\3\\2\\3\\3\\2\\EUR|", 1},  // the currency closed by "|": 12 + 1
  };
  for (const Caso& caso : casos) {
    DecimalesFiebdc d;
    ASSERT_TRUE(d.LeerRegistroK(cabeza + caso.tercero, 4, false)) << caso.tercero;
    EXPECT_EQ(d.Divisas().Numero(), caso.sets) << caso.tercero;
    EXPECT_EQ(d.Divisa(), "EUR");
    // Places in order: DRC, DC, DFS, DRS, DUO, DI, DES, DN, DD, DS, DSP, DEC, then the currency.
    // DR copies DRS, and DI antiguo, DP and ultimo copy DI.
    EXPECT_EQ(d.DecimalesDRC(), 1);
    EXPECT_EQ(d.DecimalesDC(), 5);
    EXPECT_EQ(d.DecimalesDFS(), 7) << caso.tercero;
    EXPECT_EQ(d.DecimalesDRS(), 8);
    EXPECT_EQ(d.DecimalesDR(), 8);
    EXPECT_EQ(d.DecimalesDUO(), 6);
    EXPECT_EQ(d.DecimalesDI(), 4);
    EXPECT_EQ(d.DecimalesDIAntiguo(), 4);
    EXPECT_EQ(d.DecimalesDP(), 4);
    EXPECT_EQ(d.DecimalesUltimo(), 4);
    EXPECT_EQ(d.DecimalesDES(), 9);
    EXPECT_EQ(d.DecimalesDN(), 3);
    EXPECT_EQ(d.DecimalesDD(), 2);
    EXPECT_EQ(d.DecimalesDS(), 3);
    EXPECT_EQ(d.DecimalesDSP(), 3);
    EXPECT_EQ(d.DecimalesDEC(), 2);
    EXPECT_EQ(d.DecimalesTercerCampo(), 3);  // not in these layouts: the default
  }
}

TEST(RegistroKTest, OlderRevisionsAndTheirCopies) {
  // "2004": DRC follows DS, DEC follows DUO, DSP comes from the fourth field.
  DecimalesFiebdc d2004;
  ASSERT_TRUE(d2004.LeerRegistroK(
      "~K2004|2\\2\\2\\3\\2\\2\\2\\2\\XEU\\|0\\13\\6\\1\\16|1\\5\\6\\7\\8\\9\\4\\3\\2\\3\\3\\5\\XEU\\|4|", 6,
      false));
  // The reading is given version 6, but the word 2004 sets Version to 3.
  EXPECT_EQ(d2004.Version(), 3);
  // The code XEU in the text is read as EUR.
  EXPECT_EQ(d2004.Divisa(), "EUR");
  EXPECT_EQ(d2004.DecimalesDRC(), 5);
  EXPECT_EQ(d2004.DecimalesDS(), 5);
  EXPECT_EQ(d2004.DecimalesTercerCampo(), 6);
  EXPECT_EQ(d2004.DecimalesDFS(), 7);
  EXPECT_EQ(d2004.DecimalesDRS(), 8);
  EXPECT_EQ(d2004.DecimalesSextoCampo(), 9);
  EXPECT_EQ(d2004.DecimalesDUO(), 4);
  EXPECT_EQ(d2004.DecimalesDEC(), 4);
  // DSP takes the 4 of the fourth field.
  EXPECT_EQ(d2004.DecimalesDSP(), 4);
  EXPECT_EQ(d2004.DecimalesDCAntiguo(), 4);  // the first field's count does not survive

  // "2002": the first field is empty; DI antiguo, DC antiguo and ultimo follow DI, DC and DI.
  DecimalesFiebdc d2002;
  ASSERT_TRUE(
      d2002.LeerRegistroK("~K2002||5\\12\\7\\0.9\\21|3\\1\\3\\3\\4\\3\\2\\6\\2\\3\\3\\3\\EUR\\|", 3, false));
  // The word 2002 gives Version 2 whatever version the caller passes.
  EXPECT_EQ(d2002.Version(), 2);
  EXPECT_EQ(d2002.DecimalesDI(), 6);
  EXPECT_EQ(d2002.DecimalesDIAntiguo(), 6);
  EXPECT_EQ(d2002.DecimalesUltimo(), 6);
  EXPECT_EQ(d2002.DecimalesDCAntiguo(), 1);
  // The second field holds CI, GG, BI, Baja and IVA in that order, read as decimals, so 0.9 stays
  // 0.9.
  EXPECT_EQ(d2002.PorcentajeCI(), 5.0);
  EXPECT_EQ(d2002.PorcentajeGG(), 12.0);
  EXPECT_EQ(d2002.PorcentajeBI(), 7.0);
  EXPECT_EQ(d2002.Baja(), 0.9);
  EXPECT_EQ(d2002.PorcentajeIVA(), 21.0);
  d2002.EscribirRegistroK(2, true);
  // The second field is written back exactly as it was read.
  EXPECT_EQ(d2002.CopiarPtString().substr(0, 22), "~K2002||5\\12\\7\\0.9\\21|");
  DecimalesFiebdc fichero2002(true);  // file mode for "2002" starts DN and DD at 4
  ASSERT_TRUE(
      fichero2002.LeerRegistroK("~K2002||0\\13\\6\\1\\16|3\\1\\3\\3\\4\\3\\2\\6\\2\\\\\\3\\EUR\\|", 3, true));
  EXPECT_EQ(fichero2002.DecimalesDN(), 4);
  EXPECT_EQ(fichero2002.DecimalesDD(), 4);

  // "98": one set, DR copied into the newer counts, a currency taken when the field has one.
  DecimalesFiebdc d98;
  // A "98" text: one set in the first field and a one-value second field, CI, here 13.5.
  ASSERT_TRUE(d98.LeerRegistroK("~K98|1\\2\\3\\-5\\6\\7\\8\\9\\XEU\\|13.5|", 3, false));
  EXPECT_EQ(d98.Version(), 1);
  EXPECT_EQ(d98.Divisa(), "EUR");
  EXPECT_EQ(d98.DecimalesDR(), 5);  // negative counts read as their absolute values
  for (int n : {d98.DecimalesDRC(), d98.DecimalesDRS(), d98.DecimalesDFS(), d98.DecimalesTercerCampo(),
                d98.DecimalesSextoCampo()}) {
    EXPECT_EQ(n, 5);
  }
  EXPECT_EQ(d98.DecimalesDI(), 6);
  EXPECT_EQ(d98.DecimalesUltimo(), 6);
  EXPECT_EQ(d98.DecimalesDC(), 8);
  EXPECT_EQ(d98.DecimalesDUO(), 8);
  EXPECT_EQ(d98.DecimalesDES(), 8);
  EXPECT_EQ(d98.DecimalesDM(), 9);
  EXPECT_EQ(d98.PorcentajeCI(), 13.5);
  // From "98" only the amount bank count is set; the price count stays -1.
  EXPECT_EQ(d98.DecimalesImporteBanco(), 6);
  EXPECT_EQ(d98.DecimalesPrecioBanco(), -1);
}

TEST(RegistroKTest, VersionWordAndTrailer) {
  const std::string cuerpo =
      "|2\\2\\2\\3\\2\\2\\2\\2\\EUR\\|0\\13\\6\\1\\16|1\\5\\\\7\\8\\\\6\\4\\9\\3\\2\\3\\3\\2\\EUR\\|";
  DecimalesFiebdc d;
  d.PonerModificado(true);
  d.PonerDecimalesUltimo(9);
  ASSERT_TRUE(d.LeerRegistroK("~K2099" + cuerpo + "|", 6, false));  // unknown word: the caller's version
  EXPECT_EQ(d.Version(), 6);
  // An exchange text has no trailer: the flags keep their values; ultimo follows DI of the new set.
  EXPECT_TRUE(d.Modificado());
  EXPECT_EQ(d.DecimalesUltimo(), 4);

  // The word 2012 is layout 5. The trailer's three values give Modificado, Marca and ultimo in
  // turn.
  ASSERT_TRUE(d.LeerRegistroK("~K2012" + cuerpo + "|0|1|7|", 6, false));
  EXPECT_EQ(d.Version(), 5);
  EXPECT_FALSE(d.Modificado());
  EXPECT_TRUE(d.Marca());
  EXPECT_EQ(d.DecimalesUltimo(), 7);

  // A one-value trailer sets Modificado again and leaves Marca as the previous reading left it.
  ASSERT_TRUE(d.LeerRegistroK("~K2012" + cuerpo + "|1|", 6, false));  // a trailer cut short is no failure
  EXPECT_TRUE(d.Modificado());
  EXPECT_TRUE(d.Marca());
}

TEST(RegistroKTest, FileModeInsertsTheTotalDecimalsIntoTheText) {
  DecimalesFiebdc d(true);
  const std::string texto =
      "~K|2\\2\\2\\3\\2\\2\\2\\2\\EUR\\|0\\13\\6\\1\\16|3\\2\\3\\3\\3\\3\\2\\2\\2\\2\\2\\5\\EUR\\|3|";
  // A file-mode reading rewrites the text it holds: the final 3 becomes 5, the last count before
  // the currency in the third field, while DSP still reads 3.
  ASSERT_TRUE(d.LeerRegistroK(texto, 3, true));
  EXPECT_EQ(d.CopiarPtString(), texto.substr(0, texto.size() - 1) + "5|");
  EXPECT_EQ(d.DecimalesDSP(), 3);

  DecimalesFiebdc viejo(true);
  ASSERT_TRUE(viejo.LeerRegistroK("~K|2\\2\\4\\3\\2\\2\\2\\2\\|0|2|", 0, true));
  // For the old layout the last 2 becomes 24, and DSP keeps the 2.
  EXPECT_EQ(viejo.CopiarPtString(), "~K|2\\2\\4\\3\\2\\2\\2\\2\\|0|24|");
  EXPECT_EQ(viejo.DecimalesDSP(), 2);
}

TEST(RegistroKTest, AsignarStoresAndParsesForTheObjectsVersion) {
  DecimalesFiebdc d;
  d.PonerVersion(1);
  // The text is kept as given and parsed for the version set just before: version 1 reads DM from
  // the eighth place and CI from the second field.
  d.AsignarRegistroK("~K|1\\2\\3\\4\\5\\6\\7\\8\\|9|");
  EXPECT_EQ(d.CopiarPtString(), "~K|1\\2\\3\\4\\5\\6\\7\\8\\|9|");
  EXPECT_EQ(d.Version(), 1);
  EXPECT_EQ(d.DecimalesDM(), 8);
  EXPECT_EQ(d.PorcentajeCI(), 9.0);
}

TEST(RegistroKTest, ABrokenTextNeverLeavesTheObjectWithoutASet) {
  struct Caso {
    const char* texto;
    bool resultado;
    int sets;
    int dn;  // DN of the current set
  };
  const Caso casos[] = {
      {"~K|", false, 1, 3},
      {"~K|\\|", false, 1, 3},
      {"~K|\\", false, 1, 3},
      {"~K95|", false, 1, 3},
      // An empty third field: the sets of the first field stay.
      {"~K|7\\2\\2\\3\\2\\2\\2\\2\\EUR\\|0\\13\\6\\1\\16||", true, 1, 7},
      {"~K|7\\2\\2\\3\\2\\2\\2\\2\\EUR\\|0\\13\\6\\1\\16||3|", true, 1, 7},
      {"~K2002||0\\13\\6\\1\\16||", true, 1, 3},
      // The third field cut inside its first set.
      {"~K|7\\2\\2\\3\\2\\2\\2\\2\\EUR\\|0\\13\\6\\1\\16|3\\2", false, 1, 7},
      // Cut inside the second set of the third field: the first set stays.
      {"~K|7\\2\\2\\3\\2\\2\\2\\2\\EUR\\|0\\13\\6\\1\\16|3\\2\\3\\3\\3\\3\\2\\8\\2\\6\\2\\5\\EUR\\3\\2",
       false, 1, 6},
      // Cut inside the first field's second set.
      {"~K|7\\2\\2\\3\\2\\2\\2\\2\\EUR\\5\\2", false, 1, 7},
  };
  for (const Caso& caso : casos) {
    for (bool modoFichero : {false, true}) {
      SCOPED_TRACE(testing::Message() << caso.texto << " file mode " << modoFichero);
      DecimalesFiebdc d(modoFichero);
      d.PonerDivisa("ESP");  // a current index past the first set
      // Each reading is given version 3, and the file-mode flag matches the object's own.
      EXPECT_EQ(d.LeerRegistroK(caso.texto, 3, modoFichero), caso.resultado);
      EXPECT_EQ(d.Divisas().Numero(), caso.sets);
      // Whatever the outcome, the current index must point inside the sets that remain.
      ASSERT_GE(d.IndiceActual(), 0);
      ASSERT_LT(d.IndiceActual(), d.Divisas().Numero());
      // Where the text sets no DN, the value is the default: 2 in file mode, 3 otherwise.
      EXPECT_EQ(d.DecimalesDN(), caso.dn == 3 && modoFichero ? 2 : caso.dn);
      // The object must still take a count, a write and a change of currency after any of these
      // texts.
      d.PonerDecimalesDI(d.DecimalesDI());
      d.EscribirRegistroK(3, true);
      d.PonerDivisa("EUR");
    }
  }
}

TEST(RegistroKTest, AnEmptyTextKeepsTheSets) {
  DecimalesFiebdc d;
  d.PonerDivisa("ESP");
  // An empty text fails, yet the caller's version is taken, the held text is empty, and the sets
  // and current index stay as they were.
  EXPECT_FALSE(d.LeerRegistroK("", 6, false));
  EXPECT_EQ(d.Version(), 6);
  EXPECT_EQ(d.CopiarPtString(), "");
  EXPECT_EQ(d.Divisas().Numero(), 2);
  EXPECT_EQ(d.IndiceActual(), 1);
}

TEST(RegistroKTest, RecordOfARealFile) {
  std::ifstream fichero(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3", std::ios::binary);
  ASSERT_TRUE(fichero.is_open());
  std::string linea;
  std::string registro;
  while (std::getline(fichero, linea)) {
    // The first line that starts with "~K".
    if (linea.rfind("~K", 0) == 0) {
      registro = linea;
      break;
    }
  }
  // A line ending in CRLF leaves a '\r' after getline, which would spoil the comparison.
  if (!registro.empty() && registro.back() == '\r') registro.pop_back();
  ASSERT_EQ(registro,
            "~K|0\\3\\2\\4\\2\\2\\2\\2\\|0\\9\\6\\0\\21\\|2\\2\\\\2\\4\\\\2\\2\\2\\4\\3\\2\\3\\2\\EUR\\|");

  for (bool modoFichero : {true, false}) {
    SCOPED_TRACE(modoFichero);
    DecimalesFiebdc d(modoFichero);
    // The record has no version word, so Version stays the 6 passed in, and the held text is
    // unchanged in both modes.
    ASSERT_TRUE(d.LeerRegistroK(registro, 6, modoFichero));
    EXPECT_EQ(d.Version(), 6);
    EXPECT_EQ(d.CopiarPtString(), registro);
    ASSERT_EQ(d.Divisas().Numero(), 1);
    EXPECT_EQ(d.Divisa(), "EUR");
    EXPECT_EQ(d.PorcentajeCI(), 0.0);
    EXPECT_EQ(d.PorcentajeGG(), 9.0);
    EXPECT_EQ(d.PorcentajeBI(), 6.0);
    EXPECT_EQ(d.Baja(), 0.0);
    EXPECT_EQ(d.PorcentajeIVA(), 21.0);
    EXPECT_EQ(d.DecimalesDRC(), 2);
    EXPECT_EQ(d.DecimalesDC(), 2);
    EXPECT_EQ(d.DecimalesDFS(), 2);
    EXPECT_EQ(d.DecimalesDRS(), 4);
    EXPECT_EQ(d.DecimalesDR(), 4);
    EXPECT_EQ(d.DecimalesDUO(), 2);
    EXPECT_EQ(d.DecimalesDI(), 2);
    EXPECT_EQ(d.DecimalesDES(), 2);
    EXPECT_EQ(d.DecimalesDN(), 4);
    EXPECT_EQ(d.DecimalesDD(), 3);
    EXPECT_EQ(d.DecimalesDS(), 2);
    EXPECT_EQ(d.DecimalesDSP(), 3);
    EXPECT_EQ(d.DecimalesDEC(), 2);
    EXPECT_EQ(d.DecimalesImporteBanco(), 2);
    EXPECT_EQ(d.DecimalesPrecioBanco(), 2);
  }
}

}  // namespace

// DM is written in the first field only; the stored form read back keeps it for each currency's
// set, while a text without a first field ("2002") leaves the default.
TEST(RegistroKTest, TheStoredFormKeepsEachSetsDM) {
  struct Caso {
    int version;
    bool conservado;
  };
  // For each version, whether each set's own DM is expected back.
  for (const Caso& caso : {Caso{3, true}, Caso{4, true}, Caso{7, true}, Caso{2, false}}) {
    SCOPED_TRACE(caso.version);
    DecimalesFiebdc origen;
    origen.PonerDecimalesDM(5);
    origen.PonerDivisa("USD");
    // The added USD set gets DM 0, while the EUR set keeps 5.
    origen.PonerDecimalesDM(0);
    origen.EscribirRegistroK(caso.version, true);

    DecimalesFiebdc destino;
    // The reading is given version 0, so only the word of the stored text decides the layout.
    ASSERT_TRUE(destino.LeerRegistroK(origen.CopiarPtString(), 0, false));
    destino.PonerDivisa("EUR");
    // 2 is the DM read when the text has no first field.
    EXPECT_EQ(destino.DecimalesDM(), caso.conservado ? 5 : 2);
    destino.PonerDivisa("USD");
    EXPECT_EQ(destino.DecimalesDM(), caso.conservado ? 0 : 2);
  }
}
