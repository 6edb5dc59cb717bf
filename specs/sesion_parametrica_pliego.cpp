// The specification texts of the open concept: read level by level from the library, and turned
// into articles, facets and paragraphs of the target bank's specification document.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "core/literales.h"
#include "persistence/ambito_geografico.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "specs/capitulo_conceptos.h"
#include "specs/faceta_pliego.h"
#include "specs/interfaz_dll_parametrica.h"
#include "specs/parrafo_pliego.h"
#include "specs/pliego.h"
#include "specs/sesion_parametrica.h"

namespace {

// Inserts "\r" before every "\n" that does not follow a "\r".
std::string FinesDeLineaCrLf(const std::string& texto) {
  std::string r;
  r.reserve(texto.size() + 8);
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // A "\n" gets a "\r" only when it starts the text or follows some other character: "a\nb"
    // becomes "a\r\nb", while "a\r\nb" and "\r\n" are copied unchanged.
    if (texto[i] == '\n' && (i == 0 || texto[i - 1] != '\r')) r += '\r';
    r += texto[i];
  }
  return r;
}

// Splits off the text before the first "\" (the whole text when there is none).
std::string Separar(std::string& lista) {
  const std::size_t barra = lista.find('\\');
  std::string primero = lista.substr(0, barra);
  // Keeping only what follows the "\" means "A\B\" yields "A", then "B", and then leaves an empty
  // list, so a trailing "\" never gives an empty last item; an empty list yields one empty string.
  lista = barra == std::string::npos ? std::string() : lista.substr(barra + 1);
  return primero;
}

// One level read from the library: the code opened with BdcLee, its title (used for article
// titles), the flag passed to BdcPliego or BdcCodParrafo, and whether BdcCalcula runs with the
// session options before reading.
struct Nivel {
  PtString codigo;
  PtString titulo;
  int bandera = 0;
  bool calcular = false;
};

// The concept chapters from `capitulo` up (held by the caller's list), stopping at one met before.
std::vector<Nivel> NivelesDeCapitulos(CapituloConceptos* capitulo) {
  std::vector<Nivel> niveles;
  // Codes already walked, compared as narrow strings, so a parent chain that loops back ends
  // instead of running forever.
  std::set<std::string> vistos;
  Retenido<CapituloConceptos> actual(capitulo);
  while (actual) {
    const std::string codigo = actual->ObtenerCodigo().Narrow();
    if (!vistos.insert(codigo).second) break;
    // Chapter levels use flag 0 and are never computed.
    niveles.push_back({actual->ObtenerCodigo(), actual->ObtenerTitulo(), 0, false});
    // The walk ends when CapituloPadre answers null.
    actual = Retenido<CapituloConceptos>(actual->CapituloPadre());
  }
  return niveles;
}

// Passed to NuevoEnBaseComprobado as the status check, and applied to every Assign, Store and
// transaction status below.
void ComprobarPliego(int estado) { ComprobarEstadoBase(estado); }

// Looks up a T by code among all the T objects of the base. The object found is Remembered, so the
// caller holds it. A miss, or a match of another class, answers null with no hold taken.
template <class T, class Cursor>
T* BuscarEn(PtBase* base, const PtString& codigo) {
  PtAllSetOf<T> todos(base);
  Cursor cursor(&todos);
  T* objeto = dynamic_cast<T*>(cursor.BuscarCodigo(codigo));
  if (objeto) objeto->Remember();
  return objeto;
}

}  // namespace

