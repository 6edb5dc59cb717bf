// The pieces of the bank's searches by text and keyword (used only by the bank's search files).
// The user's text is plain data: "%", "_" and quotes are compared as themselves by the object
// database, and a "*" of the text, which the database would take as a pattern, is compared again
// literally on the results.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "persistence/conversiones_ptstring.h"
#include "persistence/turno.h"

namespace busqueda_texto {

// One searched member: its number and whether the sentence-case variant is searched too.
struct Miembro {
  int numero;
  bool frases;
};

// The texts a search looks for in a member: as given, lower case, upper case (ASCII letters only:
// accented letters keep their case) and, when asked, sentence case.
std::vector<std::string> Variantes(const std::string& texto, bool frases);

// Whether one of the values holds one of the variants of the text for one of the members.
bool ContieneAlguna(const std::vector<PtString>& valores, const std::string& texto,
                    const std::vector<Miembro>& miembros);

// Adds to `resultado` the objects of class T of `conjunto` holding the text (in one of its
// variants) in one of the members, all conditions joined by OR; `textos` gives an object's
// searched texts for the literal comparison of a text with "*".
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
    auto* tipado = dynamic_cast<T*>(objeto);
    if (tipado && ContieneAlguna(textos(*tipado), buscado, miembros)) resultado.Append(objeto);
    encontrados.Unget(objeto);
  }
}

// Whether the object's keyword list holds every keyword exactly ("*" no pattern).
bool TieneTodasLasClaves(Turno& objeto, const std::vector<PtString>& claves);

// Adds to `resultado` the objects of class T of `conjunto` (objects of other classes are left out)
// whose keyword list holds every keyword exactly (one keyword condition per entry, joined by AND).
// An empty list adds nothing.
template <class T>
void BuscarClavesEn(PtObjectSet& conjunto, const std::vector<PtString>& claves, PtObjectSet& resultado) {
  if (claves.empty()) return;
  ConsultaTurnoDe<T> consulta(resultado.GetBase());
  for (const PtString& clave : claves) consulta.FiltrarClaves(clave, 1);
  PtObjectSet encontrados(resultado.GetBase());
  const int estado = conjunto.Query(&consulta, &encontrados);
  if (estado == pt::kNothingFound) return;
  ComprobarEstadoBase(estado);
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontrados.Get(objeto, k, 0) < 0 || !objeto) continue;
    auto* tipado = dynamic_cast<T*>(objeto);
    if (tipado && TieneTodasLasClaves(*tipado, claves)) resultado.Append(objeto);
    encontrados.Unget(objeto);
  }
}

// Appends to `destino` the entries of `origen` that `destino` does not hold yet.
void AnadirSinRepetir(PtObjectSet& origen, PtObjectSet& destino);

}  // namespace busqueda_texto
