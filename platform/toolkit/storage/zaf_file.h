// Typed reads and writes shared by storage objects and disk files, with the value encodings of the
// storage file format (all integers little-endian):
//
//   value            bytes
//   8-bit integer    1
//   16-bit integer   2
//   32-bit integer   4
//   double           8: the high 32 bits of the IEEE 754 binary64 form as a 32-bit integer, then
//                    the low 32 bits; zero and negative zero are 8 bytes 0
//   text             16-bit count, then the characters. Count bits 0-14: number of characters
//                    n (0..32767); bit 15 clear: one byte per character (U+0000..U+00FF);
//                    bit 15 set: one 16-bit UTF-16 code unit per character. No terminator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Open flags of storages, objects and disk files.
inline constexpr int ZAF_FILE_READ = 0x01;
inline constexpr int ZAF_FILE_READWRITE = 0x02;
inline constexpr int ZAF_FILE_CREATE = 0x04;      // a new, empty one replaces an existing one
inline constexpr int ZAF_FILE_OPENCREATE = 0x08;  // create when absent, else open
inline constexpr int ZAF_FILE_BINARY = 0x20;
inline constexpr int ZAF_FILE_TEXT = 0x40;
inline constexpr int ZAF_FILE_EXCLUSIVE = 0x100;  // disk files: create a new file, never replace one

// Status codes. A status is sticky: once set it is never reset to 0.
inline constexpr int ZAF_ERROR_NONE = 0;
inline constexpr int ZAF_ERROR_NOT_FOUND = 2;    // path or object not found; created read-only
inline constexpr int ZAF_ERROR_ID_MISMATCH = 8;  // directory's string or numeric ID differs
inline constexpr int ZAF_ERROR_OPEN = 14;        // a disk file cannot be opened or created
inline constexpr int ZAF_ERROR_SEEK = 15;
inline constexpr int ZAF_ERROR_READ = 16;    // read failed or came short; bad directory
inline constexpr int ZAF_ERROR_WRITE = 17;   // write came short or was refused
inline constexpr int ZAF_ERROR_FORMAT = 18;  // not a storage file

enum ZafSeek { ZAF_SEEK_START = 0, ZAF_SEEK_CURRENT = 1, ZAF_SEEK_END = 2 };

// The longest text the format can hold, in 16-bit units.
inline constexpr int ZAF_MAX_TEXT = 0x7FFF;

class ZafFile {
 public:
  ZafFile(const ZafFile&) = delete;
  ZafFile& operator=(const ZafFile&) = delete;
  virtual ~ZafFile() = default;

  int Estado() const { return estado_; }
  int Banderas() const { return banderas_; }

  // Raw blocks at the position: the number of bytes read or written (fewer at the end).
  virtual int LeerBloque(void* datos, int tamano) = 0;
  virtual int EscribirBloque(const void* datos, int tamano) = 0;
  // 0, or −1 with status 15 when the position would fall outside the file.
  virtual int Posicionar(std::int64_t desplazamiento, ZafSeek origen) = 0;
  virtual std::int64_t Posicion() const = 0;
  virtual std::int64_t Longitud() const = 0;

  // Typed values: the number of bytes read or written; a short read leaves the value unchanged.
  int LeerByte(std::uint8_t& valor);
  int EscribirByte(std::uint8_t valor);
  int LeerCorto(std::uint16_t& valor);
  int EscribirCorto(std::uint16_t valor);
  int LeerEntero(std::int32_t& valor);
  int EscribirEntero(std::int32_t valor);
  int LeerReal(double& valor);
  int EscribirReal(double valor);

  // A text: bytes read (count included); "" for count 0. Status 16 when fewer characters than
  // the count could be read (the text then holds those that were).
  int LeerTexto(std::wstring& texto);
  // Reads into buffer and ends it with a terminator. When capacidad (characters, terminator
  // included) is below count + 1: status 16, the position goes back before the count, −1.
  // capacidad −1 means the buffer holds ZAF_MAX_TEXT + 1 characters.
  int LeerTextoEn(wchar_t* buffer, int capacidad);
  // Bytes written. A text longer than ZAF_MAX_TEXT units is not written: status 16, answer 0.
  // Status 16 also when the count or the characters were not written completely.
  int EscribirTexto(std::wstring_view texto);

 protected:
  explicit ZafFile(int banderas) : banderas_(banderas) {}
  void PonerEstado(int codigo) {
    if (codigo != ZAF_ERROR_NONE) estado_ = codigo;
  }

 private:
  int estado_ = ZAF_ERROR_NONE;
  int banderas_;
};
