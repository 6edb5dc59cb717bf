// The lines of a ~M or ~N record built into the item's measurement and checked on the way:
// decimals, BIM identifiers, expression lines and their continuations, subtotals, and the stated
// total against the total of the lines.
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "calculator/calculadora.h"
#include "calculator/error_expresion.h"
#include "calculator/texto_local.h"
#include "core/almacen_textos.h"
#include "core/literales.h"
#include "core/redondeo.h"
#include "core/suma_exacta.h"
#include "core/texto_numerico.h"
#include "persistence/retenido.h"
#include "validator/ejecucion_validacion.h"
#include "validator/registro_medicion.h"
#include "works/linea_formula.h"
#include "works/medicion.h"

namespace {

constexpr const char* kMensajeUnidades =
    "El valor de las unidades tiene m\xE1s decimales que los indicados en el registro K";  // más
constexpr const char* kMensajeLongitud =
    "El valor de la longitud tiene m\xE1s decimales que los indicados en el registro K";
constexpr const char* kMensajeLatitud =
    "El valor de la latitud tiene m\xE1s decimales que los indicados en el registro K";
constexpr const char* kMensajeAltura =
    "El valor de la altura tiene m\xE1s decimales que los indicados en el registro K";
constexpr const char* kMensajeBim =
    "El n\xFAmero de identificadores BIM no coincide con el valor del campo UNIDADES.";  // número
constexpr const char* kMensajeTotal =
    "El valor de la medici\xF3n global no coincide con el valor obtenido de calcular las l\xEDneas de "
    "medici\xF3n";  // medición, líneas

bool Contiene(std::string_view texto, std::string_view parte) {
  return texto.find(parte) != std::string_view::npos;
}

// The "#" of the text, found by memchr: most comments carry none.
long long ContarAlmohadillas(std::string_view texto) {
  long long cuenta = 0;
  const char* p = texto.data();
  const char* const fin = p + texto.size();
  while (p < fin) {
    const void* hallado = std::memchr(p, '#', static_cast<size_t>(fin - p));
    if (!hallado) break;
    ++cuenta;
    p = static_cast<const char*>(hallado) + 1;
  }
  return cuenta;
}

// A line type's number as EnteroInicial reads it; the usual ones (empty, or one digit) in place.
int NumeroTipo(std::string_view tipo) {
  if (tipo.empty()) return 0;
  if (tipo.size() == 1 && tipo[0] >= '0' && tipo[0] <= '9') return tipo[0] - '0';
  return EnteroInicial(tipo);
}

std::string Minusculas(std::string texto) {
  for (char& c : texto)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return texto;
}

// Six decimals in fixed notation, whatever the process locale.
std::string Fijo6(double valor) {
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, 6);
  return std::string(buffer, r.ptr);
}

// The calculator's own three lines. In application mode 0 the calculator raises its error again
// with the expression and position lines appended once more; those are taken off.
std::string TextoErrorCalculadora(const error_expresion& error) {
  std::string texto = error.what();
  const std::string anadido = "\r\n" + BuscarLiteral("L_ERROEXPR_1") + error.Expresion() + "\r\n" +
                              BuscarLiteral("L_ERROEXPR_2") +
                              std::to_string(static_cast<long long>(error.Posicion()) + 1) + "\r\n";
  if (texto.size() > anadido.size() && texto.ends_with(anadido)) texto.resize(texto.size() - anadido.size());
  return texto;
}

// Whether a version "major.minor.patch" written after "MENFIS" in the program text is below 6.5.7.
bool MenfisAntiguo(const std::string& programa) {
  const size_t donde = programa.find("MENFIS");
  if (donde == std::string::npos) return false;
  std::string_view resto(programa);
  resto.remove_prefix(donde + 6);
  while (!resto.empty() && (resto.front() == ' ' || resto.front() == '\t')) resto.remove_prefix(1);
  int mayor = 0, menor = 0, parche = 0;
  if (const size_t punto = resto.find('.'); punto != std::string_view::npos) {
    mayor = EnteroInicial(resto.substr(0, punto));
    const std::string_view despues = resto.substr(punto + 1);
    if (const size_t otro = despues.find('.'); otro != std::string_view::npos) {
      menor = EnteroInicial(despues.substr(0, otro));
      parche = EnteroInicial(despues.substr(otro + 1));
    }
  }
  return mayor < 6 || (mayor == 6 && menor < 5) || (mayor == 6 && menor == 5 && parche < 7);
}

