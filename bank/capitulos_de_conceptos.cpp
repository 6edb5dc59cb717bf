// The chapter of a unit of work or of an element: the chapter that lists it, the chapter whose code
// is the longest prefix of its code, and its removal from every chapter list.
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "persistence/cadenas_persistentes.h"

namespace {

// Member 1 of the concept and of its chapter and the chapter's ancestors, merged into the list.
template <class C>
void ReunirConCapitulo(const Turno& concepto, C* capitulo, PtStringLSet& lista) {
  PtStringLSet valores;
  const PtString propio = concepto.ObtenerCadena1Generica();
  if (!propio.IsEmpty()) valores.Append(propio);
  if (capitulo) {
    try {
      capitulo->ReunirCadenas1(valores);
    } catch (...) {
      capitulo->Forget();
      throw;
    }
    capitulo->Forget();
  }
  FusionarListaCadenas(valores, lista);
}

}  // namespace

CapituloUnidades* UnidadDeObra::CapituloPropio() {
  return arbol_capitulos::CapituloQueLista<CapituloUnidades>(GetBase(), CapituloUnidades::kUnidades, this);
}

CapituloUnidades* UnidadDeObra::BuscarCapitulo() {
  return arbol_capitulos::BuscarPorPrefijoMasLargo<CapituloUnidades>(GetBase(), codigo_);
}

void UnidadDeObra::QuitarDeCapitulos() {
  arbol_capitulos::QuitarDeCapitulos<CapituloUnidades>(GetBase(), CapituloUnidades::kUnidades, this);
}

CapituloElementos* Elemento::CapituloDirecto() {
  return arbol_capitulos::CapituloQueLista<CapituloElementos>(GetBase(), CapituloElementos::kElementos, this);
}

CapituloElementos* Elemento::BuscarCapitulo() {
  return arbol_capitulos::BuscarPorPrefijoMasLargo<CapituloElementos>(GetBase(), codigo_);
}

void Elemento::QuitarDeCapitulos() {
  arbol_capitulos::QuitarDeCapitulos<CapituloElementos>(GetBase(), CapituloElementos::kElementos, this);
}

void UnidadDeObra::ReunirValoresCadena1Capitulo(PtStringLSet& lista) {
  CapituloUnidades* capitulo = CapituloPropio();
  if (!capitulo) capitulo = BuscarCapitulo();
  ReunirConCapitulo(*this, capitulo, lista);
}

void Elemento::ReunirCadenas1(PtStringLSet& lista) {
  CapituloElementos* capitulo = CapituloDirecto();
  if (!capitulo) capitulo = BuscarCapitulo();
  ReunirConCapitulo(*this, capitulo, lista);
}
