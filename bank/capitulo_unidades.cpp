// CapituloUnidades: declaration, code and lists, the collectors, the delete and the copy.
#include "bank/capitulo_unidades.h"

#include "bank/clases_banco.h"
#include "specs/articulos_banco.h"
#include "specs/concepto_parametrico.h"
#include "works/presupuesto.h"

KALVIO_CLASE(CapituloUnidades, Turno);

using ArbolUnidades = ArbolCapitulos<CapituloUnidades>;

void CapituloUnidades::AsignarCodigo(const PtString& codigo) { ArbolUnidades::AsignarCodigo(*this, codigo); }

PtString CapituloUnidades::ObtenerCodigo() const { return ArbolUnidades::ObtenerCodigo(*this); }

void CapituloUnidades::AnadirUnidad(UnidadDeObra* unidad) { Comprobar(unidades_.Append(unidad)); }

void CapituloUnidades::QuitarUnidad(UnidadDeObra* unidad) { QuitarObjetoExplicito(unidad); }

void CapituloUnidades::QuitarObjetoExplicito(PtObject* objeto) {
  ArbolUnidades::QuitarExplicito(*this, objeto);
}

void CapituloUnidades::AnadirArticuloPliego(PtObject* articulo) {
  ArbolUnidades::AnadirArticuloPliego(*this, articulo);
}

void CapituloUnidades::QuitarArticuloPliego(PtObject* articulo) {
  ArbolUnidades::QuitarArticuloPliego(*this, articulo);
}

void CapituloUnidades::DesasociarArticulosPliego() { QuitarDeArticulosBanco(*this); }

void CapituloUnidades::LlevarArticulosA(CapituloUnidades& copia) { LlevarArticulosACopia(*this, copia); }

void CapituloUnidades::Reunir(PtObjectSet& resultado, int modo, bool presupuestos, bool parametricos,
                              int16_t* soloUnidades) {
  // Only the plain unit collector stops here: on a chapter with subchapters, mode 0 adds nothing
  // unless budgets are asked for.
  if (!presupuestos && modo == 0 && subcapitulos_.GetNum() > 0) return;
  PtBase* base = GetBase();
  // Recorrer descends into the subchapters only when the visitor answers true, so any mode but 3
  // gathers this chapter alone.
  ArbolUnidades::Recorrer(*this, [&](CapituloUnidades& capitulo) {
    arbol_capitulos::AnadirPorPrefijo<UnidadDeObra>(base, capitulo.codigo_, resultado, false);
    arbol_capitulos::AnadirExplicitosSinPrefijo<UnidadDeObra>(capitulo.unidades_, capitulo.codigo_,
                                                              resultado);
    // The count after the units marks where budgets and parametric concepts start, so the test
    // below can tell whether this chapter added any.
    const int trasUnidades = resultado.GetNum();
    if (presupuestos) arbol_capitulos::AnadirPorPrefijo<Presupuesto>(base, capitulo.codigo_, resultado, true);
    if (parametricos)
      arbol_capitulos::AnadirPorPrefijo<ConceptoParametrico>(base, capitulo.codigo_, resultado, true);
    // Example: 5 entries after the units and one budget found makes 6, so soloUnidades becomes 0;
    // nothing sets it back, so one such chapter anywhere in the walk clears it.
    if (soloUnidades && resultado.GetNum() > trasUnidades) *soloUnidades = 0;
    return modo == 3;
  });
}

void CapituloUnidades::ReunirUnidades(PtObjectSet& resultado, int modo) {
  Reunir(resultado, modo, false, false, nullptr);
  // Only mode 3 gathers from several chapters, whose prefix and explicit results can overlap, so
  // only it removes duplicates.
  if (modo == 3) QuitarDuplicados(resultado);
}

void CapituloUnidades::ReunirUnidadesYPresupuestos(PtObjectSet& resultado, int modo) {
  Reunir(resultado, modo, true, false, nullptr);
  if (modo == 3) QuitarDuplicados(resultado);
}

void CapituloUnidades::ReunirConceptos(PtObjectSet& resultado, int16_t& soloUnidades, int modo) {
  // Starts at 1; only a chapter that adds a budget or parametric concept clears it.
  soloUnidades = 1;
  Reunir(resultado, modo, true, true, &soloUnidades);
  if (modo == 3) QuitarDuplicados(resultado);
}

void CapituloUnidades::ReunirUnidadesPorCodigo(PtObjectSet& resultado) {
  PtBase* base = GetBase();
  ArbolUnidades::Recorrer(*this, [&](CapituloUnidades& capitulo) {
    const int antes = resultado.GetNum();
    arbol_capitulos::AnadirPorPrefijo<UnidadDeObra>(base, capitulo.codigo_, resultado, false);
    // The walk descends only from a chapter whose code found no unit; each subchapter applies the
    // same rule.
    return resultado.GetNum() == antes;
  });
}

void CapituloUnidades::ReunirConceptosParametricos(PtObjectSet& resultado) {
  // This chapter's code only; the subchapters are not visited.
  arbol_capitulos::AnadirPorPrefijo<ConceptoParametrico>(GetBase(), codigo_, resultado, true);
}

void CapituloUnidades::ReunirPresupuestos(PtObjectSet& resultado) {
  // Budgets matched by this chapter's code alone, without the units or the subchapters.
  arbol_capitulos::AnadirPorPrefijo<Presupuesto>(GetBase(), codigo_, resultado, true);
}

int CapituloUnidades::Delete(int depth, int lock, int watch) {
  return ArbolUnidades::Borrar(*this, depth, lock, watch);
}

CapituloUnidades* CapituloUnidades::CopiarABase(PtBase* destino, bool soloAscendientes) {
  return ArbolUnidades::CopiarABase<IteradorCapituloUnidades, CapituloUnidadesAllSet>(*this, destino,
                                                                                      soloAscendientes);
}

void BuscarCapitulosUnidadesRaiz(PtObjectSet& resultado) { ArbolUnidades::Raices(resultado); }

void BorrarCapitulosUnidadesVacios(PtBase* base) {
  // Mode 3 makes the callback gather the units of the chapter's whole subtree, explicit and by
  // code, for BorrarVacios to judge by.
  ArbolUnidades::BorrarVacios(base, [](CapituloUnidades& capitulo, PtObjectSet& encontrados) {
    capitulo.ReunirUnidades(encontrados, 3);
  });
}