// A plain decimal text ("-" optional, digits without leading zeros, an optional fraction) of at
// most fifteen significant digits and 22 decimals, read in one pass: its value (the integer of its
// digits over a power of ten, exact doubles both, so the correctly rounded value DecimalInicial
// reads too), whether its fraction goes on past `permitidos` places with a digit other than 0, and
// the text cut to what TextoDecimal writes for that value (the text without the
// fraction's trailing zeros and without a bare point: its shortest form). Answers false, the text
// untouched, for any other form. Most measurement figures are such texts ("1.000", "12.5").
bool LeerCifraSencilla(std::string_view& texto, int permitidos, double& valor, bool& sobran) {
  static constexpr double kPotenciasCifra[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const size_t n = texto.size();
  const char* const c = texto.data();
  const size_t inicio = n > 0 && c[0] == '-' ? 1 : 0;
  size_t i = inicio;
  long long mantisa = 0;
  if (i < n && c[i] == '0') {
    ++i;
  } else {
    while (i < n && c[i] >= '0' && c[i] <= '9') {
      if (i - inicio == 15) return false;  // a sixteenth significant digit
      mantisa = mantisa * 10 + (c[i++] - '0');
    }
  }
  if (i == inicio) return false;
  int cifras = mantisa == 0 ? 0 : static_cast<int>(i - inicio);
  size_t fin = i;
  size_t decimales = 0;
  sobran = false;
  if (i < n) {
    if (c[i] != '.') return false;
    decimales = n - i - 1;
    if (decimales > 22) return false;
    size_t ultima = i;  // the last digit of the fraction that is not 0
    if ((i - inicio) + decimales <= 15) {
      // At most fifteen digits in all: at most fifteen significant ones, none counted.
      for (size_t j = i + 1; j < n; ++j) {
        const char d = c[j];
        if (d < '0' || d > '9') return false;
        mantisa = mantisa * 10 + (d - '0');
        if (d != '0') ultima = j;
      }
    } else {
      for (size_t j = i + 1; j < n; ++j) {
        const char d = c[j];
        if (d < '0' || d > '9') return false;
        mantisa = mantisa * 10 + (d - '0');
        if (mantisa != 0 && ++cifras > 15) return false;
        if (d != '0') ultima = j;
      }
    }
    fin = ultima == i ? i : ultima + 1;
    sobran = ultima - i > static_cast<size_t>(permitidos < 0 ? 0 : permitidos);
  }
  valor = static_cast<double>(mantisa) / kPotenciasCifra[decimales];
  if (inicio == 1) valor = -valor;
  texto = texto.substr(0, fin);
  return true;
}

// More decimals than allowed in a numeric text that holds a "." (trailing zeros beyond the
// allowed places do not count).
bool SobranDecimales(std::string_view texto, int permitidos) {
  const size_t punto = texto.find('.');
  if (punto == std::string_view::npos) return false;
  const auto n = static_cast<size_t>(permitidos < 0 ? 0 : permitidos);
  while (texto.size() - 1 - punto > n && texto.back() == '0') texto.remove_suffix(1);
  return texto.size() - 1 - punto > n;
}

// A figure of any other form than LeerCifraSencilla reads: its value, whether it has more decimals
// than allowed, and the text rewritten as the value reads (kept in `textos`).
[[gnu::noinline]] double LeerCifra(std::string_view& texto, int permitidos, bool& sobran,
                                   AlmacenTextos& textos) {
  sobran = SobranDecimales(texto, permitidos);
  const double valor = DecimalInicial(texto);
  texto = textos.Copiar(TextoDecimal(valor));
  return valor;
}

}  // namespace

