// libFuzzer entry point for the storage-file reader: any bytes open with a failing status or as a
// tree whose every object reads within bounds, and a writable one saves and opens again.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/toolkit/storage/zaf_storage.h"
#include "tests/fuzz/carpeta_temporal_fuzz.h"

namespace {

void Recorrer(ZafStorage& s, const ZafDirectoryElement& directorio, const std::wstring& ruta) {
  for (const auto& h : directorio.hijos) {
    const std::wstring hijo = ruta + L"~" + h->nombre;
    if (hijo.size() > 255) continue;
    if (ZafStorageFile* o = s.AbrirObjeto(hijo, ZAF_FILE_READ)) {
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(o->Longitud()));
      o->LeerBloque(bytes.data(), static_cast<int>(bytes.size()));
      s.CerrarObjeto(o);
    }
    Recorrer(s, *h, hijo);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  const std::filesystem::path fichero = CarpetaFuzz() / "f.znc";
  if (std::FILE* f = std::fopen(fichero.c_str(), "wb")) {
    std::fwrite(datos, 1, tamano, f);
    std::fclose(f);
  }
  for (int banderas : {ZAF_FILE_READ, ZAF_FILE_READWRITE}) {
    ZafStorage s(fichero.wstring(), banderas);
    if (s.Estado() != ZAF_ERROR_NONE) continue;
    Recorrer(s, s.Raiz(), L"");
    if (banderas == ZAF_FILE_READWRITE) {
      const std::wstring copia = (CarpetaFuzz() / "copia.znc").wstring();
      s.GuardarComo(copia);
      ZafStorage otra(copia, ZAF_FILE_READ);
      if (otra.Estado() != ZAF_ERROR_NONE) __builtin_trap();
    }
  }
  return 0;
}
