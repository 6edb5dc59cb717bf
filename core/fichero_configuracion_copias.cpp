// Whole-file operations of the configuration: save as, import, and removing a section.
#include <vector>

#include "core/fichero_configuracion.h"
#include "core/fichero_configuracion_interno.h"
#include "core/perfil_familia.h"
#include "platform/toolkit/storage/zaf_storage.h"

void FicheroConfiguracion::GuardarComo(const std::string& nombreFichero) const {
  ZafStorage s(Ruta(), ZAF_FILE_READWRITE);
  if (s.Estado() == ZAF_ERROR_NONE) s.GuardarComo(configuracion::EnDirectorioDeTrabajo(nombreFichero), 0);
}

void FicheroConfiguracion::Importar(const std::string& nombreFichero) const {
  ZafStorage origen(configuracion::EnDirectorioDeTrabajo(nombreFichero), ZAF_FILE_READ);
  if (origen.Estado() != ZAF_ERROR_NONE) return;
  ZafStorage destino(Ruta(), ZAF_FILE_READWRITE);
  if (destino.Estado() != ZAF_ERROR_NONE) return;
  CopiarDirectorio(origen, destino);
  destino.Guardar(0);
}

void FicheroConfiguracion::CopiarDirectorio(ZafStorage& origen, ZafStorage& destino) const {
  ZafStorageSearch b;
  for (int r = origen.BuscarPrimero(b, L"*"); r == 0; r = origen.BuscarSiguiente(b)) {
    if (ZafStorageFile* clave = origen.AbrirObjeto(b.nombre, ZAF_FILE_READ, b.stringID, b.numberID)) {
      // A key: its bytes are copied whole, with its IDs; the language and the country also go
      // to the family's profile.
      ZafStorageFile* copia =
          destino.AbrirObjeto(b.nombre, ZAF_FILE_CREATE | ZAF_FILE_READWRITE, b.stringID, b.numberID);
      if (copia) {
        copia->EscribirBloque(clave->Datos(), static_cast<int>(clave->Longitud()));
        destino.CerrarObjeto(copia);
      }
      if (b.nombre == L"IDIOMA" || b.nombre == L"PAIS") {
        std::string texto;
        if (configuracion::LeerTextoGuardado(*clave, texto))
          PerfilFamilia(false).EscribirTexto(L"BORKAN", b.nombre, texto);
      }
      origen.CerrarObjeto(clave);
    } else if (origen.CambiarDirectorio(b.nombre) == 0) {
      // A section: the target's one of that name is replaced by a copy.
      destino.BorrarDirectorio(b.nombre, true);
      if (destino.CrearDirectorio(b.nombre, b.stringID, b.numberID) == 0 &&
          destino.CambiarDirectorio(b.nombre) == 0) {
        CopiarDirectorio(origen, destino);
        destino.CambiarDirectorio(L"..");
      }
      origen.CambiarDirectorio(L"..");
    }
  }
}

bool FicheroConfiguracion::BorrarSeccion(std::wstring_view seccion) const {
  ZafStorage s(Ruta(), ZAF_FILE_READWRITE);
  if (s.Estado() != ZAF_ERROR_NONE) return false;
  s.BorrarDirectorio(seccion, true);
  s.Guardar(0);
  return true;
}