// One call of Procesar: the state kept across the lines and each kind of line. Every line is built
// and gets its partial in memory: formula lines are evaluated as they are built, so that a refused
// formula is reported on its line, and the measurement's total recalculates every line in order.
// The lines are written once, with the measurement, when the record's lines are complete.
class ProcesoLineasMedicion {
 public:
  ProcesoLineasMedicion(RegistroMedicion& registro, Medicion& medicion, EjecucionValidacion& ejecucion,
                        int decimales)
      : r_(registro),
        medicion_(medicion),
        ejecucion_(ejecucion),
        errores_(ejecucion.ErroresRegistro()),
        decimalesTotal_(decimales) {}
  ~ProcesoLineasMedicion() {
    for (LineaMedicion* linea : lineas_) linea->Forget();
  }
  ProcesoLineasMedicion(const ProcesoLineasMedicion&) = delete;
  ProcesoLineasMedicion& operator=(const ProcesoLineasMedicion&) = delete;

  void Ejecutar() {
    LeerAjustes();
    r_.cifras_.assign(r_.lineas_.size(), {});
    // A subtotal line with values gives two lines, the others one each.
    size_t nuevas = r_.lineas_.size();
    for (const RegistroMedicion::TextosLinea& textos : r_.lineas_) {
      const bool tipo2 = textos.tipo == "2";
      if (tipo2 || textos.tipo == "1") ++nuevas;
      tipo2_ = tipo2_ || tipo2;
    }
    lineas_.reserve(nuevas);
    esFormula_.reserve(nuevas);
    medicion_.ReservarLineas(antes_ + static_cast<int>(nuevas));
    for (int k = 0; k < r_.NumeroLineas(); ++k) Linea(k);
    Final();
  }

 private:
  struct Continuacion {
    int indice;
    double valores[4];
  };

  void LeerAjustes() {
    Retenido<Banco> banco(ObtenerBanco(r_.base_));
    if (banco) {
      dn_ = banco->ObtenerDecimales().DecimalesDN();
      dd_ = banco->ObtenerDecimales().DecimalesDD();
    }
    const std::string programa = ejecucion_.ProgramaEmisor();
    version_ = ejecucion_.Version();
    if (MenfisAntiguo(programa)) dn_ = dd_;
    borkan_ = Contiene(programa, "BORKAN");
    antes_ = medicion_.Lineas().GetNum();
  }

  // Decimals check, value, zero flags and the text rewritten as the value reads.
  double Numero(std::string_view& texto, int decimales, const char* mensaje) {
    if (texto.empty()) return 0.0;
    double valor = 0.0;
    bool sobran = false;
    if (!LeerCifraSencilla(texto, decimales, valor, sobran))
      valor = LeerCifra(texto, decimales, sobran, r_.textos_);
    if (sobran) errores_.Anadir(mensaje);
    (valor == 0.0 ? cero_ : noCero_) = true;
    return valor;
  }

  void Linea(int& k) {
    cero_ = noCero_ = false;
    RegistroMedicion::TextosLinea& textos = r_.lineas_[static_cast<size_t>(k)];
    int tipo = NumeroTipo(textos.tipo);
    valores_[0] = Numero(textos.unidades, dn_, kMensajeUnidades);
    if (version_ >= 2016 && !textos.comentario.empty()) {
      const auto identificadores = ContarAlmohadillas(textos.comentario);
      if (identificadores > 0 && static_cast<double>(identificadores) != valores_[0])
        errores_.Anadir(kMensajeBim);
    }
    valores_[1] = Numero(textos.longitud, dd_, kMensajeLongitud);
    valores_[2] = Numero(textos.latitud, dd_, kMensajeLatitud);
    valores_[3] = Numero(textos.altura, dd_, kMensajeAltura);
    r_.cifras_[static_cast<size_t>(k)] = {valores_[0], valores_[1], valores_[2], valores_[3]};
    if (tipo == 0 && pendiente_) tipo = 5;
    if (tipo == 1 || tipo == 2)
      Subtotal(k);
    else if (tipo >= 3 && tipo <= 5)
      Expresion(k, tipo);
    else
      Plana(k);
  }

