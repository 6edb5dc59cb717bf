// LineaMedicion: the partial of a line by its flags and its measurement's kind: percentage and
// subtotal lines, the product kinds, the two-line kinds and the column formulas.
#include <string>
#include <vector>

#include "calculator/calculadora.h"
#include "calculator/numero_texto.h"
#include "core/redondeo.h"
#include "core/texto_numerico.h"
#include "persistence/retenido.h"
#include "works/linea_medicion.h"
#include "works/medicion_recorrido.h"

namespace {

// The ten diameters of a reinforcing bar and their weights in kg/m, as the column formulas read
// them through "peso(row, column)".
const wchar_t kDeclaracionPeso[] = L"peso(10, 2)";
const wchar_t kDefinicionPeso[] = L"6,.22,8,.4,10,.62,12,.89,14,1.21,16,1.58,20,2.47,25,3.85,32,6.31,40,9.87";

// A factor of the product kinds: the value when present and not 0, else 1.
double Factor(const LineaMedicion& linea, int posicion) {
  if (posicion >= linea.NumeroValores()) return 1.0;
  const double valor = linea.Valor(posicion);
  return valor != 0.0 ? valor : 1.0;
}

// Defines name(n) with the values written locale-independently. The four basic positions are
// always defined (0 when absent, as the line reads them): a line with fewer values would make
// the formulas that read units, length, width and height fail.
void DefinirValores(Calculadora& calculadora, const wchar_t* nombre, const std::vector<double>& valores) {
  std::vector<double> usados = valores;
  if (usados.size() < LineaMedicion::kValoresBasicos) usados.resize(LineaMedicion::kValoresBasicos, 0.0);
  std::string definicion;
  for (size_t i = 0; i < usados.size(); ++i) {
    if (i > 0) definicion += ',';
    definicion += TextoDecimal(usados[i]);
  }
  const std::wstring declaracion = std::wstring(nombre) + L"(" + std::to_wstring(usados.size()) + L")";
  calculadora.DefinirVariable(declaracion, std::wstring(definicion.begin(), definicion.end()));
}

// The peso table and one variable per column, defined by its formula.
void DefinirColumnas(Calculadora& calculadora, Medicion& medicion) {
  calculadora.DefinirVariable(kDeclaracionPeso, kDefinicionPeso);
  const auto& variables = medicion.Variables().Items();
  const auto& formulas = medicion.Formulas().Items();
  for (size_t i = 0; i < variables.size(); ++i) {
    const std::wstring formula = i < formulas.size() ? formulas[i].Wide() : std::wstring();
    calculadora.DefinirVariable(variables[i].Wide(), formula);
  }
}

}  // namespace

int LineaMedicion::CalcularParcial(double& parcial) {
  CalcularParcialSinGuardar(parcial);
  return Comprobar(Store(0));
}

void LineaMedicion::CalcularParcialSinGuardar(double& parcial) {
  Retenido<Medicion> medicion;
  Comprobar(medicion_.Get(medicion.Recibir()));
  // A status that is no error always comes with the measurement.
  if (medicion) CalcularParcialEn(*medicion, DecimalesDeLinea(), parcial);
}

void LineaMedicion::CalcularParcialEn(Medicion& medicion, const DecimalesLinea& decimales, double& parcial) {
  double calculado = 0.0;
  if (EsPorcentaje()) {
    calculado = medicion.BaseSubtotal(this, decimales.dsp) * Valor(0) / 100.0;
  } else if (EsSubtotal()) {
    calculado = medicion.BaseSubtotal(this, decimales.dsp);
  } else {
    switch (medicion.Tipo()) {
      case 1:
      case 6:
        calculado = ParcialTipo1(decimales.dn, decimales.dd);
        break;
      case 2:
        calculado = ParcialTipo2(medicion);
        break;
      case 3:
        calculado = ParcialTipo3(decimales.dn);
        break;
      case 4:
        calculado = ParcialTipo4(medicion);
        break;
      case 5:
        calculado = ParcialTipo5(medicion);
        break;
      default:
        calculado = ParcialFormula(medicion);
        break;
    }
  }
  parcial_ = RedondearValor(calculado, decimales.dsp);
  parcial = parcial_;
}

void LineaMedicion::ParcialPorcentaje() {
  Retenido<Medicion> medicion;
  Comprobar(medicion_.Get(medicion.Recibir()));
  parcial_ = medicion->BaseSubtotal(this) * Valor(0) / 100.0;
}

void LineaMedicion::ParcialSubtotal() {
  Retenido<Medicion> medicion;
  Comprobar(medicion_.Get(medicion.Recibir()));
  parcial_ = medicion->BaseSubtotal(this);
}

