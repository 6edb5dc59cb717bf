// Writing and reading the text of the FIEBDC-3 ~K record (decimals, percentages and currencies).
//
// "~K" [version word, stored form only] "|", then by revision (a set is one DecimalesDivisa; the
// exchange form carries the current set only, the stored form every set; "cur." is the current set):
//
// | revision              | first field, per set                     | second field              |
// |-----------------------|------------------------------------------|---------------------------|
// | "95", "98"            | DN\DD\DS\DR\DIant\DP\DCant\DM\ "|" CI    | (none)                    |
// | "2002"                | empty                                    | CI\GG\BI\BAJA\IVA         |
// | "2004" .. "2020"      | DN\DD\DS\DR\DIant\DP\DCant\DM\DIVISA\    | CI\GG\BI\BAJA\IVA         |
//
// | revision              | third field, per set                                              |
// |-----------------------|-------------------------------------------------------------------|
// | "2002", "2004"        | DRC\DC\tercer\DFS\DRS\sexto\DUO\DI\DES\DN\DD\DS\DIVISA\          |
// | "2007" .. "2020"      | DRC\DC\\DFS\DRS\\DUO\DI\DES\DN\DD\DS\DSP\DEC\DIVISA\ (15 places;  |
// |                       | files also carry the 13 without the two empty places)            |
//
// Exchange form: CI is written "0" from "2002" on; the text ends "|" after the last standard field.
// Stored form trailer (fields closed by "|"):
//   "95", "98":      DSP(cur.) | modificado | marca | DEC(cur.) | ultimo(cur.)
//   "2002", "2004":  DSP(cur.) | modificado | marca | DEC(cur.) | ultimo(cur.)   (DSP is the 4th field)
//   "2007" ..:       (empty 4th field) | modificado | marca | ultimo(cur.)
// Counts are decimal integers; CI, GG, BI, BAJA and IVA the shortest decimal text that reads back.
// "95" and "98" carry a single set in both forms: their layout cannot hold a second one.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/decimales_fiebdc.h"
#include "core/texto_numerico.h"

namespace {

constexpr std::string_view kBarra = "\\";
constexpr std::string_view kBarraOPipe = "\\|";
constexpr std::string_view kPipe = "|";

// A separator that the layout requires is missing.
struct falta_separador {};

int Absoluto(int valor) {
  if (valor == -2147483647 - 1) return 2147483647;
  return valor < 0 ? -valor : valor;
}

// Reads the record from the front: tokens end at the first of a set of separator characters.
class LectorRegistro {
 public:
  explicit LectorRegistro(std::string_view texto) : resto_(texto) {}

  bool QuedaTexto() const { return !resto_.empty(); }
  bool TerminoEnPipe() const { return separador_ == '|'; }

  // The characters before the first separator; throws falta_separador when none is left.
  std::string_view Token(std::string_view separadores) {
    const std::size_t posicion = resto_.find_first_of(separadores);
    if (posicion == std::string_view::npos) throw falta_separador{};
    const std::string_view token = resto_.substr(0, posicion);
    separador_ = resto_[posicion];
    resto_.remove_prefix(posicion + 1);
    return token;
  }

  // An empty token leaves the target unchanged and answers false.
  bool Entero(int& destino, std::string_view separadores = kBarra) {
    const std::string_view token = Token(separadores);
    if (token.empty()) return false;
    destino = Absoluto(EnteroInicial(token));
    return true;
  }

  bool Decimal(double& destino, std::string_view separadores) {
    const std::string_view token = Token(separadores);
    if (token.empty()) return false;
    const double valor = DecimalInicial(token);
    destino = valor < 0 ? -valor : valor;
    return true;
  }

