// ArticuloPliego: the copies into another database (shared members, journal restore, copy with
// the paragraphs of the target matched by identity string, given to a paragraph that has none).
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"

namespace {

// The paragraph of the base with the identity string (held by the caller), or null.
ParrafoPliego* ParrafoPorIdentificador(PtBase* base, const PtString& identificador) {
  ParrafoPliegoAllSet parrafos(base);
  return dynamic_cast<ParrafoPliego*>(BuscarTurnoPorIdentificador(parrafos, identificador));
}

}  // namespace

ArticuloPliego* ArticuloPliego::CopiarEnBase(PtBase* destino) {
  auto* nuevo = NuevoEnBaseComprobado<ArticuloPliego>(*this, destino);
  GuardarNuevo(*this, *nuevo, 0);
  CopiarCamposEn(*nuevo);
  return nuevo;
}

void ArticuloPliego::CopiarDesde(const Turno& otro) {
  Turno::CopiarDesde(otro);
  auto* origen = const_cast<ArticuloPliego*>(dynamic_cast<const ArticuloPliego*>(&otro));
  if (!origen) return;
  titulo_ = origen->titulo_;
  orden_ = origen->orden_;
  while (parrafos_.GetNum() > 0) {
    Comprobar(parrafos_.Seek(0, 0));
    Comprobar(parrafos_.Delete());
  }
  PtBase* base = GetBase();
  if (!base) return;
  // A paragraph with no counterpart of the same identity here is left out; the next ones close up.
  for (int k = 0; k < origen->parrafos_.GetNum(); ++k) {
    Retenido<ParrafoPliego> parrafo;
    if (origen->parrafos_.Get(parrafo.Recibir(), k, 0) < 0 || !parrafo) continue;
    Retenido<ParrafoPliego> propio(ParrafoPorIdentificador(base, parrafo->ObtenerIdentificador()));
    if (propio) InsertarParrafo(propio.get(), parrafos_.GetNum());
  }
}

ArticuloPliego* ArticuloPliego::CopiarEnBaseConVinculos(PtBase* destino) {
  ArticuloPliego* nuevo = CopiarEnBase(destino);
  try {
    nuevo->titulo_ = titulo_;
    nuevo->orden_ = orden_;
    for (int k = 0; k < parrafos_.GetNum(); ++k) {
      Retenido<ParrafoPliego> parrafo;
      if (parrafos_.Get(parrafo.Recibir(), k, 0) < 0 || !parrafo) continue;
      // A paragraph without an identity string gets one (stored with it) before it is looked for:
      // its copy carries it, so a later copy of any article that lists it, into this target or
      // another, finds that copy instead of making one more.
      if (parrafo->GetBase()) parrafo->Comprobar(parrafo->AsegurarIdentificador());
      Retenido<ParrafoPliego> propio(ParrafoPorIdentificador(destino, parrafo->ObtenerIdentificador()));
      if (!propio) propio.Recibir() = parrafo->CopiarConContenidoEnBase(destino);
      nuevo->AnadirParrafo(propio.get());
      Comprobar(nuevo->Store(0));
    }
    Comprobar(nuevo->Store(0));
  } catch (...) {
    nuevo->Forget();
    throw;
  }
  return nuevo;
}
