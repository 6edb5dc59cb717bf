// Options of a parametric concept's parameters, the combinations still possible after a choice,
// the special parameters and the groups of combinations they define.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "specs/concepto_parametrico.h"

namespace {

// The three labels that make a parameter special; EsParametroOrdinario compares each label with
// them.
constexpr const char* kTrabajo = "TRABAJO";
constexpr const char* kPlanMarco = "PLAN MARCO";
constexpr const char* kGradoDificultad = "GRADO DE DIFICULTAD";

// The group of a combination: its first p letters.
std::string Grupo(const PtString& combinacion, int p) {
  const std::string& texto = combinacion.Narrow();
  // A negative p gives an empty group and a p past the end gives the whole text; p is 0 when no
  // parameter is special, so every combination then shares one empty group.
  return texto.substr(0, std::min(texto.size(), static_cast<size_t>(std::max(p, 0))));
}

}  // namespace

int ConceptoParametrico::NumeroOpciones(int i) const {
  const std::string lista = Entrada(opciones_, i).Narrow();
  // Each option ends with a backslash, so "uno\dos\" counts 2 and any text after the last
  // backslash is not an option.
  return static_cast<int>(std::count(lista.begin(), lista.end(), '\\'));
}

// Skips k backslash-ended options and answers the next one; a negative k, or a k at or past
// NumeroOpciones, answers an empty text.
PtString ConceptoParametrico::TextoOpcion(int i, int k, bool conMarca) const {
  if (k < 0) return PtString();
  const std::string lista = Entrada(opciones_, i).Narrow();
  std::string::size_type inicio = 0;
  for (int n = 0; n < k; ++n) {
    const std::string::size_type barra = lista.find('\\', inicio);
    if (barra == std::string::npos) return PtString();
    inicio = barra + 1;
  }
  const std::string::size_type fin = lista.find('\\', inicio);
  if (fin == std::string::npos) return PtString();
  std::string opcion = lista.substr(inicio, fin - inicio);
  // Without the mark, an option starting with '!' loses everything up to its first blank: "!x
  // rojo" gives "rojo", and "!x" with no blank gives an empty text.
  if (!conMarca && opcion.starts_with('!')) {
    const std::string::size_type blanco = opcion.find(' ');
    opcion = blanco == std::string::npos ? std::string() : opcion.substr(blanco + 1);
  }
  return PtString(std::move(opcion));
}

int ConceptoParametrico::IndiceOpcion(int i, const PtString& texto) const {
  const int numero = NumeroOpciones(i);
  for (int k = 0; k < numero; ++k) {
    // The answer is 1-based, so the first option answers 1; a text matching no option answers
    // NumeroOpciones + 1.
    if (TextoOpcion(i, k, false) == texto) return k + 1;
  }
  return numero + 1;
}

int ConceptoParametrico::TotalCombinaciones() const {
  int64_t total = 1;
  for (int i = 0; i < NumeroParametros(); ++i) {
    // Clamping after each step keeps the next product within int64_t. No parameters answer 1, and
    // any parameter with no options makes the total 0.
    total = std::min<int64_t>(total * NumeroOpciones(i), INT32_MAX);
  }
  return static_cast<int>(total);
}

int ConceptoParametrico::MaximoOpciones() const {
  int maximo = 0;
  for (int i = 0; i < NumeroParametros(); ++i) maximo = std::max(maximo, NumeroOpciones(i));
  return maximo;
}

void ConceptoParametrico::OpcionesPosibles(int k, const std::vector<PtString>& elegidos,
                                           std::vector<PtString>& opciones) const {
  // One letter per parameter: the options chosen for parameters before k become 'a' + index - 1,
  // and every other parameter stays '?' (any letter). With options 1 and 3 chosen and k = 2 of 3
  // parameters, the pattern is "ac?".
  std::string patron(static_cast<size_t>(NumeroParametros()), '?');
  for (int i = 0; i < k && i < NumeroParametros(); ++i) {
    const PtString elegido =
        i < static_cast<int>(elegidos.size()) ? elegidos[static_cast<size_t>(i)] : PtString();
    patron[static_cast<size_t>(i)] = static_cast<char>('a' + IndiceOpcion(i, elegido) - 1);
  }
  const size_t previo = opciones.size();
  std::string vistas;
  for (const PtString& entrada : combinaciones_.Items()) {
    const std::string& combinacion = entrada.Narrow();
    // A negative k matches nothing, and so do combinations too short for the pattern or without a
    // letter at k.
    if (k < 0 || combinacion.size() <= static_cast<size_t>(k) || combinacion.size() < patron.size()) continue;
    bool coincide = true;
    for (size_t j = 0; j < patron.size() && coincide; ++j)
      coincide = patron[j] == '?' || patron[j] == combinacion[j];
    if (!coincide) continue;
    const char letra = combinacion[static_cast<size_t>(k)];
    // Each option is offered once, in the order its letter first appears among the matching
    // combinations.
    if (vistas.find(letra) != std::string::npos) continue;
    vistas += letra;
    opciones.push_back(TextoOpcion(k, letra - 'a', false));
  }
  // Only this call's entries are counted, so a call that matches nothing still appends one empty
  // text.
  if (opciones.size() == previo) opciones.emplace_back();
}

