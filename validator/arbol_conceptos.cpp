// ValidarFiebdc: the concept tree after a run - the root and its chapters, each node made once with
// the working database's object it stands for, coloured red where its stored amount differs from
// the amount the file states.
#include <memory>
#include <string>

#include "bank/banco.h"
#include "bank/capitulo_unidades.h"
#include "core/conversiones.h"
#include "core/dinero.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"
#include "platform/toolkit/file_chooser.h"
#include "platform/toolkit/table.h"
#include "validator/controls/item_fieb.h"
#include "validator/validar_fiebdc.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/partida.h"
#include "works/presupuesto.h"

namespace {

// Position that IndiceConcepto returns for a code that is not among the file's concepts, so
// ExpandirConcepto knows to skip that child.
constexpr int kSinConcepto = 2147483647;

// The pictures of a node: closed, open, selected (each a picture and its mask).
struct Imagenes {
  int cerrada, abierta, seleccionada;
};

// Maps a concept type to its picture ids. Only a chapter shows a different picture when selected;
// every type not listed falls to the default.
Imagenes ImagenesDeTipo(int32_t tipo) {
  switch (tipo) {
    case ConceptoRaizPresupuesto:
      return {1001, 1001, 1001};
    case ConceptoRaizBanco:
      return {1015, 1015, 1015};
    case ConceptoCapitulo:
      return {1003, 1003, 1013};
    case ConceptoPresupuesto:
      return {1009, 1009, 1009};
    case ConceptoPorcentaje:
      return {1007, 1007, 1007};
    case ConceptoPartidaAlzada:
      return {1011, 1011, 1011};
    default:
      return {1005, 1005, 1005};
  }
}

// Each id is paired with the id right after it as its mask, drawn on the system window colour. For
// example, a chapter's closed picture 1003 takes 1004 as its mask, so the ids come in pairs.
void PonerImagenes(ItemFieb& nodo, const Imagenes& imagenes) {
  const ZafColorRef fondo = ZafSysColor(ZafSystemColor::Window);
  nodo.PonerImagenCerrada(imagenes.cerrada, imagenes.cerrada + 1, fondo);
  nodo.PonerImagenAbierta(imagenes.abierta, imagenes.abierta + 1, fondo);
  nodo.PonerImagenSeleccionada(imagenes.seleccionada, imagenes.seleccionada + 1, fondo);
}

// Black when the stored and stated amounts agree, light red when they differ; the background stays
// default.
void Colorear(ZafWindowObject& objeto, bool iguales) {
  objeto.SetTextColor(iguales ? ZAF_CLR_BLACK : ZAF_CLR_LIGHTRED, ZAF_CLR_DEFAULT);
}

// The object at a position of a set, held; null when the entry does not load.
PtObject* Objeto(PtObjectSet& conjunto, int posicion) {
  // Get answers nonzero on failure, and then no object is returned. Callers wrap the result in
  // Retenido so its hold is given up.
  PtObject* objeto = nullptr;
  if (conjunto.Get(objeto, posicion) != 0) return nullptr;
  return objeto;
}

}  // namespace

