// Disk files over the C library, with file names crossing to the system through os::NativePath.
#include "platform/toolkit/storage/zaf_disk_file.h"

#include <sys/types.h>

#include <climits>

#include "platform/os/codepage.h"
#include "platform/os/files.h"
#include "platform/toolkit/storage/zaf_path.h"

namespace {

const char* Modo(int banderas) {
  // The flags are tested in this order, so OPENCREATE wins over CREATE, which wins over READWRITE.
  // For example, CREATE|READWRITE gives "w+b", and READ alone gives "rb".
  if (banderas & ZAF_FILE_OPENCREATE) return "a+b";
  if (banderas & ZAF_FILE_CREATE) return "w+b";
  if (banderas & ZAF_FILE_READWRITE) return "r+b";
  return "rb";
}

// A name holding "/", "\" or ":" counts as having a folder and is never searched for along the
// path.
bool SinCarpeta(std::wstring_view nombre) { return nombre.find_first_of(L"/\\:") == std::wstring_view::npos; }

}  // namespace

bool NombreLocal(std::wstring_view nombre, std::string& local) {
  local.clear();
  for (wchar_t w : nombre) {
    char c;
    // An embedded NUL or a character the code page cannot hold fails the whole name. local then
    // keeps only the part converted so far.
    if (w == L'\0' || !os::UnicodeToWindows1252(static_cast<char32_t>(w), c)) return false;
    local += c;
  }
  return true;
}

ZafDiskFile::ZafDiskFile(std::wstring_view nombre, int banderas) : ZafFile(banderas), nombre_(nombre) {
  std::string local;
  // An empty name, or one that cannot be converted, opens nothing and ends with status 14 below.
  if (!nombre.empty() && NombreLocal(nombre, local)) {
    if (banderas & ZAF_FILE_EXCLUSIVE) {
      // An exclusive create does not go through Modo. ocupado_ is filled by the call and tells
      // whether the name was already taken.
      fichero_ = os::CreateNewFile(local, &ocupado_);
    } else {
      fichero_ = os::OpenFile(local, Modo(banderas));
    }
    // Only an open with no writing or creating flag may use the search path, so a write never
    // lands in a searched directory.
    const bool soloLectura =
        (banderas & (ZAF_FILE_READWRITE | ZAF_FILE_CREATE | ZAF_FILE_OPENCREATE | ZAF_FILE_EXCLUSIVE)) == 0;
    if (!fichero_ && soloLectura && SinCarpeta(nombre)) {
      for (const ZafPathElement& elemento : ZafPath::Defecto().Elementos()) {
        const std::wstring ruta = ZafPath::Unir(elemento.directorio, nombre);
        // A directory whose joined name the code page cannot hold is skipped, and the search goes
        // on with the next one.
        if (!NombreLocal(ruta, local)) continue;
        fichero_ = os::OpenFile(local, Modo(banderas));
        if (fichero_) {
          // nombre_ now holds where the file was actually found, which Nombre reports.
          nombre_ = ruta;
          break;
        }
      }
    }
  }
  // Every way of failing to open ends here with status 14.
  if (!fichero_) PonerEstado(ZAF_ERROR_OPEN);
}

ZafDiskFile::~ZafDiskFile() { Cerrar(); }

int ZafDiskFile::Cerrar() {
  if (!fichero_) return 0;
  // fclose flushes the buffered bytes, so its failure means the last writes may be lost (status
  // 17). fichero_ is cleared either way, so a second Cerrar, such as the destructor's, answers 0.
  const int r = std::fclose(fichero_);
  fichero_ = nullptr;
  if (r != 0) {
    PonerEstado(ZAF_ERROR_WRITE);
    return -1;
  }
  return 0;
}

bool ZafDiskFile::Sincronizar() { return fichero_ && os::SyncFile(fichero_); }

int ZafDiskFile::LeerBloque(void* datos, int tamano) {
  if (!fichero_ || tamano <= 0) return 0;
  // The C library requires a seek or flush between a write and a following read on the same
  // stream. A zero seek from the current position keeps the position and meets that rule.
  if (ultima_ == Ultima::Escritura) fseeko(fichero_, 0, SEEK_CUR);
  ultima_ = Ultima::Lectura;
  const auto n = static_cast<int>(std::fread(datos, 1, static_cast<std::size_t>(tamano), fichero_));
  // A short read, including one at the end of the file, sets status 16 and still returns the bytes
  // that were read.
  if (n < tamano) PonerEstado(ZAF_ERROR_READ);
  return n;
}