// Returns the texts of the open concept's levels in reading order, or an empty list when no
// concept is open. Facet-type specifications (types 1 and 3) add a header and a text for each
// facet; other types add one text for each paragraph code.
ListaAcotada<PtString> SesionParametrica::TextosPliego() {
  ListaAcotada<PtString> textos;
  if (!Abierto()) return textos;
  Retenido<CapituloConceptos> capitulo;
  // Without a parametric concept under codigo_, no chapter levels follow the two fixed ones.
  if (auto* concepto = dynamic_cast<ConceptoParametrico*>(iterador_.BuscarCodigo(codigo_)))
    capitulo = Retenido<CapituloConceptos>(concepto->Capitulo());
  PtBase* base = propietario_ ? propietario_->GetBase() : nullptr;
  // Facet titles for the headers come from the owner's database; without one the set is null and
  // headers carry no title.
  std::unique_ptr<FacetaPliegoAllSet> facetas(base ? new FacetaPliegoAllSet(base) : nullptr);
  IteradorFacetaPliego cursorFacetas(facetas.get());

  const int tipo = interfaz_->BdcTipoPliego();
  const bool modoFacetas = tipo == 1 || tipo == 3;
  const PtString derivado = CodigoDerivado();
  std::vector<Nivel> niveles;
  // The computed derived level (flag 1) comes before the concept's own code in facet mode and
  // after it otherwise.
  if (modoFacetas) {
    niveles.push_back({derivado, {}, 1, true});
    niveles.push_back({codigo_, {}, 0, false});
  } else {
    niveles.push_back({codigo_, {}, 0, false});
    niveles.push_back({derivado, {}, 1, true});
  }
  for (Nivel& n : NivelesDeCapitulos(capitulo.Liberar())) niveles.push_back(n);

  for (const Nivel& nivel : niveles) {
    const int h = interfaz_->BdcLee(nivel.codigo);
    // A handle of 0 means the library has no such level; it is skipped and is not closed.
    if (h == 0) continue;
    if (nivel.calcular) interfaz_->BdcCalcula(h, opciones_.data(), static_cast<int>(opciones_.size()));
    if (modoFacetas) {
      // Mode 0 lists the level's facet codes separated by "\"; modes 1 and 3 give the two texts of
      // one facet.
      std::string lista = interfaz_->BdcPliego(h, 0, nivel.bandera, nullptr, "").Narrow();
      while (!lista.empty()) {
        const std::string s = Separar(lista);
        const std::string r = interfaz_->BdcPliego(h, 1, nivel.bandera, s.c_str(), nullptr).Narrow();
        const std::string q = interfaz_->BdcPliego(h, 3, nivel.bandera, s.c_str(), nullptr).Narrow();
        if (r.empty() && q.empty()) continue;
        // Every entry but the first in the list gets a leading CRLF: a later facet whose stored
        // title is "X" adds the header "\r\nX\r\n\r\n" and then its text. The mode-1 text is taken
        // as it is; only when it is empty is the mode-3 text used, with its line ends made CRLF.
        std::string cabecera = textos.Numero() > 0 ? "\r\n" : "";
        if (facetas) {
          if (auto* faceta = dynamic_cast<FacetaPliego*>(cursorFacetas.BuscarCodigo(PtString(s.c_str()))))
            cabecera += faceta->Texto().Narrow();
        }
        cabecera += "\r\n\r\n";
        textos.Anadir(PtString(cabecera.c_str()));
        textos.Anadir(PtString((r.empty() ? FinesDeLineaCrLf(q) : r).c_str()));
      }
    } else {
      std::string lista = interfaz_->BdcCodParrafo(h, nivel.bandera, 0, "").Narrow();
      // A do-while, so a level whose code list is empty still asks once for the text of an empty
      // code.
      do {
        const std::string s = Separar(lista);
        textos.Anadir(interfaz_->BdcTexParrafo(3, PtString(s.c_str())));
      } while (!lista.empty());
    }
    // Each opened handle is closed before the next level is read.
    interfaz_->BdcCierra(h);
  }
  return textos;
}