  bool ConValores() const { return cero_ || noCero_; }

  RegistroMedicion::TextosLinea& Textos(int k) { return r_.lineas_[static_cast<size_t>(k)]; }
  const RegistroMedicion::TextosLinea& Textos(int k) const { return r_.lineas_[static_cast<size_t>(k)]; }

  template <class L>
  L* Nueva(std::string_view comentario) {
    auto* linea = new L();
    lineas_.push_back(linea);
    esFormula_.push_back(std::is_same_v<L, LineaFormula> ? 1 : 0);
    if constexpr (std::is_same_v<L, LineaFormula>) ++formulas_;
    linea->Comprobar(linea->Assign(r_.base_));
    linea->PonerComentario(PtString(comentario));
    // The total's decimals are the database's: every line of the record reads the same.
    if (ds_ < 0) ds_ = linea->DecimalesDS();
    return linea;
  }

  // The line appended to the measurement, which it then names as its own.
  void Anadir(LineaMedicion& linea) { medicion_.AnadirLinea(&linea); }

  // The four values of a plain line: units to DN, the dimensions to DD.
  void ValoresPlanos(LineaMedicion& linea) const {
    linea.AnadirValoresBasicos(valores_, static_cast<uint8_t>(dn_), static_cast<uint8_t>(dd_));
  }

  // The texts of the numeric sub-fields of line k joined by "*": every non-empty one, or only
  // those whose value is not 0.
  std::string Producto(int k, bool sinCeros) const {
    const RegistroMedicion::TextosLinea& linea = Textos(k);
    const std::string_view textos[] = {linea.unidades, linea.longitud, linea.latitud, linea.altura};
    std::string producto;
    for (int i = 0; i < 4; ++i) {
      if (textos[i].empty() || (sinCeros && valores_[i] == 0.0)) continue;
      if (!producto.empty()) producto += '*';
      producto += textos[i];
    }
    return producto;
  }

  // The formula checked by a calculator that takes "," as a decimal point too, the line added to
  // the measurement when `anadir`, and its partial computed; a formula the calculator refuses
  // leaves the line with an empty formula and its message in the record's errors.
  void Formula(LineaFormula& linea, std::string formula, bool anadir) {
    linea.PonerFormula(PtString(formula));
    if (!formula.empty() && formula.front() == '+') formula.erase(0, 1);
    if (formula.empty()) {
      // Nothing to check, and nothing the partial could refuse: the line's partial (its units) is
      // left to the total, which computes every line.
      linea.PonerFormula(PtString());
      if (anadir) Anadir(linea);
      return;
    }
    std::string error;
    try {
      linea.PonerFormula(PtString(TextoLocal(Comprobadora().ComprobarExpresion(TextoAncho(formula)))));
    } catch (const error_expresion& e) {
      error = TextoErrorCalculadora(e);
      linea.PonerFormula(PtString());
    }
    if (anadir) Anadir(linea);
    double parcial = 0.0;
    try {
      linea.CalcularParcialSinGuardar(parcial);
    } catch (const error_expresion& e) {
      if (error.empty()) error = TextoErrorCalculadora(e);
      linea.PonerFormula(PtString());
      linea.CalcularParcialSinGuardar(parcial);
    }
    if (!error.empty()) errores_.Anadir(error);
  }

  // The record's calculator for checking formulas: it declares nothing, so one serves every line.
  Calculadora& Comprobadora() {
    if (!comprobadora_) {
      comprobadora_.emplace();
      comprobadora_->PonerComaDecimal(true);
    }
    return *comprobadora_;
  }

