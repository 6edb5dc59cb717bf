// Banco: finds of budgets, parametric concepts and chapters by code, the find of any concept by
// code in a fixed class order, the chapter and parametric extent views, and where-used queries.
#include <memory>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/decimales_banco.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "specs/capitulo_conceptos.h"
#include "specs/concepto_parametrico.h"
#include "specs/pliego.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/presupuesto.h"

namespace {

// The object the typed cursor finds in the extent (exact code; the cursor turns a leading "_" run
// into "!" for the classes that store codes so, and compares the others' codes as given), held
// for the caller.
template <class Cursor>
PtObject* BuscarCapituloEn(PtObjectSet* extension, const PtString& codigo) {
  // A null extent finds nothing, so no cursor is ever built over a missing extent; the
  // concept-parametric and chapter finds pass their accessor's answer straight in.
  if (!extension) return nullptr;
  Cursor cursor(extension);
  PtObject* encontrado = cursor.Buscar(codigo);
  if (encontrado) encontrado->Remember();  // the cursor gives its hold up when it goes
  // A found object reaches the caller with the extra hold taken above, which the caller ends with
  // Forget; a miss carries no hold.
  return encontrado;
}

// The same over a fresh extent of class T in the database.
template <class T, class Cursor>
PtObject* BuscarEnExtensionNueva(PtBase* base, const PtString& codigo) {
  if (!base) return nullptr;
  // The extent lives on this frame and is gone at return; the found object outlives it only
  // through the hold BuscarCapituloEn adds.
  PtAllSetOf<T> extension(base);
  return BuscarCapituloEn<Cursor>(&extension, codigo);
}

// Every object of the extent into the set, then sorted by the code member.
template <class T>
void CopiaPorCodigo(PtAllSet* extension, PtObjectSet& resultado) {
  if (!extension) return;
  // The query is made on the result set's base, not on the extent's.
  ConsultaDe<T> todos(resultado.GetBase());
  todos.Ordenar(T::kCodigo, 0);
  const int estado = extension->Query(&todos, &resultado);
  // An empty extent answers kNothingFound, which is no failure: `resultado` is left as it was and
  // nothing is checked.
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
}

// Adds the objects of class T in the database whose decimals differ from `decimales`.
template <class T>
void AnadirConOtrosDecimales(PtBase* base, int decimales, PtObjectSet& resultado) {
  PtAllSetOf<T> extension(base);
  for (int k = 0; k < extension.GetNum(); ++k) {
    T* objeto = nullptr;
    // A failed load or an empty slot is skipped, so one bad entry does not end the scan.
    if (extension.Get(objeto, k, 0) < 0 || !objeto) continue;
    if (objeto->ObtenerDecimales() != decimales) resultado.Append(objeto);
    // Get's hold is ended for every loaded object, whether or not it was appended.
    objeto->Forget();
  }
}

}  // namespace

PtObject* Banco::BuscarPresupuestoPorCodigo(const PtString& codigo) {
  // Budgets have no bank extent here: each call builds a fresh extent of every Presupuesto in the
  // database and scans it with the typed cursor.
  return BuscarEnExtensionNueva<Presupuesto, IteradorPresupuesto>(GetBase(), codigo);
}
PtObject* Banco::BuscarConceptoParametricoPorCodigo(const PtString& codigo) {
  // The accessor sorts the extent by its code index before the cursor runs, so the find sees it in
  // code order.
  return BuscarCapituloEn<IteradorConceptoParametrico>(ConceptosParametricosPorCodigo(), codigo);
}
PtObject* Banco::BuscarCapituloUnidadesPorCodigo(const PtString& codigo) {
  return BuscarCapituloEn<IteradorCapituloUnidades>(CapitulosUnidades(), codigo);
}
PtObject* Banco::BuscarCapituloElementosPorCodigo(const PtString& codigo) {
  return BuscarCapituloEn<IteradorCapituloElementos>(CapitulosElementos(), codigo);
}
PtObject* Banco::BuscarCapituloPresupuestoPorCodigo(const PtString& codigo) {
  return BuscarEnExtensionNueva<CapituloPresupuesto, IteradorCapituloPresupuesto>(GetBase(), codigo);
}
PtObject* Banco::BuscarCapituloConceptosPorCodigo(const PtString& codigo) {
  return BuscarCapituloEn<IteradorCapituloConceptos>(CapitulosConceptos(), codigo);
}

PtObject* Banco::BuscarCapituloPorCodigo(const PtString& codigo) {
  // The first match wins, in the order units, elements, concepts: a code held by both a unit
  // chapter and an element chapter answers the unit chapter.
  if (PtObject* capitulo = BuscarCapituloUnidadesPorCodigo(codigo)) return capitulo;
  if (PtObject* capitulo = BuscarCapituloElementosPorCodigo(codigo)) return capitulo;
  return BuscarCapituloConceptosPorCodigo(codigo);
}