// Adds to destino's specification document one article for each level that has facets, with one
// paragraph for each facet that has text. It returns the derived level's article, held for the
// caller. It answers null when no concept is open, destino is null, the type is not 1 or 3, or the
// bank has no document.
ArticuloPliego* SesionParametrica::CrearArticulosPliego(Banco* origen, Banco* destino, bool elemento) {
  if (!Abierto() || !destino) return nullptr;
  PtBase* base = destino->GetBase();
  // The general geographic scope of every paragraph.
  Retenido<AmbitoGeografico> general(BuscarEn<AmbitoGeografico, IteradorAmbitoGeografico>(base, "GE"));
  // The general scope is looked up, or made, before the type and document checks, so it may be
  // stored even when this returns null.
  if (!general) {
    auto* nuevo = NuevoEnBaseComprobado<AmbitoGeografico>(ComprobarPliego, base);
    Retenido<AmbitoGeografico> creado(nuevo);
    nuevo->AsignarCodigo("GE");
    nuevo->AsignarTexto(PtString(BuscarLiteral("L_FIEBPLIL_1").c_str()));
    ComprobarPliego(nuevo->Store(0));
    general = std::move(creado);
  }
  const int tipo = interfaz_->BdcTipoPliego();
  if (tipo != 1 && tipo != 3) return nullptr;
  Retenido<Pliego> pliego(ObtenerPliegoBanco(base));
  if (!pliego) return nullptr;

  std::vector<Nivel> niveles;
  Retenido<CapituloConceptos> capitulo;
  // The concept's own level, titled with its summary, is added only when the concept is found; the
  // derived level, titled with Texto(), is always added.
  auto* concepto = dynamic_cast<ConceptoParametrico*>(iterador_.BuscarCodigo(codigo_));
  if (concepto) {
    capitulo = Retenido<CapituloConceptos>(concepto->Capitulo());
    niveles.push_back({codigo_, concepto->ResumenConcepto(), 0, false});
  }
  niveles.push_back({CodigoDerivado(), Texto(), 1, true});
  for (Nivel& n : NivelesDeCapitulos(capitulo.Liberar())) niveles.push_back(n);

  // Each article made is listed in the document as soon as it is stored: the document writes only
  // what is appended (its last stretch), so no stored article is left unlisted by an error.
  Retenido<ArticuloPliego> resultado;
  for (const Nivel& nivel : niveles) {
    const int h = interfaz_->BdcLee(nivel.codigo);
    if (h == 0) continue;
    // Closes the handle however the iteration ends: through the continues below, at the end of the
    // body, or on an exception.
    struct Cierre {
      InterfazDllParametrica* interfaz;
      int h;
      ~Cierre() { interfaz->BdcCierra(h); }
    } cierre{interfaz_, h};
    if (nivel.calcular) interfaz_->BdcCalcula(h, opciones_.data(), static_cast<int>(opciones_.size()));
    std::string lista = interfaz_->BdcPliego(h, 0, nivel.bandera, nullptr, "").Narrow();
    if (lista.empty()) continue;
    // An article already titled like the level is left as it is and the level is skipped, so
    // calling again adds no duplicate; when this is the derived level, nothing is returned for it.
    if (Retenido<ArticuloPliego> existente(pliego->ArticuloTitulado(nivel.titulo)); existente) continue;
    auto* nuevo = new ArticuloPliego();
    Retenido<ArticuloPliego> articulo(nuevo);
    nuevo->AsignarTitulo(nivel.titulo);
    ComprobarPliego(nuevo->Assign(base));
    // Orders count from 1 in the order the articles are made: a document with 3 articles gives the
    // new one order 4.
    nuevo->AsignarOrden(pliego->NumeroArticulos() + 1);
    {
      // Stored and listed together: a failure leaves neither.
      PtTransaction alta(base);
      ComprobarPliego(alta.Status());
      ComprobarPliego(nuevo->Store(0));
      pliego->AnadirArticuloGuardado(nuevo);
      ComprobarPliego(alta.Commit());
    }

    // Only the concept and chapter levels are tied to a bank chapter; the derived level's article
    // is not.
    if (nivel.bandera != 1) {
      // The bank chapter of the level's code: the target's, a copy of the source's, or a new one.
      if (elemento) {
        Retenido<CapituloElementos> cap(
            dynamic_cast<CapituloElementos*>(destino->BuscarCapituloElementosPorCodigo(nivel.codigo)));
        // The source's chapter is copied into the target only when a source other than the target
        // is given.
        if (!cap && origen && origen != destino) {
          if (Retenido<CapituloElementos> fuente(
                  dynamic_cast<CapituloElementos*>(origen->BuscarCapituloElementosPorCodigo(nivel.codigo)));
              fuente)
            cap = Retenido<CapituloElementos>(fuente->CopiarABase(base, true));
        }
        if (!cap) {
          auto* c = NuevoEnBaseComprobado<CapituloElementos>(ComprobarPliego, base);
          cap = Retenido<CapituloElementos>(c);
          c->AsignarCodigo(nivel.codigo);
          c->AsignarTitulo(nivel.titulo);
          ComprobarPliego(c->Store(0));
        }
        nuevo->AsociarCapituloElementos(cap.get());
      } else {
        Retenido<CapituloUnidades> cap(
            dynamic_cast<CapituloUnidades*>(destino->BuscarCapituloUnidadesPorCodigo(nivel.codigo)));
        if (!cap && origen && origen != destino) {
          if (Retenido<CapituloUnidades> fuente(
                  dynamic_cast<CapituloUnidades*>(origen->BuscarCapituloUnidadesPorCodigo(nivel.codigo)));
              fuente)
            cap = Retenido<CapituloUnidades>(fuente->CopiarABase(base, true));
        }
        if (!cap) {
          auto* c = NuevoEnBaseComprobado<CapituloUnidades>(ComprobarPliego, base);
          cap = Retenido<CapituloUnidades>(c);
          c->AsignarCodigo(nivel.codigo);
          c->AsignarTitulo(nivel.titulo);
          ComprobarPliego(c->Store(0));
        }
        nuevo->AsociarCapituloUnidades(cap.get());
      }
      // Stores the article again so that the chapter link is kept.
      ComprobarPliego(nuevo->Store(0));
    }

    // One paragraph per facet with text. A trailing "\" adds no empty facet code.
    while (!lista.empty()) {
      const std::string t = Separar(lista);
      const PtString codigoFaceta(t.c_str());
      // A facet missing from the target is made with just its code.
      Retenido<FacetaPliego> faceta(BuscarEn<FacetaPliego, IteradorFacetaPliego>(base, codigoFaceta));
      if (!faceta) {
        auto* f = NuevoEnBaseComprobado<FacetaPliego>(ComprobarPliego, base);
        faceta = Retenido<FacetaPliego>(f);
        f->AsignarCodigo(codigoFaceta);
        ComprobarPliego(f->Store(0));
      }
      const PtString m = interfaz_->BdcPliego(h, 1, nivel.bandera, t.c_str(), nullptr);
      const std::string p =
          FinesDeLineaCrLf(interfaz_->BdcPliego(h, 3, nivel.bandera, t.c_str(), nullptr).Narrow());
      // Unlike TextosPliego, both texts are kept: the mode-3 text, made CRLF, as the main text and
      // the mode-1 text as the second.
      if (p.empty() && m.IsEmpty()) continue;
      // Paragraph codes join the level code and the facet code: level "C01" and facet "F2" give
      // "C01_F2". A paragraph already stored under that code is reused with its texts unchanged.
      const PtString codigoParrafo((nivel.codigo.Narrow() + "_" + t).c_str());
      Retenido<ParrafoPliego> parrafo(BuscarEn<ParrafoPliego, IteradorParrafoPliego>(base, codigoParrafo));
      if (!parrafo) {
        auto* nuevoParrafo = NuevoEnBaseComprobado<ParrafoPliego>(ComprobarPliego, base);
        parrafo = Retenido<ParrafoPliego>(nuevoParrafo);
        nuevoParrafo->AsignarCodigo(codigoParrafo);
        nuevoParrafo->AnadirAmbitoGeografico(general.get());
        nuevoParrafo->AsignarFaceta(faceta.get());
        nuevoParrafo->PonerTexto(PtString(p.c_str()));
        nuevoParrafo->PonerTexto2(m);
        ComprobarPliego(nuevoParrafo->Store(0));
      }
      bool presente = false;
      // Each paragraph fetched from the article's list comes held and is released right after the
      // comparison; the scan stops at the first match, so a paragraph is never added twice.
      for (int k = 0; k < nuevo->Parrafos().GetNum() && !presente; ++k) {
        ParrafoPliego* ya = nullptr;
        if (nuevo->Parrafos().Get(ya, k) < 0 || !ya) continue;
        presente = ya == parrafo.get();
        ya->Forget();
      }
      if (!presente) nuevo->AnadirParrafo(parrafo.get());
      // The article is stored after each facet, so each paragraph link is written as it is made.
      ComprobarPliego(nuevo->Store(0));
    }
    // Only the derived level's article is kept as the result.
    if (nivel.bandera == 1) resultado = std::move(articulo);
  }
  // Hands the hold to the caller; the result is null when no derived article was made in this
  // call.
  return resultado.Liberar();
}