  void Plana(int k) {
    if (!borkan_ && cero_ && noCero_) {
      auto* formula = Nueva<LineaFormula>(Textos(k).comentario);
      Formula(*formula, Producto(k, false), true);
      return;
    }
    LineaMedicion* linea = Nueva<LineaMedicion>(Textos(k).comentario);
    ValoresPlanos(*linea);
    Anadir(*linea);
  }

  void Expresion(int k, int tipo) {
    if (tipo == 3 || tipo == 4) {
      pendiente_ = true;
      texto_ = Textos(k).comentario;
    }
    if (!ConValores()) {
      std::string_view& comentario = Textos(k).comentario;
      comentario = r_.textos_.Copiar(Minusculas(std::string(comentario)));
      if (tipo == 3 || tipo == 4) pendiente_ = !comentario.empty();
      if (comentario.find_first_of("abcdp") != std::string_view::npos) guardada_ = comentario;
      if (comentario.empty()) guardada_.clear();
      if ((tipo == 3 || tipo == 4) && !comentario.empty()) ComprobarSinValores(k, comentario);
      LineaMedicion* linea = Nueva<LineaMedicion>(comentario);
      static constexpr double kCeros[LineaMedicion::kValoresBasicos] = {};
      linea->AnadirValoresBasicos(kCeros, 3, 3);
      Anadir(*linea);
      return;
    }
    const int indice = antes_ + static_cast<int>(lineas_.size());
    auto* linea = Nueva<LineaFormula>(Textos(k).comentario);
    if (tipo == 5) continuaciones_.push_back({indice, {valores_[0], valores_[1], valores_[2], valores_[3]}});
    std::string formula = Minusculas(texto_);
    if (formula.empty() || tipo == 4) formula = guardada_;
    std::erase_if(formula, [](char c) { return c == '\r' || c == '\n' || c == ' '; });
    guardada_ = formula;
    formula = Sustituida(formula, k, linea);
    linea->PonerFormula(PtString(formula));
    if (borkan_ && valores_[0] != 0.0) linea->AnadirValor(valores_[0], static_cast<uint8_t>(dn_));
    Anadir(*linea);
    Formula(*linea, formula, false);
  }

  // The expression with "p" made the number and the variables the values of line k (the neutral
  // value of an empty one); `linea` gets the unit a variable "a" adds.
  std::string Sustituida(std::string_view expresion, int k, LineaMedicion* linea) const {
    std::string conPi;
    conPi.reserve(expresion.size());
    for (char c : expresion) {
      if (c == 'p')
        conPi += "3.1415926";
      else
        conPi += c;
    }
    std::string formula = r_.SustituirVariable(std::move(conPi), 'a', k, linea, noCero_);
    for (char variable : {'b', 'c', 'd'})
      formula = r_.SustituirVariable(std::move(formula), variable, k, nullptr, false);
    return formula;
  }

  // An expression line without values only names the expression of the lines after it, which
  // evaluate it with their own values. It is evaluated here as a line with empty values would
  // evaluate it, so that an expression that no values can make good (a division by a zero of its
  // own, a parenthesis left open) has the calculator's message on its own line, even when no line
  // follows it; the line itself stays a line of zeros.
  void ComprobarSinValores(int k, std::string_view expresion) {
    std::string formula(expresion);
    std::erase_if(formula, [](char c) { return c == '\r' || c == '\n' || c == ' '; });
    formula = Sustituida(formula, k, nullptr);
    if (!formula.empty() && formula.front() == '+') formula.erase(0, 1);
    if (formula.empty()) return;
    try {
      Calculadora calculadora;
      calculadora.Evaluar(Comprobadora().ComprobarExpresion(TextoAncho(formula)));
    } catch (const error_expresion& e) {
      errores_.Anadir(TextoErrorCalculadora(e));
    }
  }

