// Evaluation of a parametric concept's stored description for a combination of options: the
// concept's calculator, the parameter variables, the error statements, the enumeration of the
// valid combinations, the concrete code, the templates, the values and the decomposition.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calculator/calculadora.h"
#include "calculator/numero_texto.h"
#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "specs/concepto_parametrico.h"

namespace {

std::wstring Ancho(const PtString& texto) { return std::wstring(PtStringATextoAncho(texto)); }

PtString DesdeAncho(const std::wstring& texto) { return TextoAnchoAPtString(texto.c_str()); }

std::wstring NombreVariable(wchar_t marca, int i) {
  return std::wstring{marca, static_cast<wchar_t>(ConceptoParametrico::LetraVariable(i))};
}

}  // namespace

// Parameters 0 to 3 use the letters A to D, and later ones skip one letter (4 gives 'F'). No
// parameter variable is therefore named %E, the prefix that CombinacionInvalida reads as a
// condition.
char ConceptoParametrico::LetraVariable(int i) { return static_cast<char>(i < 4 ? 'A' + i : 'A' + i + 1); }

void ConceptoParametrico::PrepararCalculadora() {
  // Built once and reused, so values set by DefinirParametro stay until the next combination
  // overwrites them.
  if (calculadora_) return;
  auto calculadora = std::make_unique<Calculadora>();
  Calculadora::PonerMostrarErrores(false);
  for (const PtString& definicion : definiciones_.Items()) {
    const std::wstring texto = Ancho(definicion);
    // Each stored definition is split at its first '=': "H=2.5" defines H as 2.5, and a bare "H"
    // defines H as itself.
    const std::wstring::size_type igual = texto.find(L'=');
    if (igual == std::wstring::npos) {
      calculadora->DefinirVariable(texto, texto);
    } else {
      calculadora->DefinirVariable(texto.substr(0, igual), texto.substr(igual + 1));
    }
  }
  // Kept only once every definition is in, so a throw leaves calculadora_ empty and the next call
  // builds it again.
  calculadora_ = std::move(calculadora);
}

// Defines %X as the option number and $X as its text in double quotes. The text's own quotes are
// turned to tabs so they cannot close the literal; parameter 1 with option 3 gives %B = 3.
void ConceptoParametrico::DefinirParametro(int i, int valor, const PtString& texto) {
  PtString citado = texto;
  ReemplazarComillasPorTabuladores(citado);
  calculadora_->DefinirVariable(NombreVariable(L'%', i), TextoDeEntero(valor));
  calculadora_->DefinirVariable(NombreVariable(L'$', i), L"\"" + Ancho(citado) + L"\"");
}

// Each letter selects one parameter's option, in order. Letters past kMaximoParametros are
// ignored, and parameters without a letter keep their earlier values.
void ConceptoParametrico::AplicarCombinacion(const PtString& letras) {
  PrepararCalculadora();
  const std::string texto = letras.Narrow();
  const int longitud = std::min(static_cast<int>(texto.size()), kMaximoParametros);
  for (int i = 0; i < longitud; ++i) {
    const auto letra = static_cast<unsigned char>(texto[static_cast<size_t>(i)]);
    // The option number is the letter's lowest five bits: 'a' gives 1, 'c' gives 3, and 'C' also
    // gives 3.
    int valor = letra & 0x1F;
    const int numero = NumeroOpciones(i);
    // If the first option's code text starts with '!', the options carry their own letters. An
    // option "!x..." whose second character equals the letter sets the number to its position plus
    // one, and the last match wins.
    if (numero > 0 && TextoOpcion(i, 0, true).Narrow().starts_with('!')) {
      for (int k = 0; k < numero; ++k) {
        const std::string opcion = TextoOpcion(i, k, true).Narrow();
        if (opcion.size() > 1 && opcion[0] == '!' && static_cast<unsigned char>(opcion[1]) == letra)
          valor = k + 1;
      }
    }
    DefinirParametro(i, valor, TextoOpcion(i, valor - 1, false));
  }
}

// Sets the parameters from option texts instead of letters, reading at most one text per
// parameter; each text goes into $X as given.
void ConceptoParametrico::AplicarOpciones(int n, const char* const* textos) {
  PrepararCalculadora();
  n = std::min(n, NumeroParametros());
  for (int i = 0; i < n; ++i) {
    const PtString texto(textos[i]);
    DefinirParametro(i, IndiceOpcion(i, texto), texto);
  }
}

