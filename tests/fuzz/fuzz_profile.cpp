// libFuzzer entry point for the INI profile. The first three lines of the input are a section, a
// key and a value (Windows-1252); the rest is the profile file. Every lookup answers without a
// crash; a refused write leaves the file's bytes as they were, and an accepted write of plain
// names and value reads back that value.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/os/codepage.h"
#include "platform/os/profile.h"
#include "tests/fuzz/carpeta_temporal_fuzz.h"

namespace {

const std::string& Perfil() {
  static const std::string perfil = (CarpetaFuzz() / "perfil.ini").string();
  return perfil;
}

// The next line of the input, as wide text; the input advances past its line end.
std::wstring Linea(std::string_view& resto) {
  const std::size_t fin = resto.find('\n');
  const std::string_view linea = resto.substr(0, fin);
  resto.remove_prefix(fin == std::string_view::npos ? resto.size() : fin + 1);
  std::wstring ancho;
  for (char c : linea) ancho += static_cast<wchar_t>(os::Windows1252ToUnicode(c));
  return ancho;
}

// Letters, digits and inner blanks, dots, dashes and underscores: text that every profile
// stores as it is, whatever the rules for marks, quotes and code pages.
bool Llano(const std::wstring& texto) {
  if (texto.empty() || texto.front() == L' ' || texto.back() == L' ') return false;
  for (wchar_t c : texto) {
    const bool letra = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
    if (!letra && c != L' ' && c != L'.' && c != L'-' && c != L'_') return false;
  }
  return true;
}

std::string Leer() {
  std::ifstream in(Perfil(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes beside the profile and renames, so every input is a new file to whatever keeps
// parsed profiles by size, time and inode.
void Escribir(std::string_view bytes) {
  {
    std::ofstream out(CarpetaFuzz() / "perfil.tmp", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::rename(CarpetaFuzz() / "perfil.tmp", Perfil());
}

[[noreturn]] void Falla(const char* que) {
  std::fprintf(stderr, "%s\n", que);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  std::string_view resto(reinterpret_cast<const char*>(datos), tamano);
  const std::wstring seccion = Linea(resto);
  const std::wstring clave = Linea(resto);
  const std::wstring valor = Linea(resto);
  Escribir(resto);

  os::ProfileString(seccion, clave, L"-", 64, Perfil());
  os::ProfileInt(seccion, clave, -1, Perfil());
  if (!os::WriteProfileString(seccion, clave, valor, Perfil())) {
    if (Leer() != resto) Falla("a refused write changed the file");
    return 0;
  }
  if (Llano(seccion) && Llano(clave) && (valor.empty() || Llano(valor))) {
    if (os::ProfileString(seccion, clave, L"\x01", valor.size() + 2, Perfil()) != valor) {
      Falla("a written value does not read back");
    }
  }
  return 0;
}
