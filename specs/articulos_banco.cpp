// The bank's concepts and chapters leaving the articles of the bank's document, and their articles
// carried to another database.
#include "specs/articulos_banco.h"

#include "bank/acceso_banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/elemento.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "specs/pliego.h"
#include "works/presupuesto.h"

namespace {

// The articles of the document found by `condicion(consulta, objeto)` each run
// `desasociar(articulo, objeto)` and are stored, last found first.
template <class T, class Condicion, class Desasociar>
void QuitarDe(T& objeto, Condicion condicion, Desasociar desasociar) {
  // An object outside a base, or never stored, is not queried and nothing changes.
  PtBase* base = objeto.GetBase();
  if (!base || !objeto.IsStored()) return;
  Retenido<Pliego> pliego(ObtenerPliegoBanco(base));
  if (!pliego) return;
  ArticuloPliegoQuery consulta(base);
  condicion(consulta, &objeto);
  PtOnDemandSet encontrados(base);
  // kNothingFound ends quietly. Any other error status is raised through the object's Comprobar
  // before any article is touched.
  const int estado = pliego->Articulos().Query(&consulta, &encontrados);
  if (estado == pt::kNothingFound) return;
  objeto.Comprobar(estado);
  for (int k = encontrados.GetNum() - 1; k >= 0; --k) {
    Retenido<PtObject> leido;
    // Entries that can't be read, or that are not ArticuloPliego, are skipped. Each article found
    // is stored on its own right after it drops the object.
    if (encontrados.Get(leido.Recibir(), k, 0) < 0 || !leido) continue;
    auto* articulo = dynamic_cast<ArticuloPliego*>(leido.get());
    if (!articulo) continue;
    desasociar(*articulo, &objeto);
    articulo->Comprobar(articulo->Store(0));
  }
}

// Does nothing when the copy has no base, shares the origin's base, or the origin lists no
// article. It also does nothing when the origin's base has no bank document; that document is held
// only for this check. The copy lists each matched article and is stored before `asociar` runs on
// the article, and the article is stored after it.
template <class C, class Asociar>
void LlevarArticulos(C& origen, C& copia, Asociar asociar) {
  PtBase* destino = copia.GetBase();
  auto& articulos = origen.ArticulosPliego();
  if (!destino || destino == origen.GetBase() || articulos.GetNum() == 0) return;
  Retenido<Pliego> pliego(ObtenerPliegoBanco(origen.GetBase()));
  if (!pliego) return;
  for (int k = 0; k < articulos.GetNum(); ++k) {
    Retenido<ArticuloPliego> articulo;
    if (articulos.Get(articulo.Recibir(), k, 0) < 0 || !articulo) continue;
    Retenido<ArticuloPliego> suyo(articulo->TrasladarAsociaciones(destino, false));
    // TrasladarAsociaciones gives null when the copy's database has no document; that article is
    // then skipped and the copy gains nothing from it.
    if (!suyo) continue;
    copia.AnadirArticuloPliego(suyo.get());
    copia.Comprobar(copia.Store(0));
    asociar(*suyo, &copia);
    suyo->Comprobar(suyo->Store(0));
  }
}

// Each article's result is held only so that it is released again. The object itself gains no
// entries here; the work is the associations that each article gives to its same-titled
// counterpart.
template <class T>
void Trasladar(T& objeto, PtBase* destino, bool crear) {
  auto& articulos = objeto.ArticulosPliego();
  if (!destino || destino == objeto.GetBase()) return;
  for (int k = 0; k < articulos.GetNum(); ++k) {
    Retenido<ArticuloPliego> articulo;
    if (articulos.Get(articulo.Recibir(), k, 0) < 0 || !articulo) continue;
    Retenido<ArticuloPliego> suyo(articulo->TrasladarAsociaciones(destino, crear));
  }
}

}  // namespace

// A unit listed by two articles of the document: the query finds both, and each runs
// DesasociarUnidad with the unit and is stored.
void QuitarDeArticulosBanco(UnidadDeObra& unidad) {
  QuitarDe(
      unidad, [](ArticuloPliegoQuery& c, UnidadDeObra* u) { c.CondicionUnidad(u); },
      [](ArticuloPliego& a, UnidadDeObra* u) { a.DesasociarUnidad(u); });
}

void QuitarDeArticulosBanco(Elemento& elemento) {
  QuitarDe(
      elemento, [](ArticuloPliegoQuery& c, Elemento* e) { c.CondicionElemento(e); },
      [](ArticuloPliego& a, Elemento* e) { a.DesasociarElemento(e); });
}

void QuitarDeArticulosBanco(CapituloUnidades& capitulo) {
  QuitarDe(
      capitulo, [](ArticuloPliegoQuery& c, CapituloUnidades* k) { c.CondicionCapituloUnidades(k); },
      [](ArticuloPliego& a, CapituloUnidades* k) { a.DesasociarCapituloUnidades(k); });
}

void QuitarDeArticulosBanco(CapituloElementos& capitulo) {
  QuitarDe(
      capitulo, [](ArticuloPliegoQuery& c, CapituloElementos* k) { c.CondicionCapituloElementos(k); },
      [](ArticuloPliego& a, CapituloElementos* k) { a.DesasociarCapituloElementos(k); });
}

void QuitarDeArticulosBanco(Presupuesto& presupuesto) {
  QuitarDe(
      presupuesto, [](ArticuloPliegoQuery& c, Presupuesto* p) { c.CondicionPresupuesto(p); },
      [](ArticuloPliego& a, Presupuesto* p) { a.DesasociarPresupuesto(p); });
}

void LlevarArticulosACopia(CapituloUnidades& origen, CapituloUnidades& copia) {
  LlevarArticulos(origen, copia,
                  [](ArticuloPliego& a, CapituloUnidades* k) { a.AsociarCapituloUnidades(k); });
}

void LlevarArticulosACopia(CapituloElementos& origen, CapituloElementos& copia) {
  LlevarArticulos(origen, copia,
                  [](ArticuloPliego& a, CapituloElementos* k) { a.AsociarCapituloElementos(k); });
}

// `crear` reaches each article's TrasladarAsociaciones unchanged. With true, the objects the
// target lacks are copied there before they are listed.
void TrasladarArticulosDe(UnidadDeObra& unidad, PtBase* destino, bool crear) {
  Trasladar(unidad, destino, crear);
}

void TrasladarArticulosDe(Elemento& elemento, PtBase* destino, bool crear) {
  Trasladar(elemento, destino, crear);
}
