// Value encodings of the storage file format over the raw block operations.
#include "platform/toolkit/storage/zaf_file.h"

#include <bit>
#include <vector>

namespace {

// Bit 15 of a text's count marks the form with one 16-bit unit per character.
constexpr std::uint16_t kFormaAncha = 0x8000;

// Wide text as UTF-16 code units; a character outside Unicode becomes U+FFFD.
std::u16string Utf16(std::wstring_view texto) {
  std::u16string unidades;
  unidades.reserve(texto.size());
  for (wchar_t w : texto) {
    // A negative wchar_t becomes a value above 0x10FFFF here and is then replaced by U+FFFD.
    auto c = static_cast<std::uint32_t>(w);  // NOLINT(bugprone-signed-char-misuse): negatives become U+FFFD
    if (c > 0x10FFFF) c = 0xFFFD;
    // Characters above U+FFFF become a surrogate pair. For U+1F600, c becomes 0xF600, giving
    // 0xD83D and then 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      unidades += static_cast<char16_t>(0xD800 + (c >> 10));
      unidades += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      // A surrogate already present in the text passes through as a single unit.
      unidades += static_cast<char16_t>(c);
    }
  }
  return unidades;
}

// UTF-16 code units as wide text; a pair of surrogates becomes one character where wchar_t can
// hold it, a lone surrogate stays as it is.
std::wstring Ancho(const std::u16string& unidades) {
  std::wstring texto;
  texto.reserve(unidades.size());
  for (std::size_t i = 0; i < unidades.size(); ++i) {
    const char32_t c = unidades[i];
    // With a 16-bit wchar_t, units are copied one by one, so a pair stays as two wchar_t.
    if constexpr (sizeof(wchar_t) >= 4) {
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < unidades.size() && unidades[i + 1] >= 0xDC00 &&
          unidades[i + 1] < 0xE000) {
        // For example, the pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        texto += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (unidades[i + 1] - 0xDC00));
        ++i;
        continue;
      }
    }
    texto += static_cast<wchar_t>(c);
  }
  return texto;
}

}  // namespace

int ZafFile::LeerByte(std::uint8_t& valor) {
  std::uint8_t b;
  const int n = LeerBloque(&b, 1);
  // The value is assigned only after a full read, so a short read leaves it as it was.
  if (n == 1) valor = b;
  return n;
}

int ZafFile::EscribirByte(std::uint8_t valor) { return EscribirBloque(&valor, 1); }

int ZafFile::LeerCorto(std::uint16_t& valor) {
  std::uint8_t b[2];
  const int n = LeerBloque(b, 2);
  // The low byte comes first: the bytes 0x34 0x12 give 0x1234.
  if (n == 2) valor = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  return n;
}

int ZafFile::EscribirCorto(std::uint16_t valor) {
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(valor), static_cast<std::uint8_t>(valor >> 8)};
  return EscribirBloque(b, 2);
}

int ZafFile::LeerEntero(std::int32_t& valor) {
  std::uint8_t b[4];
  const int n = LeerBloque(b, 4);
  if (n == 4) {
    // The value is assembled as unsigned and then converted, so that the shifts cannot overflow a
    // signed int. The bytes FF FF FF FF give −1.
    valor = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
        (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
  }
  return n;
}

int ZafFile::EscribirEntero(std::int32_t valor) {
  const auto u = static_cast<std::uint32_t>(valor);
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                             static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
  return EscribirBloque(b, 4);
}

int ZafFile::LeerReal(double& valor) {
  std::int32_t alto = 0;
  std::int32_t bajo = 0;
  int n = LeerEntero(alto);
  // After a short first half, the second is not read. The answer counts only the bytes actually
  // read, so the caller sees fewer than 8.
  if (n < 4) return n;
  const int m = LeerEntero(bajo);
  if (m < 4) return n + m;
  const std::uint64_t bits =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(alto)) << 32) | static_cast<std::uint32_t>(bajo);
  // Shifting out the sign bit sends both zeros to +0.0. The value is set only when all 8 bytes
  // were read.
  valor = (bits << 1) == 0 ? 0.0 : std::bit_cast<double>(bits);
  return 8;
}

