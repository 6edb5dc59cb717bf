// Banco: the passes over the texts and codes of the bank's concepts: upper and sentence case,
// replacing a text inside codes, texts and chapter titles, and the normalisation of codes and
// texts.
#include <string>

#include "bank/banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/concepto_asociado.h"
#include "bank/elemento.h"
#include "bank/mayusculas_acentos.h"
#include "bank/porcentaje.h"
#include "bank/recorridos_banco.h"
#include "bank/unidad_de_obra.h"
#include "core/cadenas.h"
#include "persistence/conversiones_ptstring.h"
#include "works/capitulo_presupuesto.h"
#include "works/presupuesto.h"

namespace {

// Every element, then percentage, then unit: its text (as its text accessor gives it) and then
// its summary converted, the object stored.
template <class Convertir>
void ConvertirTextos(Banco& banco, Convertir convertir) {
  auto accion = [&](Turno& objeto, int) {
    objeto.AsignarTexto(convertir(objeto.ObtenerTexto()));
    objeto.AsignarResumen(convertir(objeto.ObtenerResumen()));
    banco.Comprobar(objeto.Store(0));
  };
  RecorrerObjetos<Elemento>(banco, nullptr, accion);
  RecorrerObjetos<Porcentaje>(banco, nullptr, accion);
  RecorrerObjetos<UnidadDeObra>(banco, nullptr, accion);
}

PtString Reemplazado(const PtString& texto, const std::string& desde, const std::string& hasta) {
  std::string resultado = PtStringATexto(texto);
  ReemplazarTodo(resultado, desde, hasta);
  return PtString(resultado);
}

// Text, summary, title and unit of measure of every object of T: all four read, replaced and
// written in that order; the object stored with depth 3.
template <class T>
void ReemplazarEnTextosDe(Banco& banco, const PtString& desde, const PtString& hasta) {
  const std::string de = PtStringATexto(desde);
  if (de.empty()) return;
  const std::string a = PtStringATexto(hasta);
  RecorrerObjetos<T>(banco, nullptr, [&](T& objeto, int) {
    const PtString texto = Reemplazado(objeto.ObtenerTexto(), de, a);
    const PtString resumen = Reemplazado(objeto.ObtenerResumen(), de, a);
    const PtString titulo = Reemplazado(objeto.ObtenerTitulo(), de, a);
    PtString unidad;
    if constexpr (std::is_same_v<T, Presupuesto>) {
      // A budget's unit is read apart (its unit accessor answers empty): the unit is kept.
      unidad = Reemplazado(objeto.Unidad(), de, a);
    } else {
      unidad = Reemplazado(objeto.ObtenerUnidad(), de, a);
    }
    objeto.AsignarTexto(texto);
    objeto.AsignarResumen(resumen);
    objeto.AsignarTitulo(titulo);
    objeto.AsignarUnidad(unidad);
    banco.Comprobar(objeto.Store(3));
  });
}

// Runs `normalizar(T&)` on every object of T and stores it with depth 3.
template <class T, class Normalizar>
void NormalizarDe(Banco& banco, Normalizar normalizar) {
  RecorrerObjetos<T>(banco, nullptr, [&](T& objeto, int) {
    normalizar(objeto);
    banco.Comprobar(objeto.Store(3));
  });
}

}  // namespace

void Banco::TextosAMayusculas() {
  ConvertirTextos(*this, [](const PtString& texto) { return MayusculasConAcentos(texto); });
}

void Banco::TextosAFrases() {
  ConvertirTextos(*this, [](const PtString& texto) {
    std::string frases = PtStringATexto(texto);
    CapitalizarFrases(frases);
    return PtString(frases);
  });
}

void Banco::ReemplazarEnCodigos(PtObjectSet& conjunto, const PtString& desde, const PtString& hasta) {
  const std::string de = PtStringATexto(desde);
  if (de.empty()) return;
  const std::string a = PtStringATexto(hasta);
  for (int i = 0; i < conjunto.GetNum(); ++i) {
    PtObject* leido = nullptr;
    const int estado = conjunto.Get(leido, i);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    Retenido<PtObject> objeto(leido);
    auto* turno = dynamic_cast<Turno*>(leido);
    if (!turno) continue;
    const PtString nuevo = Reemplazado(turno->ObtenerCodigo(), de, a);
    // A code another concept has (or the unchanged code, which finds this one) is not given.
    if (Retenido<PtObject> otro(BuscarConceptoPorCodigo(nuevo)); otro) continue;
    turno->AsignarCodigo(nuevo);
    Comprobar(turno->Store(0));
  }
}

void Banco::ReemplazarEnTextosElementos(const PtString& desde, const PtString& hasta) {
  ReemplazarEnTextosDe<Elemento>(*this, desde, hasta);
}

void Banco::ReemplazarEnTextosPorcentajes(const PtString& desde, const PtString& hasta) {
  ReemplazarEnTextosDe<Porcentaje>(*this, desde, hasta);
}

void Banco::ReemplazarEnTextosPresupuestos(const PtString& desde, const PtString& hasta) {
  ReemplazarEnTextosDe<Presupuesto>(*this, desde, hasta);
}

void Banco::ReemplazarEnTextosUnidades(const PtString& desde, const PtString& hasta) {
  ReemplazarEnTextosDe<UnidadDeObra>(*this, desde, hasta);
}

void Banco::ReemplazarEnTitulosCapitulos(const PtString& desde, const PtString& hasta) {
  const std::string de = PtStringATexto(desde);
  if (de.empty()) return;
  const std::string a = PtStringATexto(hasta);
  RecorrerObjetos<CapituloPresupuesto>(*this, nullptr, [&](CapituloPresupuesto& capitulo, int) {
    capitulo.AsignarTitulo(Reemplazado(capitulo.ObtenerTitulo(), de, a));
    Comprobar(capitulo.Store(3));
  });
}

void Banco::NormalizarCodigo() {
  auto normalizar = [](Turno& objeto) { objeto.NormalizarCodigo(); };
  NormalizarDe<UnidadDeObra>(*this, normalizar);
  NormalizarDe<Elemento>(*this, normalizar);
  NormalizarDe<Porcentaje>(*this, normalizar);
  NormalizarDe<ConceptoAsociado>(*this, normalizar);
  NormalizarDe<CapituloUnidades>(*this, normalizar);
  NormalizarDe<CapituloElementos>(*this, normalizar);
  NormalizarDe<Presupuesto>(*this, normalizar);
}

void Banco::NormalizarTextos() {
  auto normalizar = [](Turno& objeto) { objeto.NormalizarTextos(); };
  NormalizarDe<UnidadDeObra>(*this, normalizar);
  NormalizarDe<Elemento>(*this, normalizar);
  NormalizarDe<Porcentaje>(*this, normalizar);
  NormalizarDe<Presupuesto>(*this, normalizar);
}
