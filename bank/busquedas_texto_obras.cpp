// Banco: text searches over fresh extents of budgets, percentages, associated concepts, the
// chapters, documents, measurements and measurement lines, and the union of every text search.
#include <functional>
#include <vector>

#include "bank/banco.h"
#include "bank/busqueda_texto.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/concepto_asociado.h"
#include "bank/documento.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "specs/concepto_parametrico.h"
#include "works/capitulo_presupuesto.h"
#include "works/linea_medicion.h"
#include "works/medicion.h"
#include "works/presupuesto.h"

namespace {

using busqueda_texto::Miembro;

// The search of class T over a fresh extent of the database.
template <class T>
void EnExtensionNueva(PtBase* base, const PtString& texto, const std::vector<Miembro>& miembros,
                      const std::function<std::vector<PtString>(T&)>& textos, PtObjectSet& resultado) {
  // With no base there is no search; the extent is built for this one search and is gone at
  // return.
  if (!base) return;
  PtAllSetOf<T> extension(base);
  busqueda_texto::BuscarTextoEn<T>(extension, texto, miembros, textos, resultado);
}

// Text then summary, for percentages and associated concepts.
std::vector<PtString> TextoYResumenObra(Turno& t) { return {t.ObtenerTexto(), t.ObtenerResumen()}; }
// Chapters are searched by their title alone.
std::vector<PtString> Titulo(Turno& t) { return {t.ObtenerTitulo()}; }
std::vector<PtString> Texto(Turno& t) { return {t.ObtenerTexto()}; }

// Gathers one class's matches in a list of that class (each object once), then adds the list to
// the caller's set.
template <class T>
void Unir(PtBase* base, const std::function<void(PtObjectSet&)>& buscar, PtObjectSet& resultado) {
  // The class's own matches are gathered apart first, since one search round can add an object
  // more than once.
  PtObjectSetOf<T> encontrados(base);
  buscar(encontrados);
  PtObjectSetOf<T> lista(base);
  // `lista` starts empty, so repeats are told apart by identity: a unit whose text holds the word
  // and that also has it as a keyword is listed once.
  busqueda_texto::AnadirSinRepetir(encontrados, lista);
  for (int k = 0; k < lista.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (lista.Get(objeto, k, 0) < 0 || !objeto) continue;
    // The list is added after whatever `resultado` held; nothing is checked against earlier
    // entries.
    resultado.Append(objeto);
    // Each loaded entry is released after its append.
    lista.Unget(objeto);
  }
}

}  // namespace

void Banco::BuscarTextoPresupuestos(const PtString& texto, PtObjectSet& resultado) {
  EnExtensionNueva<Presupuesto>(
      GetBase(), texto, {{Presupuesto::kTexto, false}, {Presupuesto::kTitulo, true}},
      [](Presupuesto& p) {
        // Budgets are read by text and title; only the title gets the phrase variant.
        return std::vector<PtString>{p.ObtenerTexto(), p.ObtenerTitulo()};
      },
      resultado);
}

void Banco::BuscarTextoPorcentajes(const PtString& texto, PtObjectSet& resultado) {
  EnExtensionNueva<Porcentaje>(GetBase(), texto, {{Porcentaje::kTexto, false}, {Porcentaje::kResumen, true}},
                               TextoYResumenObra, resultado);
}

void Banco::BuscarTextoConceptosAsociados(const PtString& texto, PtObjectSet& resultado) {
  EnExtensionNueva<ConceptoAsociado>(GetBase(), texto,
                                     {{ConceptoAsociado::kTexto, false}, {ConceptoAsociado::kResumen, true}},
                                     TextoYResumenObra, resultado);
}

void Banco::BuscarTextoCapitulosUnidades(const PtString& texto, PtObjectSet& resultado) {
  EnExtensionNueva<CapituloUnidades>(GetBase(), texto, {{CapituloUnidades::kTitulo, true}}, Titulo,
                                     resultado);
}