PtObject* Banco::BuscarConceptoPorCodigo(const PtString& codigo) {
  // Each class is tried until one answers, so a code used by both an element and a budget answers
  // the element; a parametric concept is reached only after the finds above all miss, the chapter
  // find itself trying three extents.
  if (PtObject* objeto = BuscarElementoPorCodigo(codigo)) return objeto;
  if (PtObject* objeto = BuscarUnidadDeObraPorCodigo(codigo)) return objeto;
  if (PtObject* objeto = BuscarPresupuestoPorCodigo(codigo)) return objeto;
  if (PtObject* objeto = BuscarCapituloPresupuestoPorCodigo(codigo)) return objeto;
  if (PtObject* objeto = BuscarPorcentajePorCodigo(codigo)) return objeto;
  if (PtObject* objeto = BuscarCapituloPorCodigo(codigo)) return objeto;
  return BuscarConceptoParametricoPorCodigo(codigo);
}

PtAllSet* Banco::ConceptosParametricosPorCodigo() {
  PtAllSet* extension = ObtenerExtension(kExtensionConceptosParametricos);
  // The extent is sorted by the index on every call, so cursor finds and the copies below both see
  // it in code order; the status of the sort goes through Comprobar.
  if (extension) Comprobar(extension->SortByIndex("conceptoParametricoIX_"));
  return extension;
}
PtAllSet* Banco::CapitulosUnidades() { return ObtenerExtension(kExtensionCapitulosUnidades); }
PtAllSet* Banco::CapitulosElementos() { return ObtenerExtension(kExtensionCapitulosElementos); }
PtAllSet* Banco::CapitulosConceptos() { return ObtenerExtension(kExtensionCapitulosConceptos); }

void Banco::CapitulosUnidadesPorCodigo(PtObjectSet& resultado) {
  CopiaPorCodigo<CapituloUnidades>(CapitulosUnidades(), resultado);
}
void Banco::CapitulosElementosPorCodigo(PtObjectSet& resultado) {
  CopiaPorCodigo<CapituloElementos>(CapitulosElementos(), resultado);
}
void Banco::CapitulosConceptosPorCodigo(PtObjectSet& resultado) {
  CopiaPorCodigo<CapituloConceptos>(CapitulosConceptos(), resultado);
}
void Banco::ConceptosParametricosPorCodigo(PtObjectSet& resultado) {
  CopiaPorCodigo<ConceptoParametrico>(ConceptosParametricosPorCodigo(), resultado);
}

void Banco::ConceptosConOtrosDecimales(PtObjectSet& resultado) {
  PtBase* base = GetBase();
  if (!base) return;
  // The bank's DS decimals are read once; units of work and budgets whose own decimals equal them
  // are left out, and the others are appended to whatever `resultado` already holds.
  const int ds = DecimalesDeBanco(*this).DecimalesDS();
  AnadirConOtrosDecimales<UnidadDeObra>(base, ds, resultado);
  AnadirConOtrosDecimales<Presupuesto>(base, ds, resultado);
}

void Banco::ObjetosConDocumentos(PtObjectSet& resultado) {
  PtBase* base = GetBase();
  if (!base) return;
  PtAllSetOf<Turno> todos(base);
  TurnoQuery conDocumentos(base);
  conDocumentos.FiltrarLista(Turno::kDocumentos, 0, 4);  // more than 0 entries
  const int estado = todos.Query(&conDocumentos, &resultado);
  // No Turno with documents leaves `resultado` untouched; any other status goes through Comprobar.
  if (estado != pt::kNothingFound) Comprobar(estado);
}

Pliego* Banco::ObtenerPliego() {
  PtBase* base = GetBase();
  // An unactivated bank answers null even when the database holds a specification.
  if (!base || !activado_) return nullptr;
  PliegoAllSet pliegos(base);
  Pliego* pliego = nullptr;
  // Only the first Pliego of the extent is answered, with the hold Get gave it, which passes to
  // the caller.
  if (pliegos.GetNum() == 0 || pliegos.Get(pliego, 0, 0) < 0) return nullptr;
  return pliego;
}

Pliego* ObtenerPliegoBanco(PtBase* base) {
  Banco* banco = ObtenerBanco(base);
  if (!banco) return nullptr;
  Pliego* pliego = banco->ObtenerPliego();
  // The bank's hold from ObtenerBanco ends here; the pliego keeps its own hold from ObtenerPliego.
  banco->Forget();
  return pliego;
}

void Banco::ObjetosConFichero(const PtObject* excluido, PtObjectSet& resultado) {
  PtBase* base = GetBase();
  if (!base) return;
  PtAllSetOf<Turno> todos(base);
  TurnoQuery conFichero(base);
  conFichero.FiltrarCadena1(PtString(), 6);
  PtObjectSet encontrados(base);
  // Matches are gathered apart first, because the query's answer is narrowed again below before
  // anything reaches `resultado`.
  const int estado = todos.Query(&conFichero, &encontrados);
  if (estado == pt::kNothingFound) return;
  Comprobar(estado);
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontrados.Get(objeto, k, 0) < 0 || !objeto) continue;
    auto* turno = dynamic_cast<Turno*>(objeto);
    // The excluded object and any Obra are left out even when they hold a file.
    const bool fuera = objeto == excluido || dynamic_cast<Obra*>(objeto) != nullptr;
    // The generic first string is read again and an empty one is dropped, whatever the query let
    // through.
    if (turno && !fuera && !turno->ObtenerCadena1Generica().IsEmpty()) resultado.Append(objeto);
    // Every loaded entry is released, appended or not.
    encontrados.Unget(objeto);
  }
}
