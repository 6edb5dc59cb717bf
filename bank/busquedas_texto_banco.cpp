// Banco: searches by text, by keyword and by code prefix. The user's text is plain data: "%", "_"
// and quotes are compared as themselves by the object database, and a "*" of the text, which the
// database would take as a pattern, is compared again literally on the results.
#include <functional>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/documento.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "core/cadenas.h"
#include "persistence/conversiones_ptstring.h"
#include "specs/concepto_parametrico.h"
#include "works/presupuesto.h"

namespace {

// ASCII-only case changes: accented letters keep their case.
std::string MayusculasAscii(std::string texto) {
  for (char& c : texto)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return texto;
}
std::string MinusculasAscii(std::string texto) {
  for (char& c : texto)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return texto;
}

// One searched member: its number and whether the sentence-case variant is searched too.
struct Miembro {
  int numero;
  bool frases;
};

// The texts a search looks for in a member: as given, lower case, upper case and, when asked,
// sentence case.
std::vector<std::string> Variantes(const std::string& texto, bool frases) {
  std::vector<std::string> variantes{texto, MinusculasAscii(texto), MayusculasAscii(texto)};
  if (frases) {
    std::string capitalizado = texto;
    CapitalizarFrases(capitalizado);
    variantes.push_back(capitalizado);
  }
  return variantes;
}

// Adds to `resultado` the objects of class T of `conjunto` holding the text (in one of its
// variants) in one of the members; `textos` gives an object's searched texts for the literal
// comparison of a text with "*".
template <class T>
void BuscarTextoEn(PtObjectSet& conjunto, const PtString& texto, const std::vector<Miembro>& miembros,
                   const std::function<std::vector<PtString>(T&)>& textos, PtObjectSet& resultado) {
  const std::string buscado = PtStringATexto(texto);
  ConsultaDe<T> consulta(resultado.GetBase());
  bool primera = true;
  for (const Miembro& miembro : miembros) {
    for (const std::string& variante : Variantes(buscado, miembro.frases)) {
      if (!primera) consulta.SetBoolOp(2);
      primera = false;
      consulta.Filtrar(miembro.numero, pt::Value(PtString("*" + variante + "*")), 1);
    }
  }
  const bool comodin = buscado.find('*') != std::string::npos;
  PtObjectSet encontrados(resultado.GetBase());
  const int estado = conjunto.Query(&consulta, comodin ? &encontrados : &resultado);
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
  if (!comodin) return;
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontrados.Get(objeto, k, 0) < 0 || !objeto) continue;
    bool contiene = false;
    if (auto* tipado = dynamic_cast<T*>(objeto)) {
      for (const PtString& valor : textos(*tipado)) {
        const std::string leido = PtStringATexto(valor);
        for (const Miembro& miembro : miembros)
          for (const std::string& variante : Variantes(buscado, miembro.frases))
            contiene = contiene || leido.find(variante) != std::string::npos;
      }
    }
    if (contiene) resultado.Append(objeto);
    encontrados.Unget(objeto);
  }
}

// Adds the objects of `conjunto` whose keyword list holds the keyword exactly.
template <class T>
void BuscarClaveEn(PtObjectSet& conjunto, const PtString& clave, PtObjectSet& resultado) {
  const std::string texto = PtStringATexto(clave);
  TurnoQuery consulta(resultado.GetBase());
  consulta.FiltrarClaves(clave, 1);
  PtObjectSet encontrados(resultado.GetBase());
  const int estado = conjunto.Query(&consulta, &encontrados);
  if (estado == pt::kNothingFound) return;
  ComprobarEstadoBase(estado);
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontrados.Get(objeto, k, 0) < 0 || !objeto) continue;
    auto* turno = dynamic_cast<Turno*>(objeto);
    bool exacta = false;
    if (turno)
      for (const PtString& c : turno->ObtenerClaves().Items()) exacta = exacta || PtStringATexto(c) == texto;
    if (exacta) resultado.Append(objeto);
    encontrados.Unget(objeto);
  }
}

std::vector<PtString> TextoYResumen(Turno& t) { return {t.ObtenerTexto(), t.ObtenerResumen()}; }

// The class's search over a fresh extent of the database into a list of that class, then added to
// the caller's set.
template <class T>
void Unir(PtBase* base, const std::function<void(PtObjectSet&)>& buscar, PtObjectSet& resultado) {
  PtObjectSetOf<T> lista(base);
  buscar(lista);
  for (int k = 0; k < lista.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (lista.Get(objeto, k, 0) < 0 || !objeto) continue;
    resultado.Append(objeto);
    lista.Unget(objeto);
  }
}

}  // namespace