// Rebuilds the tree from nothing on every call. The local struct's destructor puts the normal
// pointer back on every return path. The tree is left empty when there is no working database, no
// concept, or a root without chapters.
void ValidarFiebdc::MostrarFichero() {
  ZafShowWaitPointer(true);
  struct Puntero {
    ~Puntero() { ZafShowWaitPointer(false); }
  } normal;
  if (!arbol_) return;
  arbol_->Clear();
  if (ZafWindowObject* fichero = GetObject(L"FICHERO"))
    fichero->SetText(ConvertirAUnicode(ejecucion_.RutaLeida()));
  Obra* obra = BaseLocal() ? BaseLocal()->ObtenerObra() : nullptr;
  if (ZafWindowObject* titulo = GetObject(L"TITULO"); titulo && obra)
    titulo->SetText(obra->ObtenerTitulo().Wide().c_str());
  // The file and work titles are shown before this check, so they appear even when no tree can be
  // built.
  if (!BaseLocal() || ejecucion_.Conceptos().Numero() == 0) return;
  // Concept 0 is taken as the root of the file.
  const ConceptoFiebdc raiz = ejecucion_.Conceptos()[0];
  std::unique_ptr<ItemFieb> nodo;
  // In bank mode the root stands for the bank and gets no amount check. Otherwise it stands for
  // the material execution budget and is coloured.
  if (EsBancoDeDatos()) {
    CapituloUnidadesOnDemandLSet capitulos(BaseLocal()->ObtenerBase());
    BuscarCapitulosUnidadesRaiz(capitulos);
    if (capitulos.GetNum() == 0) return;
    nodo = std::make_unique<ItemFieb>(raiz.Codigo(), raiz.Resumen(), ItemFieb::kSinNumero,
                                      BaseLocal()->ObtenerBanco(), ItemFieb::kSinNumero);
    PonerImagenes(*nodo, ImagenesDeTipo(ConceptoRaizBanco));
  } else {
    Retenido<Presupuesto> material(obra ? obra->PresupuestoEjecucionMaterial() : nullptr);
    if (!material || material->Capitulos().GetNum() == 0) return;
    nodo = std::make_unique<ItemFieb>(raiz.Codigo(), raiz.Resumen(), ItemFieb::kSinNumero, material.get(),
                                      ItemFieb::kSinNumero);
    PonerImagenes(*nodo, ImagenesDeTipo(ConceptoRaizPresupuesto));
    // Both amounts are rounded to the file's DC decimals before comparing, so that digits beyond
    // those decimals do not colour the root.
    const int decimales = ejecucion_.DecimalesDC();
    Colorear(*nodo, RedondearDecimales(material->Importe().Valor(), decimales) ==
                        RedondearDecimales(raiz.PrecioFichero(), decimales));
  }
  // The identifier is the concept's position, and ExpandirNodoActual reads it back to expand. The
  // root is concept 0.
  nodo->SetIdentifier(0);
  // Only the direct children are made here (expandir is false). Deeper levels wait until
  // ExpandirNodoActual opens each node.
  ExpandirConcepto(0, nodo.get(), false);
  if (nodo->ItemCount() > 0) {
    nodo->PonerExpandible(true);
    nodo->SetExpanded(true);
  }
  // The root is current whatever had the focus before, so the table and the amounts that follow
  // are the root's, as on the window's first run.
  ItemFieb* raizArbol = nodo.get();
  arbol_->Add(nodo.release());
  raizArbol->PonerSeleccionado(true);
}

// Builds one node bound to objeto, colours it, and appends it under padre. When expandir is set
// and the node has children, it recurses through ExpandirConcepto. factor scales only a partida's
// file price.
void ValidarFiebdc::CrearNodo(int posicion, PtObject* objeto, ZafWindow* padre, bool expandir,
                              double factor) {
  const ConceptoFiebdc concepto = ejecucion_.Conceptos()[posicion];
  auto nodo = std::make_unique<ItemFieb>(concepto.Codigo(), concepto.Resumen(), ItemFieb::kSinNumero, objeto,
                                         ItemFieb::kSinNumero);
  int hijos = 0;
  const bool banco = EsBancoDeDatos();
  if (concepto.Tipo() == ConceptoCapitulo) {
    // In bank mode budget chapters are not coloured, and a unit chapter only counts its
    // subchapters.
    if (auto* capitulo = dynamic_cast<CapituloPresupuesto*>(objeto); capitulo && !banco) {
      hijos = capitulo->Subcapitulos().GetNum();
      const uint8_t decimales = capitulo->DecimalesDC();
      Colorear(*nodo, capitulo->ImporteAlmacenado().Igual(Dinero(concepto.PrecioFichero(), decimales)));
    } else if (auto* deUnidades = dynamic_cast<CapituloUnidades*>(objeto)) {
      hijos = deUnidades->Subcapitulos().GetNum();
    }
  } else if (auto* partida = dynamic_cast<Partida*>(objeto); partida && !banco) {
    const uint8_t decimales = partida->DecimalesDC();
    const Dinero precio(concepto.PrecioFichero(), decimales);
    // The file price is scaled by the line's factor times yield before comparing with Importe1.
    // For example, factor 1 and yield 2.5 turn a price of 10 into 25, at the partida's decimals.
    Colorear(*nodo, partida->Importe1().Igual(Dinero(precio.Valor() * factor, decimales)));
  }
  PonerImagenes(*nodo, ImagenesDeTipo(concepto.Tipo()));
  // The stored position lets a later expansion find this node's concept and its lines.
  nodo->SetIdentifier(static_cast<uint32_t>(posicion));
  if (hijos > 0) {
    nodo->PonerExpandible(true);
    if (expandir) nodo->SetExpanded(true);
  }
  ItemFieb* hecho = nodo.get();
  padre->Add(nodo.release());
  // Children are added only after the node is in the tree, so they hang under a node already
  // placed.
  if (hijos > 0 && expandir) ExpandirConcepto(posicion, hecho, true);
}

