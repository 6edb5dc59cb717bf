// On-disk layout of a storage file (integers little-endian, offsets from the start of the file):
//
//   offset  size  content
//   0       64    "Zinc Data File Version 5.1U", the byte 0x1A, then 36 bytes 0
//   64      1     major version 5
//   65      1     minor version 6
//   66      2     mark 1455 (0x05AF)
//   68      4     signed offset of the directory tree
//   72      n     data area: every object's bytes in pre-order of the tree, without gaps
//   72 + n        the directory tree, beginning with the root's record
//
// Directory record (the root's name is "~"):
//   name (text), string ID (text, empty when none), numeric ID (16-bit, 0 when none),
//   data offset (signed 32-bit, −1 when never written), data length (signed 32-bit),
//   flags (16-bit, bit 0 = directory), the children's records, an empty text ending them.
// Texts and values are encoded as zaf_file.h describes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/toolkit/storage/zaf_storage.h"

namespace zafstorage {

inline constexpr std::int64_t kInicioDatos = 72;
inline constexpr std::int64_t kPosicionDirectorio = 68;
inline constexpr int kVersion = 5 * 256 + 6;

// An empty tree: the root "~", a directory without IDs.
std::unique_ptr<ZafDirectoryElement> RaizVacia();

// Reads and checks the header: 0, or 18 when it is not a storage file (short, wrong mark or
// major version). `version` gets major × 256 + minor.
int LeerCabecera(ZafFile& fichero, int& version);
// Writes the header with the directory offset 68 as a placeholder; false on a short write.
bool EscribirCabecera(ZafFile& fichero);

// Reads the directory tree of a file of `tamano` bytes whose header was read. 0 and the tree, or
// a failing status (15, 16) when the offset, a record, a text or a data range does not fit in the
// file, or the tree is nested deeper than ZafStorage::kProfundidadMaxima. Every entry with bytes
// is marked as held by the storage file.
int LeerArbol(ZafFile& fichero, std::int64_t tamano, std::unique_ptr<ZafDirectoryElement>& raiz);

// Writes an entry's record with its children's; false on a short write.
bool EscribirRegistro(ZafFile& fichero, const ZafDirectoryElement& entrada);

}  // namespace zafstorage