// A line starting with "%E" is a condition, and any other line sets the message; both are
// evaluated from their fourth character on. With no error lines the answer is 0.
int ConceptoParametrico::CombinacionInvalida(PtString& mensaje) {
  mensaje = PtString();
  for (const PtString& linea : lineasError_.Items()) {
    PrepararCalculadora();
    const std::wstring sentencia = Ancho(linea);
    const std::wstring expresion = sentencia.size() > 3 ? sentencia.substr(3) : std::wstring();
    const std::wstring valor = calculadora_->Evaluar(expresion);
    // Only the exact text "0" passes; any other value returns 1, with the message of the last
    // message line before it.
    if (sentencia.starts_with(L"%E")) {
      if (valor != L"0") return 1;
    } else {
      mensaje = DesdeAncho(valor);
    }
  }
  mensaje = PtString();
  return 0;
}

void ConceptoParametrico::ProbarCombinacion(const char* letras, int cuenta) {
  const PtString combinacion(std::string(letras, static_cast<size_t>(cuenta)));
  AplicarCombinacion(combinacion);
  PtString mensaje;
  if (CombinacionInvalida(mensaje) == 0) combinaciones_.Append(combinacion);
}

// Nothing is listed when there are no parameters or when some parameter has no options. Too many
// parameters, options or combinations raise error_datos.
void ConceptoParametrico::GenerarCombinaciones() {
  combinaciones_.Clear();
  const int numero = NumeroParametros();
  if (numero == 0) return;
  if (numero > kMaximoParametros) {
    throw error_datos(BuscarLiteral("M_CONCPARA_1") + " " + codigo_.Narrow(),
                      kErrorDatosDemasiadosParametros);
  }
  std::vector<int> cuentas(static_cast<size_t>(numero));
  int64_t total = 1;
  for (int i = 0; i < numero; ++i) {
    cuentas[static_cast<size_t>(i)] = NumeroOpciones(i);
    if (cuentas[static_cast<size_t>(i)] == 0) return;
    // Option k is the letter 'a' + k, read back by its lowest five bits: past z a letter is no
    // code letter and then names an earlier option again.
    if (cuentas[static_cast<size_t>(i)] > kMaximoOpciones) {
      throw error_datos(BuscarLiteral("M_CONCPARA_3") + " " + codigo_.Narrow(),
                        kErrorDatosDemasiadasOpciones);
    }
    // Capped at one past the limit, so the running product cannot grow without bound as factors
    // are multiplied in.
    total = std::min(total * cuentas[static_cast<size_t>(i)], kMaximoCombinaciones + 1);
  }
  if (total > kMaximoCombinaciones) {
    throw error_datos(BuscarLiteral("M_CONCPARA_2") + " " + codigo_.Narrow(),
                      kErrorDatosDemasiadasCombinaciones);
  }
  // An odometer over the options, the last parameter running fastest; option k is the letter
  // 'a' + k. The places are counted apart from the letters.
  std::string letras(static_cast<size_t>(numero), 'a');
  std::vector<int> posiciones(static_cast<size_t>(numero), 0);
  while (true) {
    ProbarCombinacion(letras.c_str(), numero);
    int i = numero - 1;
    while (i >= 0) {
      const auto k = static_cast<size_t>(i);
      // With option counts {2, 3}, "ab" advances to "ac". From "ac" the last place wraps to 'a'
      // and the first advances, giving "ba".
      if (posiciones[k] + 1 < cuentas[k]) {
        ++posiciones[k];
        letras[k] = static_cast<char>('a' + posiciones[k]);
        break;
      }
      posiciones[k] = 0;
      letras[k] = 'a';
      --i;
    }
    if (i < 0) return;
  }
}

// The stored code up to its first '$', followed by each parameter's code letter until one has
// none. "ABC123$" with plain options 2 and 1 chosen gives "ABC123ba".
PtString ConceptoParametrico::CodigoCombinacion() {
  std::string codigo = codigo_.Narrow();
  if (const std::string::size_type dolar = codigo.find('$'); dolar != std::string::npos) codigo.resize(dolar);
  PtString resultado(codigo);
  for (int i = 0; i < kMaximoParametros; ++i) {
    const PtString pieza = LetraParametro(i);
    if (pieza.IsEmpty()) break;
    resultado += pieza;
  }
  return resultado;
}

