// Disk files through the C library, the disk file system and the existence test of a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/toolkit/storage/zaf_file.h"

// A disk file. Open modes: "a+" with ZAF_FILE_OPENCREATE, else "w+" with ZAF_FILE_CREATE, else
// "r+" with ZAF_FILE_READWRITE, else "r"; always in byte mode (no line-end translation on Linux).
// ZAF_FILE_EXCLUSIVE creates a new file and fails when the name is taken.
class ZafDiskFile : public ZafFile {
 public:
  // Opens the file; status 14 when it does not open. A read-only open of a name without a folder
  // (no "/", "\" or ":") that does not open as given is searched for along ZafPath::Defecto().
  // A name the program's code page cannot hold does not open.
  ZafDiskFile(std::wstring_view nombre, int banderas);
  ~ZafDiskFile() override;

  bool Abierto() const { return fichero_ != nullptr; }
  // The name under which the file opened (with the search path's directory when it was used).
  const std::wstring& Nombre() const { return nombre_; }
  // Closes the file; 0, or −1 with status 17 when its last bytes could not be written.
  int Cerrar();
  // Writes the file's bytes through to the disk; false on failure.
  bool Sincronizar();

  int LeerBloque(void* datos, int tamano) override;
  int EscribirBloque(const void* datos, int tamano) override;
  int Posicionar(std::int64_t desplazamiento, ZafSeek origen) override;
  std::int64_t Posicion() const override;
  std::int64_t Longitud() const override;

  // Whether the name is already taken (set when an exclusive create failed for that reason).
  bool NombreOcupado() const { return ocupado_; }

 private:
  std::FILE* fichero_ = nullptr;
  std::wstring nombre_;
  bool ocupado_ = false;
  enum class Ultima { Ninguna, Lectura, Escritura } ultima_ = Ultima::Ninguna;
};

// The base of the file systems: the storage and the disk.
class ZafFileSystem {
 public:
  ZafFileSystem() = default;
  ZafFileSystem(const ZafFileSystem&) = delete;
  ZafFileSystem& operator=(const ZafFileSystem&) = delete;
  virtual ~ZafFileSystem() = default;

  int Estado() const { return estado_; }

 protected:
  void PonerEstado(int codigo) {
    if (codigo != ZAF_ERROR_NONE) estado_ = codigo;
  }

 private:
  int estado_ = ZAF_ERROR_NONE;
};

class ZafDiskFileSystem : public ZafFileSystem {
 public:
  // The open file, or null with status 14.
  std::unique_ptr<ZafDiskFile> Abrir(std::wstring_view nombre, int banderas);
  // 0, or −1 with status 14 when the file could not be deleted or renamed.
  int Borrar(std::wstring_view nombre);
  int Renombrar(std::wstring_view anterior, std::wstring_view nuevo);
  // The file a save under the name replaces: the name, or the target of a symbolic link. Empty,
  // with status 14, when the link cannot be followed.
  std::optional<std::wstring> DestinoGuardado(std::wstring_view nombre);
  // Puts the finished new file (written in the destination's folder) in place of the destination
  // in one rename, with the old file's permission bits; with a backup name the old file is moved
  // there first. 0, or −1 with status 14 and the destination as it was.
  int Reemplazar(std::wstring_view nuevo, std::wstring_view destino, std::wstring_view copia);
};

// The wide name as the program's code page holds it; false when it cannot.
bool NombreLocal(std::wstring_view nombre, std::string& local);

// True when the file opens for reading under the name as given (the search path is not used).
// Otherwise, with pruebaCreacion, whether a new file of that name can be created: it is created
// exclusively and deleted again; an existing file that does not open for reading is never touched
// and answers false.
bool ExisteFichero(std::wstring_view nombre, bool pruebaCreacion);