bool ConceptoParametrico::EsParametroOrdinario(const PtString& etiqueta) {
  return !(etiqueta == kTrabajo || etiqueta == kPlanMarco || etiqueta == kGradoDificultad);
}

int ConceptoParametrico::PosicionPrimerParametroEspecial() const {
  const auto& etiquetas = parametros_.Items();
  for (size_t i = 0; i < etiquetas.size(); ++i) {
    if (!EsParametroOrdinario(etiquetas[i])) return static_cast<int>(i);
  }
  // 0 also when no parameter is special, which makes Grupo's groups empty.
  return 0;
}

int ConceptoParametrico::PosicionPlanMarco() const {
  const auto& etiquetas = parametros_.Items();
  for (size_t i = 0; i < etiquetas.size(); ++i) {
    if (etiquetas[i] == kPlanMarco) return static_cast<int>(i);
  }
  // -1 when no parameter carries that label, which CombinacionPlanMarcoC turns into an empty
  // answer.
  return -1;
}

PtString ConceptoParametrico::CombinacionPlanMarcoC(const std::vector<PtString>& combinaciones) const {
  const int posicion = PosicionPlanMarco();
  if (posicion < 0) return PtString();
  for (const PtString& combinacion : combinaciones) {
    const std::string& texto = combinacion.Narrow();
    // Letter 'c' is the third option of that parameter.
    if (texto.size() > static_cast<size_t>(posicion) && texto[static_cast<size_t>(posicion)] == 'c')
      return combinacion;
  }
  return PtString();
}

int ConceptoParametrico::CombinacionesDelGrupo(const PtString& combinacion,
                                               std::vector<PtString>& salida) const {
  const auto& lista = combinaciones_.Items();
  if (lista.empty()) return 0;
  const int p = PosicionPrimerParametroEspecial();
  // Where the combination is; when absent, the last entry stands for it and the walk starts at 1.
  size_t posicion = 0;
  while (posicion + 1 < lista.size() && !(lista[posicion] == combinacion)) ++posicion;
  const bool encontrada = lista[posicion] == combinacion;
  salida.push_back(lista[posicion]);
  const std::string grupo = Grupo(combinacion, p);
  int cuenta = 0;
  // The walk stops at the first greater group, so it finds the whole group only when the list's
  // groups ascend. With p = 2, list "aa1", "ab1", "ab2", "ac1" and "ab1": "ab1" and "ab2" are
  // appended, "ac1" stops the walk, and 1 is answered.
  for (size_t j = encontrada ? posicion + 1 : 1; j < lista.size(); ++j) {
    const std::string otro = Grupo(lista[j], p);
    if (otro == grupo) {
      salida.push_back(lista[j]);
      ++cuenta;
    } else if (otro > grupo) {
      break;
    }
  }
  // The first entry appended is not counted, so the answer is one less than the entries appended.
  return cuenta;
}

int ConceptoParametrico::RepresentantesDeGrupos(std::vector<PtString>& salida) const {
  const auto& lista = combinaciones_.Items();
  const int p = PosicionPrimerParametroEspecial();
  // An empty list still appends one empty text and answers 1.
  salida.push_back(lista.empty() ? PtString() : lista.front());
  int cuenta = 1;
  std::string ultimo = Grupo(salida.back(), p);
  for (size_t j = 1; j < lista.size(); ++j) {
    std::string grupo = Grupo(lista[j], p);
    // Only neighbours are compared, so a group that comes back after another group is appended
    // again.
    if (grupo == ultimo) continue;
    salida.push_back(lista[j]);
    ++cuenta;
    ultimo = std::move(grupo);
  }
  return cuenta;
}

int ConceptoParametrico::NumeroGruposDeCinco(const std::vector<PtString>& combinaciones) {
  const int numero = static_cast<int>(combinaciones.size());
  // Rounds up: 0 entries give 0, 5 give 1, 6 give 2.
  return numero / 5 + (numero % 5 != 0 ? 1 : 0);
}