// Reads the option number back from %X, so the result follows the last combination applied.
PtString ConceptoParametrico::LetraParametro(int i) {
  if (i < 0 || i >= NumeroParametros()) return PtString();
  PrepararCalculadora();
  const double x = LeerNumero(calculadora_->Evaluar(NombreVariable(L'%', i)));
  if (!(x >= 1 && x <= NumeroOpciones(i))) return PtString();
  const int k = static_cast<int>(x) - 1;
  const std::string opcion = TextoOpcion(i, k, true).Narrow();
  if (opcion.empty()) return PtString();
  // Plain options give 'a' plus the index. '!' options give their text after '!' up to the first
  // blank, so "!x2 rest" gives "x2".
  if (opcion[0] != '!') return PtString(std::string(1, static_cast<char>('a' + k)));
  const std::string::size_type blanco = opcion.find(' ');
  return PtString(opcion.substr(1, blanco == std::string::npos ? std::string::npos : blanco - 1));
}

// Substitutes the current variables, then turns tabs back into quotes, undoing the quoting that
// DefinirParametro gave $ variables.
PtString ConceptoParametrico::Plantilla(const PtString& plantilla) {
  PrepararCalculadora();
  std::wstring texto = calculadora_->SustituirVariables(Ancho(plantilla));
  std::replace(texto.begin(), texto.end(), L'\t', L'"');
  return DesdeAncho(texto);
}

PtString ConceptoParametrico::Valor(const PtString& expresion) {
  if (expresion.IsEmpty()) return PtString();
  PrepararCalculadora();
  return DesdeAncho(calculadora_->Evaluar(Ancho(expresion)));
}

PtString ConceptoParametrico::CalcularLineaPorcentaje() {
  if (lineaPorcentaje_.IsEmpty()) return PtString();
  PrepararCalculadora();
  const std::wstring linea = Ancho(lineaPorcentaje_);
  // The text up to and including the first ':' is kept and the rest is evaluated; without ':' the
  // whole line is evaluated.
  const std::wstring::size_type dos = linea.find(L':');
  const std::wstring::size_type corte = dos == std::wstring::npos ? 0 : dos + 1;
  return DesdeAncho(linea.substr(0, corte) + calculadora_->Evaluar(linea.substr(corte)));
}

// Resolves line n as "code:expression": variables are substituted in the code and the expression
// is evaluated. Out of range returns empty; without ':' the whole line is the code and an empty
// expression is evaluated.
PtString ConceptoParametrico::LineaDescomposicionCombinacion(int n) {
  if (n < 0 || n >= NumeroLineasDescomposicion()) return PtString();
  const std::wstring linea = Ancho(Entrada(lineasDescomposicion_, n));
  PrepararCalculadora();
  const std::wstring::size_type dos = linea.find(L':');
  const std::wstring codigo = linea.substr(0, dos);
  const std::wstring expresion = dos == std::wstring::npos ? std::wstring() : linea.substr(dos + 1);
  // Leading '%' marks are kept out of the substitution and copied as they are. "%%AUX" keeps "%%"
  // and substitutes in "AUX"; a code made only of '%' is kept whole.
  const std::wstring::size_type marcas = std::min(codigo.find_first_not_of(L'%'), codigo.size());
  std::wstring resuelto = codigo.substr(0, marcas) + calculadora_->SustituirVariables(codigo.substr(marcas));
  std::replace(resuelto.begin(), resuelto.end(), L'\t', L'"');
  return DesdeAncho(resuelto + L":" + calculadora_->Evaluar(expresion));
}

namespace {

// Replaces every `de` by `por` in place, keeping a 16-bit string 16-bit.
void ReemplazarCaracter(PtString& texto, char de, char por) {
  if (texto.IsWide()) {
    std::u16string t = texto.Wide16();
    std::replace(t.begin(), t.end(), static_cast<char16_t>(de), static_cast<char16_t>(por));
    texto = PtString(std::move(t));
  } else {
    std::string t = texto.Narrow();
    std::replace(t.begin(), t.end(), de, por);
    texto = PtString(std::move(t));
  }
}

}  // namespace

void ConceptoParametrico::ReemplazarComillasPorTabuladores(PtString& texto) {
  ReemplazarCaracter(texto, '"', '\t');
}

void ConceptoParametrico::ReemplazarTabuladoresPorComillas(PtString& texto) {
  ReemplazarCaracter(texto, '\t', '"');
}
