// Named message catalogues of the resource file.
#include "core/catalogo_recurso.h"

#include "core/literales.h"
#include "platform/toolkit/codeset.h"
#include "platform/toolkit/language_data.h"
#include "platform/toolkit/persistence.h"

// When zafDefaultPersistence is null, datos_ stays empty, so Existe answers false and ObtenerTexto
// answers "" for every key.
CatalogoRecurso::CatalogoRecurso(const std::string& nombre) {
  if (!zafDefaultPersistence) return;
  // The catalogue name is widened through zafCodeSet and looked up in the running language that
  // IdiomaLiterales names.
  datos_ =
      zafDefaultPersistence->LoadLanguageData(zafCodeSet.ToWide(nombre).c_str(), IdiomaLiterales().c_str());
}

CatalogoRecurso::~CatalogoRecurso() = default;

// The key is widened for the lookup and the found message narrowed back; a missing catalogue and a
// null message both give an empty string.
std::string CatalogoRecurso::ObtenerTexto(const std::string& clave) const {
  if (!datos_) return {};
  const ZafIChar* mensaje = datos_->GetMessage(zafCodeSet.ToWide(clave).c_str());
  if (!mensaje) return {};
  return zafCodeSet.ToNarrow(mensaje);
}
