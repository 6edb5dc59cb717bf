// Banco: searches of units, elements and parametric concepts by text and keyword, and the searches
// by code prefix. The user's text is plain data (see busqueda_texto.h).
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "bank/arbol_capitulos.h"
#include "bank/banco.h"
#include "bank/busqueda_texto.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "core/cadenas.h"
#include "specs/concepto_parametrico.h"
#include "works/presupuesto.h"

namespace busqueda_texto {

namespace {

// ASCII-only case changes: accented letters keep their case.
std::string MayusculasAscii(std::string texto) {
  // Only bytes 'a' to 'z' change, so UTF-8 letters, whose bytes lie outside that range, stay as
  // they are: "año" becomes "AñO".
  for (char& c : texto)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return texto;
}
// The mirror case: "AÑO" becomes "aÑo", the Ñ keeping its case.
std::string MinusculasAscii(std::string texto) {
  for (char& c : texto)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return texto;
}

}  // namespace

std::vector<std::string> Variantes(const std::string& texto, bool frases) {
  // The text as typed, then all lower and all upper in ASCII; duplicates are kept, so "abc" yields
  // "abc" twice, which a containment test does not mind.
  std::vector<std::string> variantes{texto, MinusculasAscii(texto), MayusculasAscii(texto)};
  if (frases) {
    std::string capitalizado = texto;
    // Only members flagged for phrases get the capitalized form, whose exact shape
    // CapitalizarFrases decides.
    CapitalizarFrases(capitalizado);
    variantes.push_back(capitalizado);
  }
  return variantes;
}

bool ContieneAlguna(const std::vector<PtString>& valores, const std::string& texto,
                    const std::vector<Miembro>& miembros) {
  for (const PtString& valor : valores) {
    // Each stored value is converted once, and the match is a case-sensitive substring test of
    // every variant: for "muro" the variants are "muro", "muro" and "MURO", so a value "Muro de
    // carga" can match only through a phrase variant, if CapitalizarFrases gives "Muro".
    const std::string leido = PtStringATexto(valor);
    for (const Miembro& miembro : miembros)
      for (const std::string& variante : Variantes(texto, miembro.frases))
        if (leido.find(variante) != std::string::npos) return true;
  }
  // No values or no members answer false; an empty text answers true as soon as there is one value
  // and one member, since find of an empty string returns 0.
  return false;
}

bool TieneTodasLasClaves(Turno& objeto, const std::vector<PtString>& claves) {
  // The object's own keys are read once; the requested ones are compared with them by exact
  // PtString equality.
  const std::vector<PtString>& propias = objeto.ObtenerClaves().Items();
  for (const PtString& clave : claves) {
    bool hallada = false;
    for (const PtString& propia : propias) hallada = hallada || propia == clave;
    // One missing key ends the test; an empty request list answers true for every object.
    if (!hallada) return false;
  }
  return true;
}

void AnadirSinRepetir(PtObjectSet& origen, PtObjectSet& destino) {
  // The entries added here are told apart by identity; those the set held before by its own find.
  const bool vacio = destino.GetNum() == 0;
  std::unordered_set<uint64_t> anadidos;
  for (int k = 0; k < origen.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (origen.Get(objeto, k, 0) < 0 || !objeto) continue;
    const uint64_t identidad = objeto->GetObjId().Value();
    // An object with identity 0 cannot be keyed, so it counts as new only if the destination does
    // not hold it yet.
    const bool nuevo = identidad != 0 ? anadidos.insert(identidad).second : destino.Find(objeto) < 0;
    // With a destination that held entries before, Find also rules those out: destino {A} with
    // origen A, B, A appends only B, the second A failing at the identity set.
    if (nuevo && (vacio || destino.Find(objeto) < 0)) destino.Append(objeto);
    // The load's hold ends for every entry, appended or not.
    origen.Unget(objeto);
  }
}

}  // namespace busqueda_texto

