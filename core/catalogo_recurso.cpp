// Named message catalogues of the resource file.
#include "core/catalogo_recurso.h"

#include "core/literales.h"
#include "platform/toolkit/codeset.h"
#include "platform/toolkit/language_data.h"
#include "platform/toolkit/persistence.h"

CatalogoRecurso::CatalogoRecurso(const std::string& nombre) {
  if (!zafDefaultPersistence) return;
  std::unique_ptr<wchar_t[]> ancho(zafCodeSet.ConvertToZafString(nombre.c_str()));
  datos_ = zafDefaultPersistence->LoadLanguageData(ancho.get(), IdiomaLiterales().c_str());
}

CatalogoRecurso::~CatalogoRecurso() = default;

std::string CatalogoRecurso::ObtenerTexto(const std::string& clave) const {
  if (!datos_) return {};
  std::unique_ptr<wchar_t[]> ancho(zafCodeSet.ConvertToZafString(clave.c_str()));
  const ZafIChar* mensaje = datos_->GetMessage(ancho.get());
  if (!mensaje) return {};
  std::unique_ptr<char[]> estrecho(zafCodeSet.ConvertToOSString(mensaje));
  return estrecho.get();
}