 private:
  std::string_view resto_;
  char separador_ = '\0';
};

std::string CodigoDivisa(std::string_view token) {
  std::string codigo(token);
  return codigo == "XEU" ? std::string("EUR") : codigo;
}

// Places of the third field per set: 15 (DRC\DC\\DFS\DRS\\DUO..., two empty places) or the 13
// without them. Decided by the field's structure: 15 when the places fill whole sets of 15 and
// every set has its two empty places (what the writer writes, for any number of sets); else 13
// when they fill whole sets of 13; a field that fits neither is read as 15.
bool TercerCampoDeQuince(const std::string& texto) {
  std::size_t posicion = 0;
  for (int pipes = 0; pipes < 3; ++pipes) {
    posicion = texto.find('|', posicion);
    if (posicion == std::string::npos) return false;
    ++posicion;
  }
  std::size_t fin = texto.find('|', posicion);
  if (fin == std::string::npos) fin = texto.size();
  // The field's places; a last place not closed by "\" counts as well.
  std::vector<std::string_view> lugares;
  const std::string_view campo = std::string_view(texto).substr(posicion, fin - posicion);
  std::size_t inicio = 0;
  while (inicio < campo.size()) {
    std::size_t barra = campo.find('\\', inicio);
    if (barra == std::string_view::npos) barra = campo.size();
    lugares.push_back(campo.substr(inicio, barra - inicio));
    inicio = barra + 1;
  }
  if (lugares.empty()) return false;
  constexpr std::size_t kQuince = 15;
  constexpr std::size_t kTrece = 13;
  if (lugares.size() % kQuince == 0) {
    bool vacios = true;
    for (std::size_t set = 0; set < lugares.size() && vacios; set += kQuince) {
      vacios = lugares[set + 2].empty() && lugares[set + 5].empty();
    }
    if (vacios) return true;
  }
  return lugares.size() % kTrece != 0;
}

void Anadir(std::string& texto, int valor) { texto += TextoEntero(valor); }

}  // namespace

void DecimalesFiebdc::EscribirRegistroK(int version, bool formaAlmacenada) {
  version_ = version;
  std::string texto = "~K";
  // The one-field layouts of "95" and "98" hold one set; several would not read back.
  const bool todas = formaAlmacenada && version > 1;
  const int primera = todas ? 0 : actual_;
  const int ultima = todas ? divisas_.Numero() - 1 : actual_;
  if (formaAlmacenada) {
    if (const char* palabra = PalabraVersionRegistroK(version)) texto += palabra;
  }
  texto += '|';

  if (version != 2) {
    for (int i = primera; i <= ultima; ++i) {
      const DecimalesDivisa& d = divisas_[i];
      for (int n : {d.dn, d.dd, d.ds, d.dr, d.diAntiguo, d.dp, d.dcAntiguo, d.dm}) {
        Anadir(texto, n);
        texto += '\\';
      }
      if (version > 2) {
        texto += d.divisa;
        texto += '\\';
      }
      if (version == 0 || version == 1) {
        texto += '|';
        texto += TextoDecimal(ci_);
      }
    }
  }

  if (version > 1) {
    texto += '|';
    texto += formaAlmacenada ? TextoDecimal(ci_) : std::string("0");
    for (double p : {gg_, bi_, baja_, iva_}) {
      texto += '\\';
      texto += TextoDecimal(p);
    }
    texto += '|';
    for (int i = primera; i <= ultima; ++i) {
      const DecimalesDivisa& d = divisas_[i];
      Anadir(texto, d.drc);
      texto += '\\';
      Anadir(texto, d.dc);
      texto += '\\';
      if (version >= 4) {
        texto += '\\';
        Anadir(texto, d.dfs);
        texto += '\\';
        Anadir(texto, d.drs);
        texto += "\\\\";
      } else {
        for (int n : {d.tercerCampo, d.dfs, d.drs, d.sextoCampo}) {
          Anadir(texto, n);
          texto += '\\';
        }
      }
      for (int n : {d.duo, d.di, d.des, d.dn, d.dd, d.ds}) {
        Anadir(texto, n);
        texto += '\\';
      }
      if (version >= 4) {
        Anadir(texto, d.dsp);
        texto += '\\';
        Anadir(texto, d.dec);
        texto += '\\';
      }
      texto += d.divisa;
      texto += '\\';
    }
    texto += '|';
  }

  if ((version == 0 || version == 1) && formaAlmacenada) texto += '|';

  if (formaAlmacenada) {
    const DecimalesDivisa& cur = Actual();
    if (version < 4) Anadir(texto, cur.dsp);
    texto += '|';
    texto += modificado_ != 0 ? '1' : '0';
    texto += '|';
    texto += marca_ != 0 ? '1' : '0';
    texto += '|';
    if (version < 4) {
      Anadir(texto, cur.dec);
      texto += '|';
    }
    Anadir(texto, cur.ultimo);
  }
  texto += '|';
  registro_ = std::move(texto);
}