int ZafFile::EscribirReal(double valor) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(valor);
  // Negative zero is 0x8000000000000000, which shifts left by one to 0, so it is written as eight
  // zero bytes.
  if ((bits << 1) == 0) bits = 0;  // zero and negative zero
  // The high half is written first, each half low byte first: 1.0, which is 0x3FF0000000000000,
  // gives 00 00 F0 3F 00 00 00 00.
  const int n = EscribirEntero(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
  if (n < 4) return n;
  return n + EscribirEntero(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
}

int ZafFile::LeerTexto(std::wstring& texto) {
  texto.clear();
  std::uint16_t cuenta = 0;
  const int n = LeerCorto(cuenta);
  if (n < 2) {
    PonerEstado(ZAF_ERROR_READ);
    return n;
  }
  // The low 15 bits are the count. For example, 0x8003 means three 16-bit units.
  const int caracteres = cuenta & ZAF_MAX_TEXT;
  if (caracteres == 0) return n;
  if (cuenta & kFormaAncha) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(caracteres) * 2);
    // In the wide form, the count is in UTF-16 units, so the text can come out shorter than the
    // count when pairs combine.
    const int leidos = LeerBloque(bytes.data(), caracteres * 2);
    std::u16string unidades;
    // After a short read, an odd last byte that has no partner is dropped.
    for (int i = 0; i + 1 < leidos; i += 2) unidades += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    texto = Ancho(unidades);
    if (leidos < caracteres * 2) PonerEstado(ZAF_ERROR_READ);
    return n + leidos;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(caracteres));
  const int leidos = LeerBloque(bytes.data(), caracteres);
  // Each byte becomes the character with the same code, U+0000 to U+00FF. A negative count read is
  // treated as nothing read.
  texto.assign(bytes.begin(), bytes.begin() + (leidos > 0 ? leidos : 0));
  if (leidos < caracteres) PonerEstado(ZAF_ERROR_READ);
  return n + leidos;
}

int ZafFile::LeerTextoEn(wchar_t* buffer, int capacidad) {
  // The start is remembered so that the count can be read again by LeerTexto after the capacity
  // check.
  const std::int64_t inicio = Posicion();
  std::uint16_t cuenta = 0;
  if (LeerCorto(cuenta) < 2) {
    PonerEstado(ZAF_ERROR_READ);
    return -1;
  }
  const int caracteres = cuenta & ZAF_MAX_TEXT;
  // A negative capacity skips the check. A count of 5 needs a capacity of at least 6 for the
  // terminator.
  if (capacidad >= 0 && capacidad < caracteres + 1) {
    PonerEstado(ZAF_ERROR_READ);
    Posicionar(inicio, ZAF_SEEK_START);
    return -1;
  }
  // The position is rewound, and LeerTexto reads the count and the characters again, so the
  // decoding is done in one place.
  Posicionar(inicio, ZAF_SEEK_START);
  std::wstring texto;
  const int n = LeerTexto(texto);
  // The text never holds more characters than the count, so with the capacity checked above, the
  // text and its terminator fit in buffer.
  texto.copy(buffer, texto.size());
  buffer[texto.size()] = L'\0';
  return n;
}

int ZafFile::EscribirTexto(std::wstring_view texto) {
  bool ancho = false;
  // Any character above U+00FF switches the whole text to the 16-bit form. "café" stays one byte
  // per character, while "€" forces the wide form.
  for (wchar_t c : texto) ancho = ancho || static_cast<std::uint32_t>(c) > 0xFF;
  const std::u16string unidades = ancho ? Utf16(texto) : std::u16string();
  // The count is in the units of the chosen form, so U+1F600 alone gives a count of 2 in the wide
  // form.
  const std::size_t cuenta = ancho ? unidades.size() : texto.size();
  // The length is checked before anything is written, so an overlong text leaves the file
  // untouched.
  if (cuenta > ZAF_MAX_TEXT) {
    PonerEstado(ZAF_ERROR_READ);
    return 0;
  }
  const int n = EscribirCorto(static_cast<std::uint16_t>(cuenta | (ancho ? kFormaAncha : 0)));
  if (n < 2) {
    PonerEstado(ZAF_ERROR_READ);
    return n;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(cuenta * (ancho ? 2 : 1));
  if (ancho) {
    for (char16_t u : unidades) {
      bytes.push_back(static_cast<std::uint8_t>(u));
      bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
  } else {
    // In the narrow form every character is at most 0xFF, so the cast to one byte keeps each
    // character whole.
    for (wchar_t c : texto) bytes.push_back(static_cast<std::uint8_t>(c));
  }
  // An empty text writes only its count.
  const int escritos = bytes.empty() ? 0 : EscribirBloque(bytes.data(), static_cast<int>(bytes.size()));
  if (escritos < static_cast<int>(bytes.size())) PonerEstado(ZAF_ERROR_READ);
  return n + escritos;
}
