// Banco: a text replaced in the specification paragraphs of the bank's database.
#include <string>

#include "bank/banco.h"
#include "core/cadenas.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "specs/parrafo_pliego.h"

namespace {

// The text with every occurrence of the pattern replaced; whether it changed.
bool Reemplazado(const PtString& texto, const std::string& patron, const std::string& reemplazo,
                 PtString& resultado) {
  std::string nuevo = PtStringATexto(texto);
  // The copy taken before replacing is what tells a changed text from an unchanged one. The result
  // is filled either way, so the caller can write both texts back even when only one of them
  // changed.
  const std::string antes = nuevo;
  ReemplazarTodo(nuevo, patron, reemplazo);
  resultado = PtString(nuevo);
  return nuevo != antes;
}

}  // namespace

void Banco::ReemplazarEnParrafos(const PtString& viejo, const PtString& nuevo) {
  PtBase* base = GetBase();
  const std::string patron = PtStringATexto(viejo);
  // An empty pattern, or no database, ends the pass with nothing changed.
  if (!base || patron.empty()) return;
  const std::string reemplazo = PtStringATexto(nuevo);
  ParrafoPliegoAllSet parrafos(base);
  for (int k = 0; k < parrafos.GetNum(); ++k) {
    Retenido<ParrafoPliego> parrafo;
    // A paragraph whose fetch answers a negative status or nothing is skipped, not checked, so one
    // unreadable paragraph does not stop the pass.
    if (parrafos.Get(parrafo.Recibir(), k, 0) < 0 || !parrafo) continue;
    PtString texto;
    PtString texto2;
    const bool primero = Reemplazado(parrafo->Texto(), patron, reemplazo, texto);
    const bool segundo = Reemplazado(parrafo->Texto2(), patron, reemplazo, texto2);
    if (!primero && !segundo) continue;
    // Both texts are written when either changed. For example, a pattern found only in Texto2
    // gives Texto its own unchanged text back.
    parrafo->PonerTexto(texto);
    parrafo->PonerTexto2(texto2);
    Comprobar(parrafo->Store(3));
  }
}
