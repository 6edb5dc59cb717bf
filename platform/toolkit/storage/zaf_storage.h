// A storage file: one disk file holding a tree of named directories and named objects, each
// object a stream of bytes written as typed values (the format is described in
// zaf_storage_format.h). Changes live in memory and in a scratch file until saved.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/storage/zaf_disk_file.h"
#include "platform/toolkit/storage/zaf_file.h"

class ZafStorage;

// One entry of the directory tree.
class ZafDirectoryElement {
 public:
  enum class Soporte { Ninguno, Almacen, Temporal };  // the disk file that holds its bytes

  bool EsDirectorio() const { return (banderas & 1) != 0; }

  std::wstring nombre;
  std::wstring stringID;
  std::uint16_t numberID = 0;
  std::int32_t desplazamiento = -1;  // offset of its bytes in the file that holds them
  std::int32_t longitud = 0;
  std::uint16_t banderas = 0;  // bit 0: directory
  Soporte soporte = Soporte::Ninguno;
  ZafDirectoryElement* padre = nullptr;
  std::vector<std::unique_ptr<ZafDirectoryElement>> hijos;  // in insertion order
};

// An open object: a copy of its bytes, read and written at a position.
class ZafStorageFile : public ZafFile {
 public:
  int LeerBloque(void* datos, int tamano) override;
  // Refused (status 17, answer 0) when the object or its storage is read-only.
  int EscribirBloque(const void* datos, int tamano) override;
  int Posicionar(std::int64_t desplazamiento, ZafSeek origen) override;
  std::int64_t Posicion() const override { return posicion_; }
  std::int64_t Longitud() const override { return longitud_; }

  // The object's bytes (Longitud() of them).
  const std::uint8_t* Datos() const { return datos_.data(); }
  bool Modificado() const { return modificado_; }
  // The entry, or null when the entry was removed from the tree while the object was open.
  const ZafDirectoryElement* Entrada() const { return entrada_; }

 private:
  friend class ZafStorage;
  ZafStorageFile(ZafDirectoryElement* entrada, int banderas, bool escribible);
  void Error(int codigo) { PonerEstado(codigo); }

  std::vector<std::uint8_t> datos_;  // its size is the capacity
  std::int32_t longitud_ = 0;
  std::int32_t posicion_ = 0;
  bool modificado_ = false;
  bool escribible_;
  ZafDirectoryElement* entrada_;
};

// What a directory search found, and where it goes on.
class ZafStorageSearch {
 public:
  std::wstring nombre;
  std::wstring stringID;
  std::uint16_t numberID = 0;
  std::int32_t longitud = 0;
  std::uint16_t banderas = 0;

 private:
  friend class ZafStorage;
  const ZafStorage* storage_ = nullptr;
  const ZafDirectoryElement* directorio_ = nullptr;
  std::wstring rutaDirectorio_;  // from the root, to find the directory again after removals
  std::size_t siguiente_ = 0;
  std::wstring patron_;
  std::optional<std::wstring> stringID_;
  std::uint16_t numberID_ = 0;
  std::uint64_t version_ = 0;
};

class ZafStorage : public ZafFileSystem {
 public:
  using Id = std::optional<std::wstring_view>;  // a string ID, or none

  // Opens or creates a storage; Estado() tells the outcome (0 good, 14 cannot open or create,
  // 16 truncated or damaged, 18 not a storage file). A name without an extension after its last
  // "/" or "\" gets ".znc". A read-only storage given without a folder is searched for along the
  // search path; a writable one is opened exactly where named. On a failing status the tree is
  // empty and the storage cannot be saved.
  ZafStorage(std::wstring_view nombre, int banderas);
  // Closes the files and deletes the scratch file; unsaved changes are lost.
  ~ZafStorage() override;

  const std::wstring& Nombre() const { return nombre_; }
  int Version() const { return version_; }
  bool Escribible() const { return escribible_; }
  const ZafDirectoryElement& Raiz() const { return *raiz_; }

  // Writes the whole storage to its file, keeping `copias` backups (held to 0..9) named with the
  // extension ".bk1".."bk9". 0; −1 with the status set (also when an earlier operation failed);
  // 10 without writing when the storage is not writable; 14 when the new file cannot be created.
  // When writing fails the old file stays as it was.
  int Guardar(int copias = 0);
  // Sets the name (adding ".znc" as on opening), makes the storage writable and saves.
  int GuardarComo(std::wstring_view nombre, int copias = 0);

  // Paths: components separated by "~", a leading "~" starts at the root, ".." is the parent,
  // "." stays; "*" and "?" are wildcards; names compare exactly; at most 255 characters.
  int CambiarDirectorio(std::wstring_view ruta, Id stringID = std::nullopt, std::uint16_t numberID = 0);
  int CrearDirectorio(std::wstring_view ruta, Id stringID = std::nullopt, std::uint16_t numberID = 0);
  int BorrarDirectorio(std::wstring_view ruta, bool recursivo);
  // The open object, owned by the storage until CerrarObjeto or the storage's end; null when not
  // found (status 2), when the path names a directory, or when it cannot be created.
  ZafStorageFile* AbrirObjeto(std::wstring_view ruta, int banderas, Id stringID = std::nullopt,
                              std::uint16_t numberID = 0);
  // Stores the object's bytes in the scratch file when it was written to, and releases it. An
  // object that is not open in this storage (or null) is left alone.
  void CerrarObjeto(ZafStorageFile* objeto);
  int BorrarObjeto(std::wstring_view ruta);
  int RenombrarObjeto(std::wstring_view anterior, std::wstring_view nuevo, Id stringID = std::nullopt,
                      std::uint16_t numberID = 0);
  int BuscarPrimero(ZafStorageSearch& busqueda, std::wstring_view patron, Id stringID = std::nullopt,
                    std::uint16_t numberID = 0);
  int BuscarSiguiente(ZafStorageSearch& busqueda);
  // "~" for the root, else "~" and the name of each level, as in ~A~B.
  std::wstring DirectorioActual() const;
  // The same into a buffer of `capacidad` characters; −1 (and "" when it fits) when too small.
  int DirectorioActual(wchar_t* buffer, int capacidad) const;

  // The deepest nesting of directories a storage holds or accepts.
  static constexpr int kProfundidadMaxima = 256;

 private:
  struct Division {
    ZafDirectoryElement* directorio = nullptr;
    std::wstring nombre;
  };

  void Abrir(int banderas);
  bool CrearTemporal();
  void BorrarTemporal();
  ZafDiskFile* FicheroDe(ZafDirectoryElement::Soporte soporte) const;
  bool LeerBytes(const ZafDirectoryElement& e, std::vector<std::uint8_t>& bytes) const;

  ZafDirectoryElement* Resolver(std::wstring_view ruta) const;
  std::optional<Division> Dividir(std::wstring_view ruta) const;
  ZafDirectoryElement* Buscar(const ZafDirectoryElement& directorio, std::wstring_view patron,
                              const Id& stringID, std::uint16_t numberID, std::size_t desde = 0) const;
  void Quitar(ZafDirectoryElement* e);

  std::wstring nombre_;
  int banderas_ = 0;
  bool escribible_ = false;
  int version_ = 0;
  std::unique_ptr<ZafDirectoryElement> raiz_;
  ZafDirectoryElement* actual_ = nullptr;
  std::unique_ptr<ZafDiskFile> fichero_;   // the storage file
  std::unique_ptr<ZafDiskFile> temporal_;  // the scratch file
  std::vector<std::unique_ptr<ZafStorageFile>> abiertos_;
  std::uint64_t cambios_ = 0;  // counts removals and moves, for searches in progress
};