  void Subtotal(int& k) {
    guardada_.clear();
    const bool conValores = ConValores();
    if (conValores) {
      if (cero_) {
        auto* formula = Nueva<LineaFormula>(Textos(k).comentario);
        Formula(*formula, Producto(k, true), true);
      } else {
        LineaMedicion* linea = Nueva<LineaMedicion>(Textos(k).comentario);
        ValoresPlanos(*linea);
        Anadir(*linea);
      }
    }
    // The lines of the group (this record's lines since the last subtotal) are marked as summed.
    for (size_t m = inicioGrupo_; m < lineas_.size(); ++m) lineas_[m]->ActivarBandera200();
    LineaMedicion* subtotal = Nueva<LineaMedicion>(Textos(k).comentario);
    subtotal->ActivarBandera2000();
    subtotal->ActivarBandera4000();
    inicioGrupo_ = lineas_.size();
    subtotal->ActivarBandera200();
    Anadir(*subtotal);
    if (conValores) {
      // The record's lines stay in step with the lines built: the new entry, of the type alone,
      // goes with the values line.
      RegistroMedicion::TextosLinea entrada;
      entrada.tipo = Textos(k).tipo;
      r_.lineas_.insert(r_.lineas_.begin() + k, entrada);
      r_.cifras_.insert(r_.cifras_.begin() + k, std::array<double, 4>{});
      ++k;
    }
  }

  void Final() {
    if (decimalesTotal_ >= 0)
      medicion_.CalcularTotalSinGuardar(antes_, lineas_, static_cast<uint8_t>(decimalesTotal_));
    else
      medicion_.CalcularTotalSinGuardar(antes_, lineas_);
    Corregir();
    Guardar();
  }

  // The stated total against the lines', then what the lines keep after the total: the values of
  // the continued formula lines, the units of the other formula lines with values, and the running
  // sum of the record's subtotal lines.
  void Corregir() {
    const int ds = ds_ < 0 ? 0 : ds_;
    const double declarado = RedondearDecimales(DecimalInicial(r_.medicionTotal_), ds);
    const double calculado = RedondearDecimales(medicion_.Total(), ds);
    if (declarado != calculado) {
      // Composed whole: no text of the file is ever a format.
      errores_.Anadir(std::string(kMensajeTotal) + "\r\nValor FIEBDC: " + Fijo6(declarado) +
                      "\r\nValor Calculado: " + Fijo6(calculado));
    }
    // Without formula lines and type-2 lines (most records) the walk below changes nothing.
    if (lineas_.empty() || (formulas_ == 0 && !tipo2_)) return;
    // The running sum is read at type-2 lines only: a record without them sums nothing.
    const auto esTipo2 = [&](size_t j) { return j < r_.lineas_.size() && r_.lineas_[j].tipo == "2"; };
    std::optional<SumaExacta> suma;
    for (size_t j = 0; tipo2_ && j < lineas_.size() && !suma; ++j)
      if (esTipo2(j)) suma.emplace(lineas_.front()->DecimalesDSP());
    size_t contador = 0;
    for (size_t j = 0; j < lineas_.size(); ++j) {
      LineaMedicion& linea = *lineas_[j];
      if (suma && !linea.ExcluidaDelTotal()) suma->Anadir(linea.Parcial());
      auto* formula = esFormula_[j] ? static_cast<LineaFormula*>(&linea) : nullptr;
      const int indice = antes_ + static_cast<int>(j);
      if (formula && contador < continuaciones_.size() && continuaciones_[contador].indice == indice) {
        const Continuacion& c = continuaciones_[contador++];
        formula->PonerValor(c.valores[0], 0, static_cast<uint8_t>(dn_));
        for (int i = 1; i < 4; ++i) formula->PonerValor(c.valores[i], i, static_cast<uint8_t>(dd_));
      } else if (formula && formula->NumeroValores() > 0) {
        formula->PonerValor(0.0, 0, static_cast<uint8_t>(dn_));
      } else if (!formula && suma && esTipo2(j)) {
        linea.PonerParcial(suma->Total());
      }
    }
  }