void Banco::BuscarTextoUnidades(const PtString& texto, PtObjectSet& resultado) {
  if (PtAllSet* extension = UnidadesDeObra())
    BuscarTextoEn<UnidadDeObra>(*extension, texto,
                                {{UnidadDeObra::kTexto, false}, {UnidadDeObra::kResumen, true}},
                                TextoYResumen, resultado);
}

void Banco::BuscarTextoElementos(const PtString& texto, PtObjectSet& resultado) {
  if (PtAllSet* extension = Elementos())
    BuscarTextoEn<Elemento>(*extension, texto, {{Elemento::kTexto, false}, {Elemento::kResumen, true}},
                            TextoYResumen, resultado);
}

void Banco::BuscarTextoCapitulosUnidades(const PtString& texto, PtObjectSet& resultado) {
  CapituloUnidadesAllSet extension(GetBase());
  BuscarTextoEn<CapituloUnidades>(
      extension, texto, {{CapituloUnidades::kTitulo, true}},
      [](CapituloUnidades& c) { return std::vector<PtString>{c.ObtenerTitulo()}; }, resultado);
}

void Banco::BuscarTextoCapitulosElementos(const PtString& texto, PtObjectSet& resultado) {
  CapituloElementosAllSet extension(GetBase());
  BuscarTextoEn<CapituloElementos>(
      extension, texto, {{CapituloElementos::kTitulo, true}},
      [](CapituloElementos& c) { return std::vector<PtString>{c.ObtenerTitulo()}; }, resultado);
}

void Banco::BuscarTextoDocumentos(const PtString& texto, PtObjectSet& resultado) {
  DocumentoAllSet extension(GetBase());
  BuscarTextoEn<Documento>(
      extension, texto, {{Documento::kDescripcion, false}},
      [](Documento& d) { return std::vector<PtString>{d.ObtenerTexto()}; }, resultado);
}

void Banco::BuscarClaveUnidades(const PtString& clave, PtObjectSet& resultado) {
  if (PtAllSet* extension = UnidadesDeObra()) BuscarClaveEn<UnidadDeObra>(*extension, clave, resultado);
}

void Banco::BuscarClaveElementos(const PtString& clave, PtObjectSet& resultado) {
  if (PtAllSet* extension = Elementos()) BuscarClaveEn<Elemento>(*extension, clave, resultado);
}

void Banco::BuscarTexto(const PtString& texto, PtObjectSet& resultado) {
  PtBase* base = GetBase();
  if (!base) return;
  Unir<UnidadDeObra>(
      base,
      [&](PtObjectSet& lista) {
        BuscarTextoUnidades(texto, lista);
        BuscarClaveUnidades(texto, lista);
      },
      resultado);
  Unir<Elemento>(
      base,
      [&](PtObjectSet& lista) {
        BuscarTextoElementos(texto, lista);
        BuscarClaveElementos(texto, lista);
      },
      resultado);
  Unir<CapituloUnidades>(
      base, [&](PtObjectSet& lista) { BuscarTextoCapitulosUnidades(texto, lista); }, resultado);
  Unir<CapituloElementos>(
      base, [&](PtObjectSet& lista) { BuscarTextoCapitulosElementos(texto, lista); }, resultado);
  Unir<Documento>(
      base, [&](PtObjectSet& lista) { BuscarTextoDocumentos(texto, lista); }, resultado);
}

void Banco::BuscarPorCodigoInicial(const PtString& texto, PtObjectSet& resultado) {
  BuscarConceptosPorCodigoInicial(texto, resultado);
  arbol_capitulos::AnadirPorPrefijo<Presupuesto>(GetBase(), texto, resultado, true);
}

void Banco::BuscarConceptosPorCodigoInicial(const PtString& texto, PtObjectSet& resultado) {
  PtBase* base = GetBase();
  // Units, elements and percentages store a leading "_" run as "!"; the others as given.
  const PtString guardado = arbol_capitulos::Guardado(texto);
  arbol_capitulos::AnadirPorPrefijo<UnidadDeObra>(base, guardado, resultado, true);
  arbol_capitulos::AnadirPorPrefijo<Elemento>(base, guardado, resultado, true);
  arbol_capitulos::AnadirPorPrefijo<ConceptoParametrico>(base, texto, resultado, true);
  arbol_capitulos::AnadirPorPrefijo<Porcentaje>(base, guardado, resultado, true);
}
