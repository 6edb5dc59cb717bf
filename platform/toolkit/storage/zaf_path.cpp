// The default search path of the disk files.
#include "platform/toolkit/storage/zaf_path.h"

#include <cstdlib>

#include "platform/os/codepage.h"
#include "platform/os/files.h"

namespace {

std::wstring AnchoWindows1252(std::string_view texto) {
  std::wstring ancho;
  for (char c : texto) ancho += static_cast<wchar_t>(os::Windows1252ToUnicode(c));
  return ancho;
}

// Taken while the program starts, before anything can change the current directory.
const std::wstring directorioInicial = AnchoWindows1252(  // NOLINT(cert-err58-cpp): must be taken at start-up
    os::CurrentDirectory().value_or(""));

}  // namespace

ZafPath ZafPath::Construir(std::wstring_view inicial, std::wstring_view rutaPrograma,
                           std::wstring_view zafPath) {
  ZafPath ruta;
  if (!inicial.empty()) ruta.Anadir(L"cwd", std::wstring(inicial));
  if (!rutaPrograma.empty()) {
    const std::size_t barra = rutaPrograma.find_last_of(L'/');
    std::wstring programa(barra == std::wstring_view::npos ? rutaPrograma : rutaPrograma.substr(0, barra));
    if (programa.empty()) programa = L"/";
    ruta.Anadir(L"pwd", programa);
  }
  std::size_t inicio = 0;
  while (inicio <= zafPath.size()) {
    std::size_t fin = zafPath.find(L';', inicio);
    if (fin == std::wstring_view::npos) fin = zafPath.size();
    if (fin > inicio) ruta.Anadir(L"ZAF_PATH", std::wstring(zafPath.substr(inicio, fin - inicio)));
    inicio = fin + 1;
  }
  return ruta;
}

ZafPath& ZafPath::Defecto() {
  static ZafPath ruta = [] {
    const char* variable = std::getenv("ZAF_PATH");
    std::wstring zafPath;
    if (variable) {
      // The environment is UTF-8; a directory the code page cannot hold is left out.
      zafPath = AnchoWindows1252(os::Utf8ToWindows1252(variable).value_or(""));
    }
    return Construir(directorioInicial, AnchoWindows1252(os::ProgramPath().value_or("")), zafPath);
  }();
  return ruta;
}

void ZafPath::Anadir(std::wstring etiqueta, std::wstring directorio) {
  elementos_.emplace_back(std::move(etiqueta), std::move(directorio));
}

std::wstring ZafPath::Unir(std::wstring_view directorio, std::wstring_view nombre) {
  std::wstring ruta(directorio);
  if (!ruta.empty() && ruta.back() != L'/') ruta += L'/';
  return ruta + std::wstring(nombre);
}
