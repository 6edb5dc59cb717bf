// Values remembered by database, stored object identity and a small key of the caller's (a price
// column and process, a figure), for the length of one computation: the memos of a recomputation,
// asked once or twice for every item or unit it prices.
//
// The entries stand in one array in the order they were remembered, so that the values of objects
// priced one after another lie side by side; an array of slots, a power of two long and at most
// three quarters full, holds beside each entry's position 32 bits of its key's hash. A look-up
// walks the slots from the hash's place and reads an entry only where those bits agree: a key not
// remembered (half the look-ups of a recomputation) costs a slot of 8 bytes, not an entry. Entries
// are replaced in place and never removed one by one; giving all of them up (`Olvidar`) empties
// only the slots they used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/os/open_addressing.h"

// `Clave` is a small value with `==` and `uint64_t Bits() const` (its fields packed); `V` is copied
// by construction only (an amount's assignment keeps its own decimals).
template <class Clave, class V>
class RecuerdosObjetos {
  static_assert(std::is_trivially_copyable_v<Clave>, "a plain key");

 public:
  // The value remembered for the key; null when none. Good until the next `Poner`.
  V* Buscar(const void* base, uint64_t objeto, const Clave& clave) {
    if (entradas_.empty()) return nullptr;
    const uint64_t hash = Hash(base, objeto, clave);
    const Hueco h = huecos_[Lugar(hash, base, objeto, clave)];
    return h.posicion == 0 ? nullptr : &entradas_[h.posicion - 1].valor;
  }

  // Remembers the value for the key, in place of the one it had.
  void Poner(const void* base, uint64_t objeto, const Clave& clave, const V& valor) {
    if ((entradas_.size() + 1) * 4 > huecos_.size() * 3) Agrandar();
    const uint64_t hash = Hash(base, objeto, clave);
    const std::size_t lugar = Lugar(hash, base, objeto, clave);
    Hueco& h = huecos_[lugar];
    if (h.posicion != 0) {
      V& actual = entradas_[h.posicion - 1].valor;
      std::destroy_at(&actual);
      std::construct_at(&actual, valor);
      return;
    }
    entradas_.push_back(Entrada{base, objeto, clave, static_cast<uint32_t>(lugar), valor});
    h = {Huella(hash), static_cast<uint32_t>(entradas_.size())};
  }

  // Gives up every value remembered; the room stays for the next ones.
  void Olvidar() {
    for (const Entrada& e : entradas_) huecos_[e.hueco] = Hueco{};
    entradas_.clear();
  }

  std::size_t Numero() const { return entradas_.size(); }

 private:
  static constexpr std::size_t kMinimo = 64;

  struct Entrada {
    const void* base;
    uint64_t objeto;
    Clave clave;
    uint32_t hueco;  // its slot
    V valor;
  };
  struct Hueco {
    uint32_t huella = 0;    // the high bits of the key's hash
    uint32_t posicion = 0;  // 1 + the entry's place; 0: empty
  };

  static uint64_t Hash(const void* base, uint64_t objeto, const Clave& clave) {
    constexpr uint64_t kMultiplicador = 0x9E3779B97F4A7C15ULL;
    return os::MixBits(objeto ^ (clave.Bits() * kMultiplicador) ^
                       (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(base)) << 1));
  }
  static uint32_t Huella(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

  // The key's slot, or the empty one where it would go. The table has an empty slot.
  std::size_t Lugar(uint64_t hash, const void* base, uint64_t objeto, const Clave& clave) const {
    const uint32_t huella = Huella(hash);
    return os::ProbeSlots(static_cast<std::size_t>(hash), huecos_.size() - 1, [&](std::size_t i) {
      const Hueco h = huecos_[i];
      if (h.posicion == 0) return true;
      if (h.huella != huella) return false;
      const Entrada& e = entradas_[h.posicion - 1];
      return e.objeto == objeto && e.base == base && e.clave == clave;
    });
  }

  // Twice the slots (the first ones at the first entry), every entry placed again. Out of line: the
  // look-ups that call it stay small.
  [[gnu::noinline]] void Agrandar() {
    huecos_.assign(huecos_.empty() ? kMinimo : huecos_.size() * 2, Hueco{});
    const std::size_t mascara = huecos_.size() - 1;
    for (std::size_t k = 0; k < entradas_.size(); ++k) {
      Entrada& e = entradas_[k];
      const uint64_t hash = Hash(e.base, e.objeto, e.clave);
      const std::size_t lugar = os::ProbeSlots(static_cast<std::size_t>(hash), mascara,
                                               [&](std::size_t i) { return huecos_[i].posicion == 0; });
      huecos_[lugar] = {Huella(hash), static_cast<uint32_t>(k + 1)};
      e.hueco = static_cast<uint32_t>(lugar);
    }
  }

  std::vector<Entrada> entradas_;
  std::vector<Hueco> huecos_;
};
