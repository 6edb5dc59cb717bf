// The chapter of a unit of work or of an element: the chapter that lists it, the chapter whose code
// is the longest prefix of its code, and its removal from every chapter list.
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"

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