int ZafDiskFile::EscribirBloque(const void* datos, int tamano) {
  if (!fichero_ || tamano <= 0) return 0;
  // The same zero seek is needed between a read and a following write.
  if (ultima_ == Ultima::Lectura) fseeko(fichero_, 0, SEEK_CUR);
  ultima_ = Ultima::Escritura;
  const auto n = static_cast<int>(std::fwrite(datos, 1, static_cast<std::size_t>(tamano), fichero_));
  if (n < tamano) PonerEstado(ZAF_ERROR_WRITE);
  return n;
}

int ZafDiskFile::Posicionar(std::int64_t desplazamiento, ZafSeek origen) {
  const int de = origen == ZAF_SEEK_START ? SEEK_SET : origen == ZAF_SEEK_CURRENT ? SEEK_CUR : SEEK_END;
  // A closed file also answers −1 with status 15.
  if (!fichero_ || fseeko(fichero_, static_cast<off_t>(desplazamiento), de) != 0) {
    PonerEstado(ZAF_ERROR_SEEK);
    return -1;
  }
  // After a seek, either direction may follow, so the record of the last operation is reset.
  ultima_ = Ultima::Ninguna;
  return 0;
}

std::int64_t ZafDiskFile::Posicion() const {
  return fichero_ ? static_cast<std::int64_t>(ftello(fichero_)) : -1;
}

std::int64_t ZafDiskFile::Longitud() const {
  if (!fichero_) return -1;
  // Buffered writes are flushed first so that they count in the end position.
  std::fflush(fichero_);
  const off_t aqui = ftello(fichero_);
  // The length is the end position, and the old position is restored afterwards. At position 10 in
  // a 50-byte file, the answer is 50 and the position stays 10.
  fseeko(fichero_, 0, SEEK_END);
  const off_t fin = ftello(fichero_);
  fseeko(fichero_, aqui, SEEK_SET);
  return static_cast<std::int64_t>(fin);
}

std::unique_ptr<ZafDiskFile> ZafDiskFileSystem::Abrir(std::wstring_view nombre, int banderas) {
  auto fichero = std::make_unique<ZafDiskFile>(nombre, banderas);
  // The file's own status is not copied: the file system sets its own status 14 and the failed
  // file is destroyed.
  if (fichero->Abierto()) return fichero;
  PonerEstado(ZAF_ERROR_OPEN);
  return nullptr;
}

int ZafDiskFileSystem::Borrar(std::wstring_view nombre) {
  std::string local;
  // A name the code page cannot hold and a refusal by the system both give the same status 14.
  if (NombreLocal(nombre, local) && os::RemoveFile(local)) return 0;
  PonerEstado(ZAF_ERROR_OPEN);
  return -1;
}

int ZafDiskFileSystem::Renombrar(std::wstring_view anterior, std::wstring_view nuevo) {
  std::string de;
  std::string a;
  if (NombreLocal(anterior, de) && NombreLocal(nuevo, a) && os::RenameFile(de, a)) return 0;
  PonerEstado(ZAF_ERROR_OPEN);
  return -1;
}

std::optional<std::wstring> ZafDiskFileSystem::DestinoGuardado(std::wstring_view nombre) {
  std::string local;
  std::optional<std::string> destino;
  if (NombreLocal(nombre, local)) destino = os::SaveTarget(local);
  if (!destino) {
    PonerEstado(ZAF_ERROR_OPEN);
    return std::nullopt;
  }
  std::wstring ancho;
  // The target is converted back character by character from the code page to wide text.
  for (char c : *destino) ancho += static_cast<wchar_t>(os::Windows1252ToUnicode(c));
  return ancho;
}

int ZafDiskFileSystem::Reemplazar(std::wstring_view nuevo, std::wstring_view destino,
                                  std::wstring_view copia) {
  std::string de;
  std::string a;
  std::string local;
  // All three names must convert before anything on disk is touched.
  if (NombreLocal(nuevo, de) && NombreLocal(destino, a) && NombreLocal(copia, local) &&
      os::ReplaceFile(de, a, local)) {
    return 0;
  }
  PonerEstado(ZAF_ERROR_OPEN);
  return -1;
}

bool ExisteFichero(std::wstring_view nombre, bool pruebaCreacion) {
  std::string local;
  if (nombre.empty() || !NombreLocal(nombre, local)) return false;
  // An existing readable file answers true without anything being created.
  if (std::FILE* f = os::OpenFile(local, "rb")) {
    std::fclose(f);
    return true;
  }
  if (!pruebaCreacion) return false;
  // The create is exclusive, so an existing file that could not be opened makes it fail, and that
  // file is never truncated.
  std::FILE* nuevo = os::CreateNewFile(local);
  if (!nuevo) return false;
  std::fclose(nuevo);
  // The result of the removal is ignored; the answer rests only on whether the create succeeded.
  os::RemoveFile(local);
  return true;
}