namespace {

using busqueda_texto::Miembro;

const std::vector<Miembro>& MiembrosUnidad() {
  // Unit text is matched without the phrase variant and the summary with it; the list is built
  // once and shared by every call.
  static const std::vector<Miembro> miembros{{UnidadDeObra::kTexto, false}, {UnidadDeObra::kResumen, true}};
  return miembros;
}
const std::vector<Miembro>& MiembrosElemento() {
  static const std::vector<Miembro> miembros{{Elemento::kTexto, false}, {Elemento::kResumen, true}};
  return miembros;
}

// The values read from a unit or an element: text, then summary.
std::vector<PtString> TextoYResumen(Turno& t) { return {t.ObtenerTexto(), t.ObtenerResumen()}; }
// Parametric concepts give only their concept summary.
std::vector<PtString> ResumenParametrico(ConceptoParametrico& c) { return {c.ResumenConcepto()}; }

// The code as the class stores it: units, elements, percentages and budgets keep a leading "_"
// run as "!"; parametric concepts keep their code as given.
template <class T>
PtString CodigoGuardado(T& objeto) {
  // Parametric concepts keep the code as given; the other classes have it run through
  // arbol_capitulos::Guardado, so it is compared in the same form as the prefix.
  if constexpr (std::is_same_v<T, ConceptoParametrico>) return objeto.ObtenerCodigo();
  return arbol_capitulos::Guardado(objeto.ObtenerCodigo());
}
template <class T>
PtString PrefijoGuardado(const PtString& texto) {
  if constexpr (std::is_same_v<T, ConceptoParametrico>) return texto;
  return arbol_capitulos::Guardado(texto);
}

// Adds the objects of class T of `conjunto` whose stored code begins with the text (stored as the
// class stores codes), in code order; a "*" of the text is compared again literally.
template <class T>
void PorPrefijoEn(PtObjectSet& conjunto, const PtString& texto, PtObjectSet& resultado) {
  // The typed text is put in the form the class stores codes in, so for a unit "_12" is looked up
  // as "!12".
  const PtString prefijo = PrefijoGuardado<T>(texto);
  ConsultaDe<T> consulta(resultado.GetBase());
  // Appending "*" makes the database compare a prefix: "E01" becomes the pattern "E01*" and finds
  // both E01 and E012.
  consulta.Filtrar(T::kCodigo, pt::Value(prefijo + "*"), 1);
  consulta.Ordenar(T::kCodigo, 0);
  // A "*" already in the prefix would act as a wildcard too, so "E*1" would also find "EX1A"; such
  // answers are gathered apart and checked literally below.
  const bool comodin = PtStringATexto(prefijo).find('*') != std::string::npos;
  PtObjectSet encontrados(resultado.GetBase());
  // Without a wildcard the query writes straight into `resultado` in code order; with one it
  // writes into `encontrados`, and only literal matches go on, in the query's order.
  const int estado = conjunto.Query(&consulta, comodin ? &encontrados : &resultado);
  // A prefix that no code starts with is no failure and leaves `resultado` as it was.
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
  if (!comodin) return;
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontrados.Get(objeto, k, 0) < 0 || !objeto) continue;
    auto* tipado = dynamic_cast<T*>(objeto);
    // The stored code must begin with the prefix character for character, the "*" included.
    if (tipado && arbol_capitulos::EmpiezaPor(CodigoGuardado(*tipado), prefijo)) resultado.Append(objeto);
    encontrados.Unget(objeto);
  }
}

// The keyword search of one keyword over a set, objects of class T only.
template <class T>
void ClaveEn(PtObjectSet* conjunto, const PtString& clave, PtObjectSet& resultado) {
  // A null set finds nothing; the one keyword goes in as a list of one.
  if (conjunto) busqueda_texto::BuscarClavesEn<T>(*conjunto, {clave}, resultado);
}

}  // namespace

void Banco::BuscarTextoUnidades(const PtString& texto, PtObjectSet& resultado) {
  // The bank's unit extent is searched when the bank has one; otherwise nothing is added.
  if (PtAllSet* extension = UnidadesDeObra()) BuscarTextoUnidades(*extension, texto, resultado);
}
void Banco::BuscarTextoUnidades(PtObjectSet& conjunto, const PtString& texto, PtObjectSet& resultado) {
  busqueda_texto::BuscarTextoEn<UnidadDeObra>(conjunto, texto, MiembrosUnidad(), TextoYResumen, resultado);
}

void Banco::BuscarTextoElementos(const PtString& texto, PtObjectSet& resultado) {
  if (PtAllSet* extension = Elementos()) BuscarTextoElementos(*extension, texto, resultado);
}
void Banco::BuscarTextoElementos(PtObjectSet& conjunto, const PtString& texto, PtObjectSet& resultado) {
  busqueda_texto::BuscarTextoEn<Elemento>(conjunto, texto, MiembrosElemento(), TextoYResumen, resultado);
}

void Banco::BuscarTextoConceptosParametricos(const PtString& texto, PtObjectSet& resultado) {
  if (PtAllSet* extension = ConceptosParametricosPorCodigo())
    BuscarTextoConceptosParametricos(*extension, texto, resultado);
}
void Banco::BuscarTextoConceptosParametricos(PtObjectSet& conjunto, const PtString& texto,
                                             PtObjectSet& resultado) {
  // Parametric concepts are matched on their concept summary alone, without the phrase variant.
  busqueda_texto::BuscarTextoEn<ConceptoParametrico>(
      conjunto, texto, {{ConceptoParametrico::kResumenConcepto, false}}, ResumenParametrico, resultado);
}

