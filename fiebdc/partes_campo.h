// The parts of a record's field read in one go: the reader reads on up to the field's "|" once,
// and the text is cut at every "\" into the parts that reading them one at a time would give.
//
// Reading the parts one at a time, a part whose separators are only "\" goes on past a "|", and
// one that may also end at "|" stops there. Both read the same characters as the field read whole
// when the whole field ends at its "|" and that "|" ends a part allowed to end there: a part
// never holds a "|" then, and the next record's "~" (which stops any read) is not inside the
// field. `LeerPartesCampo` checks this and otherwise puts the reader back where it was.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "fiebdc/lector_fiebdc.h"

class PartesCampo {
 public:
  PartesCampo() = default;
  // The places may lie in the object itself.
  PartesCampo(const PartesCampo&) = delete;
  PartesCampo& operator=(const PartesCampo&) = delete;

  // Takes the field's text and finds its "\" once; the object's storage serves the next field.
  void Cortar(std::string_view campo) {
    campo_ = campo;
    std::size_t numero = 0;
    uint32_t* lugares = barras_;
    for (std::size_t bloque = 0; bloque < campo.size(); bloque += kBloque) {
      // A block holds at most one "\" a byte: the room grows with the places found, not with the
      // field.
      if (numero + kBloque > capacidad_) lugares = Crecer(numero);
      const std::size_t fin = std::min(campo.size(), bloque + kBloque);
      std::size_t i = bloque;
#if defined(__SSE2__)
      // Sixteen bytes at a time while they lie in the field, the rest a word at a time.
      const __m128i barra = _mm_set1_epi8('\\');
      for (; i + 16 <= fin; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(campo.data() + i));
        for (auto barras = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, barra)));
             barras != 0; barras &= barras - 1)
          lugares[numero++] = static_cast<uint32_t>(i) + static_cast<uint32_t>(std::countr_zero(barras));
      }
#endif
      for (; i < fin; i += 8) {
        for (uint64_t barras = Barras(Palabra(campo.data() + i, campo.size() - i)); barras != 0;
             barras &= barras - 1) {
          // The byte at the lowest address comes first.
          lugares[numero++] = static_cast<uint32_t>(i) + static_cast<uint32_t>(std::countr_zero(barras)) / 8;
        }
      }
    }
    numero_ = numero + 1;
    siguiente_ = 0;
    inicio_ = 0;
  }

  // How many parts the field holds: one more than its "\".
  int Numero() const { return static_cast<int>(numero_); }

  // The field's text as cut.
  std::string_view Campo() const { return campo_; }
  // The parts are read from here on from a copy of the field's text (as long): the places found
  // hold for it as well.
  void Trasladar(std::string_view copia) { campo_ = copia.substr(0, campo_.size()); }

  // The next part without the blanks and line ends at its ends (as RecorteAmbos trims a field).
  // Past the last part, an empty one.
  [[gnu::always_inline]] std::string_view Siguiente() {
    if (siguiente_ >= numero_) return {};
    const std::size_t fin = siguiente_ + 1 < numero_ ? barras_[siguiente_] : campo_.size();
    // The places found are in order and within the field: the part lies between them.
    const char* primero = campo_.data() + inicio_;
    const char* ultimo = campo_.data() + fin;
    ++siguiente_;
    inicio_ = fin + 1;
    while (ultimo != primero && (ultimo[-1] == ' ' || ultimo[-1] == '\n')) --ultimo;
    while (primero != ultimo && (*primero == ' ' || *primero == '\n')) ++primero;
    return {primero, static_cast<std::size_t>(ultimo - primero)};
  }

 private:
  static constexpr uint64_t kUnos = 0x0101010101010101ULL;
  static constexpr std::size_t kBloque = 128;   // bytes of the field between checks of the room
  static constexpr std::size_t kPropios = 256;  // places kept in the object (a record's usual lines)

  // Room for twice as many places, the first `numero` kept; answers the new room.
  uint32_t* Crecer(std::size_t numero) {
    capacidad_ *= 2;
    auto nuevas = std::make_unique_for_overwrite<uint32_t[]>(capacidad_);
    std::copy(barras_, barras_ + numero, nuevas.get());
    grandes_ = std::move(nuevas);
    barras_ = grandes_.get();
    return barras_;
  }
  static_assert(std::endian::native == std::endian::little, "the bytes of a word are read from its low end");

  // Eight bytes from `p` as they lie in memory; past `n` bytes, zeros (which are never a "\").
  static uint64_t Palabra(const char* p, std::size_t n) {
    uint64_t palabra = 0;
    if (n >= 8) {
      std::memcpy(&palabra, p, 8);
    } else {
      for (std::size_t k = 0; k < n; ++k)
        palabra |= static_cast<uint64_t>(static_cast<unsigned char>(p[k])) << (8 * k);
    }
    return palabra;
  }
  // The high bit of each byte of the word that is a "\", and no other bit.
  static uint64_t Barras(uint64_t palabra) {
    const uint64_t x = palabra ^ (kUnos * '\\');
    return ~(((x & (kUnos * 0x7F)) + kUnos * 0x7F) | x) & (kUnos * 0x80);
  }

  friend bool LeerPartesCampo(LectorFiebdc& lector, int periodo, int desde, int cierraA, int cierraB,
                              PartesCampo& partes);

  std::string_view campo_;
  std::array<uint32_t, kPropios> propios_;  // room for the first places (left uninitialised)
  std::unique_ptr<uint32_t[]> grandes_;     // room for more, when a field needs it
  uint32_t* barras_ = propios_.data();      // the places of the field's "\"
  std::size_t capacidad_ = kPropios;        // room in barras_
  std::size_t numero_ = 1;                  // parts of the field
  std::size_t siguiente_ = 0;               // the part Siguiente answers next
  std::size_t inicio_ = 0;                  // where that part starts
  bool hayRechazo_ = false;                 // LeerPartesCampo refused a field of this record
  PosicionFiebdc finRechazado_;             // where the field it refused ended
};

// Reads the rest of a field whose parts come in groups of `periodo`, the part at `desde` first,
// in one go. Of a group, the parts at `cierraA` and `cierraB` may end at "|" as well as at "\"
// (the others only at "\"). Answers true and the parts (valid until the next field is read) when
// the field read whole ends at its "|" and its last part is one of those two; otherwise false,
// with the reader back where it was.
//
// A field refused is not read again until the reader has gone past its end: the caller reads a
// group at a time from a part that starts a group, each of them ending at "\" as it did in the
// field, so that the rest of the field, read again from there, would end where it did and at the
// same place of a group, and be refused again.
inline bool LeerPartesCampo(LectorFiebdc& lector, int periodo, int desde, int cierraA, int cierraB,
                            PartesCampo& partes) {
  if (partes.hayRechazo_ && lector.Posicion() < partes.finRechazado_) return false;
  const EstadoLectorFiebdc estado = lector.Estado();
  partes.Cortar(lector.LeerCampoVista("|", RecorteNinguno));
  if (lector.CaracterActual() == '|') {
    const int ultima = (desde + partes.Numero() - 1) % periodo;
    if (ultima == cierraA || ultima == cierraB) return true;
  }
  partes.hayRechazo_ = true;
  partes.finRechazado_ = lector.Posicion();
  lector.Restaurar(estado);
  return false;
}
