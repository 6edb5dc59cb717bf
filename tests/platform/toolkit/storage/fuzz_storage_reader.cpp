// libFuzzer entry point for the storage-file reader: any bytes open with a failing status or as a
// tree whose every object reads within bounds, and a writable one saves and opens again.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/toolkit/storage/zaf_storage.h"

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
  static const bool preparado = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("kalvio-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    return true;
  }();
  (void)preparado;
  if (std::FILE* f = std::fopen("f.znc", "wb")) {
    std::fwrite(datos, 1, tamano, f);
    std::fclose(f);
  }
  for (int banderas : {ZAF_FILE_READ, ZAF_FILE_READWRITE}) {
    ZafStorage s(L"./f.znc", banderas);
    if (s.Estado() != ZAF_ERROR_NONE) continue;
    Recorrer(s, s.Raiz(), L"");
    if (banderas == ZAF_FILE_READWRITE) {
      s.GuardarComo(L"./copia.znc");
      ZafStorage copia(L"./copia.znc", ZAF_FILE_READ);
      if (copia.Estado() != ZAF_ERROR_NONE) __builtin_trap();
    }
  }
  return 0;
}
