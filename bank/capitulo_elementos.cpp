// CapituloElementos: declaration, code and lists, the collectors, the delete and the copy.
#include "bank/capitulo_elementos.h"

#include "bank/clases_banco.h"
#include "specs/articulos_banco.h"
#include "specs/concepto_parametrico.h"

KALVIO_CLASE(CapituloElementos, Turno);

using ArbolElementos = ArbolCapitulos<CapituloElementos>;

void CapituloElementos::AsignarCodigo(const PtString& codigo) {
  ArbolElementos::AsignarCodigo(*this, codigo);
}

PtString CapituloElementos::ObtenerCodigo() const { return ArbolElementos::ObtenerCodigo(*this); }

void CapituloElementos::AnadirElemento(Elemento* elemento) { Comprobar(elementos_.Append(elemento)); }

void CapituloElementos::QuitarElemento(Elemento* elemento) { QuitarObjetoExplicito(elemento); }

void CapituloElementos::QuitarObjetoExplicito(PtObject* objeto) {
  ArbolElementos::QuitarExplicito(*this, objeto);
}

void CapituloElementos::AnadirArticuloPliego(PtObject* articulo) {
  ArbolElementos::AnadirArticuloPliego(*this, articulo);
}

void CapituloElementos::QuitarArticuloPliego(PtObject* articulo) {
  ArbolElementos::QuitarArticuloPliego(*this, articulo);
}

void CapituloElementos::DesasociarArticulosPliego() { QuitarDeArticulosBanco(*this); }

void CapituloElementos::LlevarArticulosA(CapituloElementos& copia) { LlevarArticulosACopia(*this, copia); }

void CapituloElementos::Reunir(PtObjectSet& resultado, int modo, bool parametricos) {
  // Mode 0 on a chapter that has subchapters adds nothing; ReunirConceptos passes parametricos
  // true and skips this test.
  if (!parametricos && modo == 0 && subcapitulos_.GetNum() > 0) return;
  PtBase* base = GetBase();
  // The visitor's answer decides whether Recorrer goes on into the chapter's subchapters, so only
  // mode 3 gathers below this chapter.
  ArbolElementos::Recorrer(*this, [&](CapituloElementos& capitulo) {
    arbol_capitulos::AnadirPorPrefijo<Elemento>(base, capitulo.codigo_, resultado, false);
    // Prefix matches come first, then only explicit elements whose code does not begin with the
    // chapter's code, so one chapter never adds an element twice.
    arbol_capitulos::AnadirExplicitosSinPrefijo<Elemento>(capitulo.elementos_, capitulo.codigo_, resultado);
    if (parametricos)
      arbol_capitulos::AnadirPorPrefijo<ConceptoParametrico>(base, capitulo.codigo_, resultado, true);
    return modo == 3;
  });
}

void CapituloElementos::ReunirElementos(PtObjectSet& resultado, int modo) {
  Reunir(resultado, modo, false);
  // Only mode 3 reaches several chapters, whose results can overlap (an element listed in one
  // chapter whose code begins with another's), so only it removes duplicates.
  if (modo == 3) QuitarDuplicados(resultado);
}

void CapituloElementos::ReunirConceptos(PtObjectSet& resultado, int modo) {
  Reunir(resultado, modo, true);
  if (modo == 3) QuitarDuplicados(resultado);
}

void CapituloElementos::ReunirElementosPorCodigo(PtObjectSet& resultado) {
  PtBase* base = GetBase();
  ArbolElementos::Recorrer(*this, [&](CapituloElementos& capitulo) {
    const int antes = resultado.GetNum();
    arbol_capitulos::AnadirPorPrefijo<Elemento>(base, capitulo.codigo_, resultado, false);
    // The walk goes into the subchapters only when this chapter found nothing by code. Example:
    // chapter 01 finding 01A stops there; finding none, each subchapter tries in turn with the
    // same rule.
    return resultado.GetNum() == antes;
  });
}

void CapituloElementos::ReunirConceptosParametricos(PtObjectSet& resultado) {
  // Only this chapter's code; subchapters are not visited.
  arbol_capitulos::AnadirPorPrefijo<ConceptoParametrico>(GetBase(), codigo_, resultado, true);
}

int CapituloElementos::Delete(int depth, int lock, int watch) {
  return ArbolElementos::Borrar(*this, depth, lock, watch);
}

CapituloElementos* CapituloElementos::CopiarABase(PtBase* destino, bool soloAscendientes) {
  return ArbolElementos::CopiarABase<IteradorCapituloElementos, CapituloElementosAllSet>(*this, destino,
                                                                                         soloAscendientes);
}

void BuscarCapitulosElementosRaiz(PtObjectSet& resultado) { ArbolElementos::Raices(resultado); }

void BorrarCapitulosElementosVacios(PtBase* base) {
  // The collector given to BorrarVacios gathers in mode 3, so the set it judges by holds the
  // elements of the chapter's whole subtree.
  ArbolElementos::BorrarVacios(base, [](CapituloElementos& capitulo, PtObjectSet& encontrados) {
    capitulo.ReunirElementos(encontrados, 3);
  });
}