void Banco::BuscarClaveUnidades(const PtString& clave, PtObjectSet& resultado) {
  ClaveEn<UnidadDeObra>(UnidadesDeObra(), clave, resultado);
}
void Banco::BuscarClaveUnidades(PtObjectSet& conjunto, const PtString& clave, PtObjectSet& resultado) {
  ClaveEn<UnidadDeObra>(&conjunto, clave, resultado);
}
void Banco::BuscarClaveElementos(const PtString& clave, PtObjectSet& resultado) {
  ClaveEn<Elemento>(Elementos(), clave, resultado);
}
void Banco::BuscarClaveElementos(PtObjectSet& conjunto, const PtString& clave, PtObjectSet& resultado) {
  ClaveEn<Elemento>(&conjunto, clave, resultado);
}

void Banco::BuscarClavesUnidades(const std::vector<PtString>& claves, PtObjectSet& resultado) {
  // The whole keyword list goes to one search over the bank's unit extent; with no extent there is
  // no search.
  if (PtAllSet* extension = UnidadesDeObra())
    busqueda_texto::BuscarClavesEn<UnidadDeObra>(*extension, claves, resultado);
}
void Banco::BuscarClavesElementos(const std::vector<PtString>& claves, PtObjectSet& resultado) {
  if (PtAllSet* extension = Elementos())
    busqueda_texto::BuscarClavesEn<Elemento>(*extension, claves, resultado);
}

void Banco::BuscarUnidadesPorCodigoInicial(const PtString& texto, PtObjectSet& resultado) {
  if (PtAllSet* extension = UnidadesDeObra()) PorPrefijoEn<UnidadDeObra>(*extension, texto, resultado);
}
void Banco::BuscarUnidadesPorCodigoInicial(PtObjectSet& conjunto, const PtString& texto,
                                           PtObjectSet& resultado) {
  PorPrefijoEn<UnidadDeObra>(conjunto, texto, resultado);
}
void Banco::BuscarElementosPorCodigoInicial(const PtString& texto, PtObjectSet& resultado) {
  if (PtAllSet* extension = Elementos()) PorPrefijoEn<Elemento>(*extension, texto, resultado);
}
void Banco::BuscarElementosPorCodigoInicial(PtObjectSet& conjunto, const PtString& texto,
                                            PtObjectSet& resultado) {
  PorPrefijoEn<Elemento>(conjunto, texto, resultado);
}
void Banco::BuscarConceptosParametricosPorCodigoInicial(const PtString& texto, PtObjectSet& resultado) {
  if (PtAllSet* extension = ConceptosParametricosPorCodigo())
    PorPrefijoEn<ConceptoParametrico>(*extension, texto, resultado);
}
void Banco::BuscarConceptosParametricosPorCodigoInicial(PtObjectSet& conjunto, const PtString& texto,
                                                        PtObjectSet& resultado) {
  PorPrefijoEn<ConceptoParametrico>(conjunto, texto, resultado);
}
void Banco::BuscarPorcentajesPorCodigoInicial(const PtString& texto, PtObjectSet& resultado) {
  if (PtAllSet* extension = Porcentajes()) PorPrefijoEn<Porcentaje>(*extension, texto, resultado);
}
void Banco::BuscarPorcentajesPorCodigoInicial(PtObjectSet& conjunto, const PtString& texto,
                                              PtObjectSet& resultado) {
  PorPrefijoEn<Porcentaje>(conjunto, texto, resultado);
}
void Banco::BuscarPresupuestosPorCodigoInicial(const PtString& texto, PtObjectSet& resultado) {
  // Budgets have no bank extent: a fresh extent of every budget in the database is built, and with
  // no base there is no search.
  if (!GetBase()) return;
  PresupuestoAllSet extension(GetBase());
  PorPrefijoEn<Presupuesto>(extension, texto, resultado);
}
void Banco::BuscarPresupuestosPorCodigoInicial(PtObjectSet& conjunto, const PtString& texto,
                                               PtObjectSet& resultado) {
  PorPrefijoEn<Presupuesto>(conjunto, texto, resultado);
}

void Banco::BuscarPorCodigoInicial(const PtString& texto, PtObjectSet& resultado) {
  // Concepts first, then budgets, appended to what `resultado` held; nothing is removed as
  // repeated.
  BuscarConceptosPorCodigoInicial(texto, resultado);
  BuscarPresupuestosPorCodigoInicial(texto, resultado);
}

void Banco::BuscarConceptosPorCodigoInicial(const PtString& texto, PtObjectSet& resultado) {
  // Units, elements, parametric concepts, then percentages, each class's block in code order when
  // the prefix has no "*".
  BuscarUnidadesPorCodigoInicial(texto, resultado);
  BuscarElementosPorCodigoInicial(texto, resultado);
  BuscarConceptosParametricosPorCodigoInicial(texto, resultado);
  BuscarPorcentajesPorCodigoInicial(texto, resultado);
}