void Banco::BuscarTextoCapitulosElementos(const PtString& texto, PtObjectSet& resultado) {
  EnExtensionNueva<CapituloElementos>(GetBase(), texto, {{CapituloElementos::kTitulo, true}}, Titulo,
                                      resultado);
}

void Banco::BuscarTextoCapitulosPresupuesto(const PtString& texto, PtObjectSet& resultado) {
  // Budget chapter titles get no phrase variant, unlike unit and element chapter titles.
  EnExtensionNueva<CapituloPresupuesto>(GetBase(), texto, {{CapituloPresupuesto::kTitulo, false}}, Titulo,
                                        resultado);
}

void Banco::BuscarTextoDocumentos(const PtString& texto, PtObjectSet& resultado) {
  EnExtensionNueva<Documento>(GetBase(), texto, {{Documento::kDescripcion, false}}, Texto, resultado);
}

void Banco::BuscarTextoMediciones(const PtString& texto, PtObjectSet& resultado) {
  EnExtensionNueva<Medicion>(GetBase(), texto, {{Medicion::kTexto, false}}, Texto, resultado);
}

void Banco::BuscarTextoLineasMedicion(const PtString& texto, PtObjectSet& resultado) {
  // Measurement lines are read by their comment only.
  EnExtensionNueva<LineaMedicion>(
      GetBase(), texto, {{LineaMedicion::kComentario, false}},
      [](LineaMedicion& l) { return std::vector<PtString>{l.Comentario()}; }, resultado);
}

void Banco::BuscarTexto(const PtString& texto, PtObjectSet& resultado) {
  PtBase* base = GetBase();
  // With no base there is no search, and `resultado` stays as it was.
  if (!base) return;
  // The classes come in a fixed order, units first and measurement lines last, each class's
  // matches added as one block without repeats.
  Unir<UnidadDeObra>(
      base,
      [&](PtObjectSet& lista) {
        BuscarTextoUnidades(texto, lista);
        // The same text is tried as a keyword too, and its answers are joined with the text
        // search's before repeats are removed.
        BuscarClaveUnidades(texto, lista);
      },
      resultado);
  Unir<Elemento>(
      base,
      [&](PtObjectSet& lista) {
        BuscarTextoElementos(texto, lista);
        BuscarClaveElementos(texto, lista);
      },
      resultado);
  Unir<ConceptoParametrico>(
      base, [&](PtObjectSet& lista) { BuscarTextoConceptosParametricos(texto, lista); }, resultado);
  Unir<Presupuesto>(
      base, [&](PtObjectSet& lista) { BuscarTextoPresupuestos(texto, lista); }, resultado);
  Unir<Porcentaje>(
      base, [&](PtObjectSet& lista) { BuscarTextoPorcentajes(texto, lista); }, resultado);
  Unir<ConceptoAsociado>(
      base, [&](PtObjectSet& lista) { BuscarTextoConceptosAsociados(texto, lista); }, resultado);
  Unir<CapituloUnidades>(
      base, [&](PtObjectSet& lista) { BuscarTextoCapitulosUnidades(texto, lista); }, resultado);
  Unir<CapituloElementos>(
      base, [&](PtObjectSet& lista) { BuscarTextoCapitulosElementos(texto, lista); }, resultado);
  Unir<CapituloPresupuesto>(
      base, [&](PtObjectSet& lista) { BuscarTextoCapitulosPresupuesto(texto, lista); }, resultado);
  Unir<Documento>(
      base, [&](PtObjectSet& lista) { BuscarTextoDocumentos(texto, lista); }, resultado);
  Unir<Medicion>(
      base, [&](PtObjectSet& lista) { BuscarTextoMediciones(texto, lista); }, resultado);
  Unir<LineaMedicion>(
      base, [&](PtObjectSet& lista) { BuscarTextoLineasMedicion(texto, lista); }, resultado);
}