// Budget mode pairs each child object with the decomposition line at the same position. Bank mode
// walks unit chapters, with no lines and a factor of 0.
void ValidarFiebdc::ExpandirConcepto(int posicion, ZafWindow* nodo, bool expandir) {
  const ConceptoFiebdc concepto = ejecucion_.Conceptos()[posicion];
  const int32_t tipo = concepto.Tipo();
  auto* item = dynamic_cast<ItemFieb*>(nodo);
  if (!BaseLocal() || !item) return;
  if (!EsBancoDeDatos()) {
    // Only the root and chapters with decomposition lines can have children in budget mode.
    if ((tipo != ConceptoRaizPresupuesto && tipo != ConceptoCapitulo) || concepto.Lineas().Numero() == 0)
      return;
    PtObjectSet* hijos = nullptr;
    if (tipo == ConceptoRaizPresupuesto) {
      if (auto* material = dynamic_cast<Presupuesto*>(item->Objeto())) hijos = &material->Capitulos();
    } else if (auto* capitulo = dynamic_cast<CapituloPresupuesto*>(item->Objeto())) {
      // A chapter with subchapters lists those; only a chapter without any lists its partidas.
      hijos = capitulo->Subcapitulos().GetNum() > 0 ? static_cast<PtObjectSet*>(&capitulo->Subcapitulos())
                                                    : &capitulo->Partidas();
    }
    if (!hijos) return;
    // The i-th object stands for the i-th decomposition line: an object without its line, or whose
    // code is not a concept of the file, gets no node.
    const int numero = std::min(hijos->GetNum(), concepto.Lineas().Numero());
    for (int i = 0; i < numero; ++i) {
      Retenido<PtObject> objeto(Objeto(*hijos, i));
      auto* turno = dynamic_cast<Turno*>(objeto.get());
      if (!turno) continue;
      const LineaDescompuestoFiebdc& linea = concepto.Lineas()[i];
      const int indice = IndiceConcepto(turno->ObtenerCodigo().Narrow());
      if (indice == kSinConcepto) continue;
      CrearNodo(indice, objeto.get(), nodo, expandir, linea.Factor() * linea.Rendimiento());
      // The table's rows find the line of each node by it.
      if (auto* hecho = dynamic_cast<ItemFieb*>(nodo->Get(nodo->Count() - 1))) hecho->PonerLineaOrigen(i);
    }
    return;
  }
  if (tipo != ConceptoRaizBanco && tipo != ConceptoCapitulo) return;
  std::unique_ptr<CapituloUnidadesOnDemandLSet> raices;
  PtObjectSet* hijos = nullptr;
  if (tipo == ConceptoRaizBanco) {
    // The root chapters are searched afresh each time the bank root is expanded.
    raices = std::make_unique<CapituloUnidadesOnDemandLSet>(BaseLocal()->ObtenerBase());
    BuscarCapitulosUnidadesRaiz(*raices);
    hijos = raices.get();
  } else if (auto* capitulo = dynamic_cast<CapituloUnidades*>(item->Objeto())) {
    hijos = &capitulo->Subcapitulos();
  }
  if (!hijos) return;
  for (int i = 0; i < hijos->GetNum(); ++i) {
    Retenido<PtObject> objeto(Objeto(*hijos, i));
    auto* turno = dynamic_cast<Turno*>(objeto.get());
    if (!turno) continue;
    const int indice = IndiceConcepto(turno->ObtenerCodigo().Narrow());
    // Factor 0 is never used here, since partidas are coloured only outside bank mode.
    if (indice != kSinConcepto) CrearNodo(indice, objeto.get(), nodo, expandir, 0.0);
  }
}

// Expands the current node lazily, with the same wait pointer as MostrarFichero.
void ValidarFiebdc::ExpandirNodoActual() {
  ZafShowWaitPointer(true);
  struct Puntero {
    ~Puntero() { ZafShowWaitPointer(false); }
  } normal;
  ZafTreeItem* actual = arbol_ ? arbol_->CurrentItem() : nullptr;
  // A node that already has children is left alone, so expanding it again does not make its
  // children a second time.
  if (!actual || actual->ItemCount() > 0) return;
  ExpandirConcepto(static_cast<int>(actual->Identifier()), actual, false);
  // Redisplay shows the children just added.
  arbol_->Redisplay();
}
