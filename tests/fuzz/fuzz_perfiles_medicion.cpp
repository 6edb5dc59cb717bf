// libFuzzer entry point for the cross-section import: the first byte chooses the project's
// layer-naming flag (bit 0) and the import's two flags (bit 1 includes materials without use, bit 2
// uses the mass-curve set); the rest is an XML document whose root holds the "Perfil" elements. The
// import appends no more profiles than the document holds, the first station is that of the first
// profile appended, and the answer is that of SoloMedicionesGlobales; or it refuses the document
// with its std::domain_error (a station no axis holds) and appends nothing.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include <pugixml.hpp>

#include "mdt/elemento.h"
#include "mdt/perfiles_medicion.h"
#include "mdt/proyecto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  if (tamano == 0) return 0;
  const std::uint8_t opciones = datos[0];
  pugi::xml_document doc;
  if (!doc.load_buffer(datos + 1, tamano - 1)) return 0;
  const pugi::xml_node raiz = doc.first_child();

  mdt::Proyecto proyecto("P", "");
  proyecto.SetIndicadorGeneral2((opciones & 1) != 0);
  int tipo = 0;
  for (const char* nombre :
       {"Roca", "Tierra", "Tr\xE1nsito", "Estrato 2", "Estrato 3", "Tierravegetal", "M"}) {
    mdt::Elemento e(nombre, &proyecto, false);
    e.SetValorTipo(tipo++ % 3);
    proyecto.AgregarElemento(e);
  }
  proyecto.AgregarUso(mdt::Uso("Tierra", "Tierra", 1));

  std::vector<std::shared_ptr<Perfil>> perfiles;
  double inicial = -1.0;
  double final = -1.0;
  bool global = false;
  try {
    global = LeerPerfilesMedicion(raiz, proyecto.GetElementos(), perfiles, inicial, final, proyecto,
                                  (opciones & 2) != 0, (opciones & 4) != 0);
  } catch (const std::domain_error&) {
    if (!perfiles.empty()) std::abort();
    return 0;
  }
  std::size_t elementos = 0;
  for (auto p = raiz.child("Perfil"); p; p = p.next_sibling("Perfil")) ++elementos;
  if (perfiles.size() > elementos) std::abort();
  if (!perfiles.empty() && !(inicial == perfiles.front()->GetEstacion() || inicial != inicial)) std::abort();
  if (global != SoloMedicionesGlobales(raiz, proyecto.GetElementos())) std::abort();
  EsMedicionCurvaMasa(raiz);
  return 0;
}