void DecimalesFiebdc::AsignarRegistroK(const std::string& texto) { LeerRegistroK(texto, version_, false); }

bool DecimalesFiebdc::LeerRegistroK(const std::string& texto, int version, bool modoFichero) {
  // The object's text may change below (file mode); the reader keeps its own copy.
  const std::string fuente = texto;
  version_ = version;
  const std::string anterior = Actual().divisa;
  registro_ = fuente;
  LectorRegistro lector(fuente);

  try {
    const std::string_view cabecera = lector.Token(kPipe);
    const int indice = IndiceVersionRegistroK(std::string(cabecera.size() > 2 ? cabecera.substr(2) : ""));
    if (indice >= 0) version_ = indice;
  } catch (const falta_separador&) {
    return false;  // nothing read: the sets stay
  }

  const bool quince = version_ >= 4 && TercerCampoDeQuince(fuente);
  divisas_.Vaciar();
  actual_ = 0;
  decimalesImporteBanco_ = -1;
  decimalesPrecioBanco_ = -1;

  // The sets of the first field, kept for when the third field holds none.
  ListaAcotada<DecimalesDivisa> primerCampo;
  int actualPrimerCampo = 0;

  // Never leaves the object without a set: the first field's sets, else a default set.
  auto asegurarDivisa = [&]() {
    if (divisas_.Numero() > 0) return;
    if (primerCampo.Numero() > 0) {
      divisas_ = primerCampo;
      actual_ = actualPrimerCampo;
    } else {
      divisas_.Anadir(DivisaPorDefecto(modoFichero));
      actual_ = 0;
    }
  };
  auto insertarDS = [&](int ds) {
    if (modoFichero && !registro_.empty()) registro_.insert(registro_.size() - 1, TextoEntero(ds));
  };

  try {
    if (version_ == 0 || version_ == 1) {
      DecimalesDivisa d = DivisaPorDefecto(modoFichero);
      if (modoFichero) {
        d.dn = 4;
        d.dd = 4;
      }
      lector.Entero(d.dn);
      lector.Entero(d.dd);
      lector.Entero(d.ds);
      if (lector.Entero(d.dr)) d.drc = d.sextoCampo = d.drs = d.dfs = d.tercerCampo = d.dr;
      if (lector.Entero(d.diAntiguo)) d.di = d.ultimo = d.diAntiguo;
      lector.Entero(d.dp);
      if (lector.Entero(d.dcAntiguo)) d.dc = d.duo = d.des = d.dcAntiguo;
      lector.Entero(d.dm, kBarraOPipe);
      const std::string_view token = lector.Token(kPipe);
      if (lector.QuedaTexto() && !token.empty()) {
        std::string codigo;
        for (char c : token) {
          if (c != '\\') codigo += c;
        }
        d.divisa = CodigoDivisa(codigo);
      }
      ci_ = 0.0;
      if (lector.QuedaTexto()) lector.Decimal(ci_, kBarraOPipe);
      if (lector.QuedaTexto()) {
        const std::string_view cuarto = lector.Token(kPipe);
        insertarDS(d.ds);
        if (!cuarto.empty()) d.dsp = Absoluto(EnteroInicial(cuarto));
      }
      decimalesImporteBanco_ = d.diAntiguo;
      divisas_.Anadir(d);
    } else {
      // First field: the older counts and the currency of each set.
      std::string_view token = lector.Token(kBarraOPipe);
      while (!lector.TerminoEnPipe()) {
        DecimalesDivisa d = DivisaPorDefecto(modoFichero);
        if (!token.empty()) d.dn = Absoluto(EnteroInicial(token));
        lector.Entero(d.dd);
        if (lector.Entero(d.ds)) d.drc = d.dsp = d.tercerCampo = d.sextoCampo = d.ds;
        if (lector.Entero(d.dr)) d.drs = d.dfs = d.dr;
        if (lector.Entero(d.diAntiguo)) d.di = d.ultimo = d.diAntiguo;
        lector.Entero(d.dp);
        if (lector.Entero(d.dcAntiguo)) d.dc = d.duo = d.des = d.dcAntiguo;
        lector.Entero(d.dm);
        d.divisa = CodigoDivisa(lector.Token(kBarraOPipe));
        if (d.divisa == anterior) {
          actual_ = divisas_.Numero();
          decimalesImporteBanco_ = d.diAntiguo;
          decimalesPrecioBanco_ = d.dcAntiguo;
        }
        divisas_.Anadir(d);
        if (!lector.TerminoEnPipe()) token = lector.Token(kBarraOPipe);
      }
      const bool primerCampoVacio = divisas_.Numero() == 0;
      primerCampo = divisas_;
      actualPrimerCampo = actual_;

      // Second field: the percentages.
      lector.Decimal(ci_, kBarraOPipe);
      if (!lector.TerminoEnPipe()) {
        lector.Decimal(gg_, kBarra);
        lector.Decimal(bi_, kBarra);
        lector.Decimal(baja_, kBarra);
        lector.Decimal(iva_, kBarraOPipe);
        if (!lector.TerminoEnPipe()) lector.Token(kBarraOPipe);
      }

      // Third field: the current counts of each set.
      if (lector.QuedaTexto()) {
        divisas_.Vaciar();
        actual_ = 0;
        const bool anteriorA2007 = version_ == 2 || version_ == 3;
        const bool conPosicionesVacias = anteriorA2007 || quince;
        token = lector.Token(kBarraOPipe);
        while (!lector.TerminoEnPipe()) {
          DecimalesDivisa d = DivisaPorDefecto(modoFichero);
          if (modoFichero && version_ == 2) {
            d.dn = 4;
            d.dd = 4;
          }
          if (!token.empty()) d.drc = Absoluto(EnteroInicial(token));
          lector.Entero(d.dc);
          if (conPosicionesVacias) lector.Entero(d.tercerCampo);
          lector.Entero(d.dfs);
          if (lector.Entero(d.drs)) d.dr = d.drs;
          if (conPosicionesVacias) lector.Entero(d.sextoCampo);
          if (lector.Entero(d.duo) && anteriorA2007) d.dec = d.duo;
          if (lector.Entero(d.di)) d.diAntiguo = d.ultimo = d.dp = d.di;
          lector.Entero(d.des);
          lector.Entero(d.dn);
          lector.Entero(d.dd);
          if (lector.Entero(d.ds) && anteriorA2007) d.drc = d.dsp = d.ds;
          if (version_ >= 4) {
            lector.Entero(d.dsp);
            lector.Entero(d.dec);
          }
          if (primerCampoVacio) {
            d.diAntiguo = d.di;
            d.dcAntiguo = d.dc;
            d.ultimo = d.di;
          }
          d.divisa = CodigoDivisa(lector.Token(kBarraOPipe));
          // DM has no place in this field: the first field's set of the same currency keeps it.
          for (int i = 0; i < primerCampo.Numero(); ++i) {
            if (primerCampo[i].divisa == d.divisa) {
              d.dm = primerCampo[i].dm;
              break;
            }
          }
          if (d.divisa == anterior) {
            actual_ = divisas_.Numero();
            decimalesImporteBanco_ = d.di;
            decimalesPrecioBanco_ = d.des;
          }
          divisas_.Anadir(d);
          if (!lector.TerminoEnPipe()) token = lector.Token(kBarraOPipe);
        }
        asegurarDivisa();

        // Fourth field: DSP of the current set for "2002" and "2004"; skipped from "2007" on.
        if (lector.QuedaTexto()) {
          const std::string_view cuarto = lector.Token(kPipe);
          if (anteriorA2007) {
            insertarDS(Actual().ds);
            if (!cuarto.empty()) Actual().dsp = Absoluto(EnteroInicial(cuarto));
          }
        }
      }
    }
  } catch (const falta_separador&) {
    asegurarDivisa();
    return false;
  }
  asegurarDivisa();

  // Trailer of the stored form; it may be missing in part or in whole.
  try {
    std::string_view token = lector.Token(kPipe);
    if (!token.empty()) modificado_ = EnteroInicial(token) != 0 ? 1 : 0;
    token = lector.Token(kPipe);
    if (!token.empty()) marca_ = EnteroInicial(token) != 0 ? 1 : 0;
    if (version_ < 4) {
      token = lector.Token(kPipe);
      if (!token.empty()) Actual().dec = Absoluto(EnteroInicial(token));
    }
    token = lector.Token(kPipe);
    if (!token.empty()) Actual().ultimo = Absoluto(EnteroInicial(token));
  } catch (const falta_separador&) {
  }
  return true;
}