  // Every line the total recalculated: those stored before (the measurement's earlier lines) one by
  // one, then the measurement with the lines never stored (this record's lines, after them).
  void Guardar() {
    auto& lineas = medicion_.Lineas();
    for (int i = 0; i < antes_ && i < lineas.GetNum(); ++i) {
      Retenido<LineaMedicion> linea;
      const int estado = lineas.Get(linea.Recibir(), i, 0);
      if (estado == pt::kNoSuchObject) continue;
      medicion_.Comprobar(estado);
      if (linea && linea->IsStored()) linea->Comprobar(linea->Store(0));
    }
    medicion_.Comprobar(medicion_.Store(0));
  }

  RegistroMedicion& r_;
  Medicion& medicion_;
  EjecucionValidacion& ejecucion_;
  ListaAcotada<std::string>& errores_;
  // The measurement's decimals as the caller read them, or -1.
  int decimalesTotal_;
  int dn_ = 3;
  int dd_ = 3;
  // Read from the record's first line (-1 until then).
  int ds_ = -1;
  bool borkan_ = false;
  int version_ = 0;
  // Lines the measurement held before this record: the record's own lines come after them.
  int antes_ = 0;
  // The record's lines in the measurement's order, each held.
  std::vector<LineaMedicion*> lineas_;
  // Whether each of them is a formula line, and how many are.
  std::vector<uint8_t> esFormula_;
  size_t formulas_ = 0;
  // Whether a line of the record has the type "2" (the lines added for subtotals copy a line's type).
  bool tipo2_ = false;
  size_t inicioGrupo_ = 0;
  bool pendiente_ = false;
  std::string texto_;
  std::string guardada_;
  std::vector<Continuacion> continuaciones_;
  std::optional<Calculadora> comprobadora_;
  double valores_[4] = {};
  bool cero_ = false;
  bool noCero_ = false;
};

void RegistroMedicion::Procesar(Medicion& medicion, EjecucionValidacion& ejecucion, int decimales) {
  ProcesoLineasMedicion proceso(*this, medicion, ejecucion, decimales);
  proceso.Ejecutar();
}

std::string RegistroMedicion::SustituirVariable(std::string expresion, char variable, int k,
                                                LineaMedicion* linea, bool distintoDeCero) const {
  const TextosLinea& textos = lineas_[static_cast<size_t>(k)];
  const std::string_view valor = variable == 'a'   ? textos.unidades
                                 : variable == 'b' ? textos.longitud
                                 : variable == 'c' ? textos.latitud
                                                   : textos.altura;
  if (expresion.find(variable) == std::string::npos) return expresion;
  if (variable == 'a' && linea && distintoDeCero) linea->AnadirValor(1.0, 3);
  // One pass from left to right: the last of "+*/^" met on the left and the next of "+-*/)" on
  // the right are kept as the pass goes, so a long expression costs its length once.
  std::string resultado;
  resultado.reserve(expresion.size());
  char izquierda = 0;
  size_t derecha = 0;
  bool derechaBuscada = false;
  const auto anadir = [&](std::string_view texto) {
    for (char c : texto) {
      resultado += c;
      if (c == '+' || c == '*' || c == '/' || c == '^') izquierda = c;
    }
  };
  for (size_t i = 0; i < expresion.size(); ++i) {
    const char c = expresion[i];
    if (c != variable) {
      anadir(std::string_view(&c, 1));
      continue;
    }
    if (!valor.empty()) {
      anadir(valor);
      continue;
    }
    // A neutral value: 0 in a sum, 1 in a product.
    if (!derechaBuscada || (derecha != std::string::npos && derecha <= i)) {
      derecha = expresion.find_first_of("+-*/)", i + 1);
      derechaBuscada = true;
    }
    const char d = derecha == std::string::npos ? ')' : expresion[derecha];
    if (d == '+' || d == '-')
      anadir("0");
    else if (d == '*' || d == '/')
      anadir("1");
    else
      anadir(izquierda == 0 || izquierda == '+' ? "0" : "1");
  }
  return resultado;
}
