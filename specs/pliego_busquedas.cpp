// Pliego: the text searches over paragraphs, articles, facets, scopes and specification chapters.
// The user's text is a bound value, never query text: only "*" is a pattern to the database.
#include "persistence/ambito_geografico.h"
#include "specs/articulo_pliego.h"
#include "specs/capitulo_pliego.h"
#include "specs/faceta_pliego.h"
#include "specs/parrafo_pliego.h"
#include "specs/pliego.h"

namespace {

pt::Value Patron(const PtString& texto) { return pt::Value(PtString("*") + texto + PtString("*")); }

// Runs the query over the set into the result; nothing found is no error.
void Consultar(Turno& comprueba, PtObjectSet& conjunto, PtQuery& consulta, PtObjectSet& resultado) {
  const int estado = conjunto.Query(&consulta, &resultado);
  if (estado != pt::kNothingFound) comprueba.Comprobar(estado);
}

// The objects of class T of the base whose member m matches the pattern of the text.
template <class T>
void BuscarEnExtension(Turno& comprueba, PtBase* base, int m, const PtString& texto, PtObjectSet& resultado) {
  if (!base) return;
  PtAllSetOf<T> extension(base);
  ConsultaDe<T> consulta(base);
  consulta.Filtrar(m, Patron(texto), 1);
  Consultar(comprueba, extension, consulta, resultado);
}

// Appends every entry of the list to the set.
void AnadirTodos(PtObjectSet& lista, PtObjectSet& resultado) {
  for (int k = 0; k < lista.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (lista.Get(objeto, k, 0) < 0 || !objeto) continue;
    resultado.Append(objeto);
    objeto->Forget();
  }
}

}  // namespace

ArticuloPliego* Pliego::ArticuloTitulado(const PtString& titulo) {
  PtBase* base = GetBase();
  if (!base) return nullptr;
  PtAllSetOf<ArticuloPliego> extension(base);
  ArticuloPliegoQuery consulta(base);
  consulta.CondicionTitulo(titulo);
  PtObjectSet encontrados(base);
  Consultar(*this, extension, consulta, encontrados);
  // A "*" of the title is a pattern to the query: only the exact title counts. Of several, the
  // one listed first.
  // The list is not brought together: a document's stretches are searched through their index.
  ArticuloPliego* elegido = nullptr;
  int posicion = 0;
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontrados.Get(objeto, k, 0) < 0 || !objeto) continue;
    auto* articulo = dynamic_cast<ArticuloPliego*>(objeto);
    const int aqui = articulo && articulo->ObtenerTitulo() == titulo ? PosicionArticulo(articulo) : -1;
    if (aqui >= 0 && (!elegido || aqui < posicion)) {
      if (elegido) elegido->Forget();
      elegido = articulo;
      posicion = aqui;
      continue;
    }
    objeto->Forget();
  }
  return elegido;
}

void Pliego::BuscarParrafosTexto(const PtString& texto, PtObjectSet& resultado) {
  BuscarEnExtension<ParrafoPliego>(*this, GetBase(), ParrafoPliego::kTexto, texto, resultado);
}

void Pliego::BuscarParrafosTexto2(const PtString& texto, PtObjectSet& resultado) {
  BuscarEnExtension<ParrafoPliego>(*this, GetBase(), ParrafoPliego::kTexto2, texto, resultado);
}

void Pliego::BuscarArticulos(const PtString& texto, PtObjectSet& resultado) {
  ArticuloPliegoQuery consulta(GetBase());
  consulta.Filtrar(ArticuloPliego::kTitulo, Patron(texto), 1);
  Consultar(*this, Articulos(), consulta, resultado);
}

void Pliego::BuscarFacetas(const PtString& texto, PtObjectSet& resultado) {
  BuscarEnExtension<FacetaPliego>(*this, GetBase(), FacetaPliego::kTexto, texto, resultado);
}

void Pliego::BuscarAmbitos(const PtString& texto, PtObjectSet& resultado) {
  BuscarEnExtension<AmbitoGeografico>(*this, GetBase(), AmbitoGeografico::kTexto, texto, resultado);
}

void Pliego::BuscarCapitulos(const PtString& texto, PtObjectSet& resultado) {
  BuscarEnExtension<CapituloPliego>(*this, GetBase(), CapituloPliego::kTitulo, texto, resultado);
}

void Pliego::BuscarTexto(const PtString& texto, PtObjectSet& resultado) {
  PtBase* base = GetBase();
  if (!base) return;
  {
    // One query with both texts: a paragraph that holds the text in both comes once.
    ParrafoPliegoAllSet parrafos(base);
    ParrafoPliegoQuery consulta(base);
    consulta.Filtrar(ParrafoPliego::kTexto, Patron(texto), 1);
    consulta.SetBoolOp(2);
    consulta.Filtrar(ParrafoPliego::kTexto2, Patron(texto), 1);
    ParrafoPliegoOnDemandLSet encontrados(base);
    Consultar(*this, parrafos, consulta, encontrados);
    AnadirTodos(encontrados, resultado);
  }
  BuscarArticulos(texto, resultado);
  PtObjectSet facetas(base);
  BuscarFacetas(texto, facetas);
  AnadirTodos(facetas, resultado);
  PtObjectSet ambitos(base);
  BuscarAmbitos(texto, ambitos);
  AnadirTodos(ambitos, resultado);
  PtObjectSet capitulos(base);
  BuscarCapitulos(texto, capitulos);
  AnadirTodos(capitulos, resultado);
}