double LineaMedicion::ParcialTipo1(uint8_t dn, uint8_t dd) const {
  // The values read in place, as TodosCero and Factor read them.
  const std::vector<double>& valores = valores_.Items();
  const size_t numero = valores.size();
  double factores[kValoresBasicos];
  bool todosCero = true;
  for (size_t i = 0; i < static_cast<size_t>(kValoresBasicos); ++i) {
    const double valor = i < numero ? valores[i] : 0.0;
    todosCero = todosCero && valor == 0.0;
    factores[i] = valor != 0.0 ? valor : 1.0;
  }
  if (todosCero) return 0.0;
  const double unidades = RedondearValor(factores[0], dn);
  const double longitud = RedondearValor(factores[1], dd);
  const double latitud = RedondearValor(factores[2], dd);
  const double altura = RedondearValor(factores[3], dd);
  return ((longitud * unidades) * latitud) * altura;
}

double LineaMedicion::ParcialTipo3(uint8_t dn) const {
  if (TodosCero()) return 0.0;
  const double longitud = RedondearValor(Factor(*this, 1), dn);
  return (Factor(*this, 2) * longitud) * Factor(*this, 3);
}

namespace {

// Values 0 to 2 of the next line; all 0 without one (or when `sinPorcentaje` and it is a
// percentage line).
struct Siguientes {
  double b0 = 0.0, b1 = 0.0, b2 = 0.0;
};

Siguientes LeerSiguiente(Medicion& medicion, LineaMedicion& linea, bool sinPorcentaje) {
  Siguientes s;
  Retenido<LineaMedicion> siguiente(medicion.LineaSiguiente(&linea));
  if (!siguiente || (sinPorcentaje && siguiente->EsPorcentaje())) return s;
  s.b0 = siguiente->Valor(0);
  s.b1 = siguiente->Valor(1);
  s.b2 = siguiente->Valor(2);
  return s;
}

}  // namespace

double LineaMedicion::ParcialTipo2(Medicion& medicion) {
  const Siguientes b = LeerSiguiente(medicion, *this, true);
  return (Valor(0) + b.b0) * 0.5 * Valor(1);
}

double LineaMedicion::ParcialTipo4(Medicion& medicion) {
  const Siguientes b = LeerSiguiente(medicion, *this, false);
  const double a0 = Valor(0), a1 = Valor(1), a2 = Valor(2), a3 = Valor(3);
  const double t = a0 != 0.0 ? a0 : 1.0;
  const double u = b.b0 != 0.0 ? b.b0 : 1.0;
  return ((a2 * a2 / t + a2 * a1) + (b.b2 * b.b2 / u + b.b2 * b.b1)) * (a3 * 0.5);
}

double LineaMedicion::ParcialTipo5(Medicion& medicion) {
  const Siguientes b = LeerSiguiente(medicion, *this, false);
  return ((Valor(0) + Valor(1)) * Valor(2) + (b.b0 + b.b1) * b.b2) * (Valor(3) * 0.25);
}

double LineaMedicion::ParcialFormula(Medicion& medicion) {
  // The values of the next line, or this line's count of zeros.
  std::vector<double> siguientes;
  {
    Retenido<LineaMedicion> siguiente(medicion.LineaSiguiente(this));
    if (siguiente && !siguiente->EsPorcentaje() && siguiente->NumeroValores() > 0)
      siguientes = siguiente->Valores().Items();
    else
      siguientes.assign(valores_.Items().size(), 0.0);
  }

  Medicion::Recorrido* recorrido = medicion.RecorridoActual();
  const bool compartida = recorrido && recorrido->linea == this;
  Calculadora propia;
  Calculadora* calculadora = &propia;
  if (compartida) {
    if (!recorrido->calculadora) {
      auto nueva = std::make_unique<Calculadora>();
      DefinirColumnas(*nueva, medicion);
      recorrido->calculadora = std::move(nueva);
    }
    calculadora = recorrido->calculadora.get();
  } else {
    DefinirColumnas(propia, medicion);
  }

  try {
    DefinirValores(*calculadora, L"valores", valores_.Items());
    DefinirValores(*calculadora, L"valoresSig", siguientes);
    if (compartida) calculadora->Inicializar();
    const int titulos = medicion.NumeroTitulosColumnas();
    if (titulos == 0) return parcial_;
    const auto& variables = medicion.Variables().Items();
    std::wstring resultado;
    for (int i = 0; i < titulos; ++i) {
      const std::wstring variable =
          i < static_cast<int>(variables.size()) ? variables[static_cast<size_t>(i)].Wide() : std::wstring();
      resultado = calculadora->Evaluar(variable);
    }
    return LeerNumero(resultado);
  } catch (...) {
    // A calculator left by an error is not used again.
    if (compartida) recorrido->calculadora.reset();
    throw;
  }
}
