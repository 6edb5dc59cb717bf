// The family's INI profile over the platform's profile reader and writer.
#include "core/perfil_familia.h"

#include "platform/os/codepage.h"
#include "platform/os/files.h"
#include "platform/os/profile.h"
#include "platform/toolkit/codeset.h"

namespace {

// Buffer size handed to the platform profile reader for one value.
constexpr std::size_t kTamanoValor = 256;

// Function-local static, so the word exists before first use and PonerNombreFamilia changes it for
// later constructors.
std::wstring& PalabraFamilia() {
  static std::wstring palabra = L"BORKAN";
  return palabra;
}

std::wstring AnchoPerfil(const std::string& texto) { return zafCodeSet.ToWide(texto); }

std::string EstrechoPerfil(const std::wstring& texto) { return zafCodeSet.ToNarrow(texto.c_str()); }

// The path as the system's narrow names hold it; false when the code page cannot hold it.
bool RutaLocal(const std::wstring& ruta, std::string& local) {
  local.clear();
  for (wchar_t w : ruta) {
    char c;
    // One character outside Windows-1252 fails the whole path, so reads return their default and
    // writes are skipped.
    if (!os::UnicodeToWindows1252(static_cast<char32_t>(w), c)) return false;
    local += c;
  }
  return true;
}

}  // namespace

PerfilFamilia::PerfilFamilia(bool enDirectorioPrograma) {
  std::string directorio;
  if (enDirectorioPrograma) {
    // An unknown program path becomes empty; with no "/" the directory stays empty and only the
    // bare file name remains.
    const std::string programa = os::ProgramPath().value_or("");
    const std::size_t barra = programa.find_last_of('/');
    // A slash at position 0 keeps the root, so "/prog" gives "/" while "/usr/bin/prog" gives
    // "/usr/bin".
    if (barra != std::string::npos) directorio = programa.substr(0, barra == 0 ? 1 : barra);
  } else {
    directorio = os::CurrentDirectory().value_or("");
  }
  ruta_ = AnchoPerfil(directorio);
  // A trailing ":" (as in "C:") also counts as a separator, so no "/" is added.
  if (!ruta_.empty() && ruta_.back() != L'/' && ruta_.back() != L'\\' && ruta_.back() != L':') ruta_ += L'/';
  ruta_ += PalabraFamilia() + L".CFG";
}

PerfilFamilia PerfilFamilia::PerfilConNombre(std::wstring_view base) {
  PerfilFamilia perfil;
  // The base is used as given, with no directory and no family word.
  perfil.ruta_ = std::wstring(base) + L".CFG";
  return perfil;
}

std::string PerfilFamilia::LeerTexto(std::wstring_view seccion, std::wstring_view clave,
                                     const std::string& defecto) const {
  std::string local;
  if (!RutaLocal(ruta_, local)) return defecto;
  // The default goes to the reader as wide text, and the value found comes back narrowed through
  // the same code set.
  return EstrechoPerfil(os::ProfileString(seccion, clave, AnchoPerfil(defecto), kTamanoValor, local));
}

int PerfilFamilia::LeerEntero(std::wstring_view seccion, std::wstring_view clave, int defecto) const {
  std::string local;
  if (!RutaLocal(ruta_, local)) return defecto;
  return os::ProfileInt(seccion, clave, defecto, local);
}

void PerfilFamilia::EscribirTexto(std::wstring_view seccion, std::wstring_view clave,
                                  const std::string& valor) const {
  std::string local;
  if (RutaLocal(ruta_, local)) os::WriteProfileString(seccion, clave, AnchoPerfil(valor), local);
}

void PerfilFamilia::EscribirEntero(std::wstring_view seccion, std::wstring_view clave, int valor) const {
  // std::to_string gives plain decimal text, so the value reads back through LeerEntero.
  EscribirTexto(seccion, clave, std::to_string(valor));
}

// Only the constructor reads this word, so existing profiles and PerfilConNombre are unaffected.
void PonerNombreFamilia(std::wstring_view palabra) { PalabraFamilia() = std::wstring(palabra); }
