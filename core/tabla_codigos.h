// A table from code (bytes compared exactly) to value, for the code indexes that a run asks
// hundreds of thousands of times. An array of slots, a power of two long and at most half full,
// holds in 32 bytes each code's hash, its value and its length with its first 15 bytes: a find
// hashes the code, walks the slots from the hash's place and, for a code of at most 15 bytes (most
// codes), answers from the slot alone, one cache line. The codes themselves stand in a flat array
// in the order they were added, read only to compare a longer code whose slot agrees and to walk
// the table in that order. A find takes a std::string_view and builds nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/open_addressing.h"

// The hash of a code's bytes: eight at a time, the last ones read as overlapping words.
inline uint64_t HashCodigo(std::string_view codigo) {
  constexpr uint64_t kMultiplicador = 0x9E3779B97F4A7C15ULL;
  const char* p = codigo.data();
  std::size_t n = codigo.size();
  uint64_t h = (static_cast<uint64_t>(n) + 1) * kMultiplicador;
  while (n > 8) {
    uint64_t palabra = 0;
    std::memcpy(&palabra, p, 8);
    h = os::MixBits(h ^ palabra) * kMultiplicador;
    p += 8;
    n -= 8;
  }
  uint64_t resto = 0;
  if (n >= 4) {
    uint32_t primera = 0;
    uint32_t ultima = 0;
    std::memcpy(&primera, p, 4);
    std::memcpy(&ultima, p + n - 4, 4);
    resto = primera | (static_cast<uint64_t>(ultima) << 32);
  } else if (n > 0) {
    resto = (static_cast<uint64_t>(static_cast<unsigned char>(p[0])) << 16) |
            (static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
            static_cast<unsigned char>(p[n - 1]);
  }
  return os::MixBits(h ^ resto);
}

template <class Valor>
class TablaCodigos {
  static_assert(sizeof(Valor) <= 8, "the value stands in the slot beside the code");

 public:
  TablaCodigos() = default;
  TablaCodigos(const TablaCodigos&) = default;
  TablaCodigos& operator=(const TablaCodigos&) = default;
  // The table moved from is left empty.
  TablaCodigos(TablaCodigos&& otra) noexcept { *this = std::move(otra); }
  TablaCodigos& operator=(TablaCodigos&& otra) noexcept {
    if (this == &otra) return *this;
    entradas_ = std::exchange(otra.entradas_, {});
    huecos_ = std::exchange(otra.huecos_, {});
    vivas_ = std::exchange(otra.vivas_, 0);
    return *this;
  }

  // Makes room for `numero` codes without growing.
  void Reservar(std::size_t numero) {
    entradas_.reserve(numero);
    if (numero * 2 > huecos_.size()) Redimensionar(Potencia(numero * 2));
  }

  // The value of exactly that code, or null. Valid until the next code is added or taken out.
  Valor* Buscar(std::string_view codigo) {
    if (huecos_.empty()) return nullptr;
    HuecoTabla& hueco = huecos_[Hueco(codigo, HashCodigo(codigo), Clave(codigo))];
    return hueco.posicion == 0 ? nullptr : &hueco.valor;
  }
  const Valor* Buscar(std::string_view codigo) const {
    if (huecos_.empty()) return nullptr;
    const HuecoTabla& hueco = huecos_[Hueco(codigo, HashCodigo(codigo), Clave(codigo))];
    return hueco.posicion == 0 ? nullptr : &hueco.valor;
  }
  bool Contiene(std::string_view codigo) const { return Buscar(codigo) != nullptr; }

  // The value of the code, added as `valor` when the table lacks the code (then the second is
  // true); a value already there stays. The pointer is valid until the next code is added or
  // taken out.
  std::pair<Valor*, bool> Insertar(std::string_view codigo, Valor valor) {
    const uint64_t hash = HashCodigo(codigo);
    const ClaveCorta clave = Clave(codigo);
    std::size_t hueco = 0;
    if (!huecos_.empty()) {
      hueco = Hueco(codigo, hash, clave);
      if (huecos_[hueco].posicion != 0) return {&huecos_[hueco].valor, false};
    }
    if ((vivas_ + 1) * 2 > huecos_.size()) {
      Redimensionar(huecos_.empty() ? kMinimo : huecos_.size() * 2);
      hueco = Hueco(codigo, hash, clave);
    } else if (entradas_.size() - vivas_ > vivas_ + kMinimo) {
      // Many codes taken out: their entries leave the array.
      Redimensionar(huecos_.size());
      hueco = Hueco(codigo, hash, clave);
    }
    entradas_.push_back(Entrada{std::string(codigo), static_cast<uint32_t>(hueco), true});
    HuecoTabla& nuevo = huecos_[hueco];
    nuevo.huella = static_cast<uint32_t>(hash);
    nuevo.posicion = static_cast<uint32_t>(entradas_.size());
    nuevo.clave = clave;
    nuevo.valor = std::move(valor);
    ++vivas_;
    return {&nuevo.valor, true};
  }

  // Takes the code out; false when the table lacks it. The others keep their order.
  bool Quitar(std::string_view codigo) {
    if (huecos_.empty()) return false;
    std::size_t vacio = Hueco(codigo, HashCodigo(codigo), Clave(codigo));
    if (huecos_[vacio].posicion == 0) return false;
    entradas_[huecos_[vacio].posicion - 1].viva = false;
    --vivas_;
    // The slots after it move back wherever the hole lies between their own place and them, so
    // that no find stops short of its code.
    const std::size_t mascara = huecos_.size() - 1;
    vacio = os::CloseHole(
        vacio, mascara, [&](std::size_t j) { return huecos_[j].posicion == 0; },
        [&](std::size_t j) { return static_cast<std::size_t>(huecos_[j].huella); },
        [&](std::size_t a, std::size_t de) {
          huecos_[a] = huecos_[de];
          entradas_[huecos_[a].posicion - 1].hueco = static_cast<uint32_t>(a);
        });
    huecos_[vacio] = HuecoTabla{};
    return true;
  }

  std::size_t Numero() const { return vivas_; }
  bool Vacia() const { return vivas_ == 0; }
  // Takes every code out; the room made stays.
  void Vaciar() {
    if (entradas_.empty()) return;
    entradas_.clear();
    std::fill(huecos_.begin(), huecos_.end(), HuecoTabla{});
    vivas_ = 0;
  }

  // Calls `f(codigo, valor)` for each code in the order the codes were added.
  template <class F>
  void ParaCada(F&& f) {
    for (Entrada& entrada : entradas_)
      if (entrada.viva) f(static_cast<const std::string&>(entrada.codigo), huecos_[entrada.hueco].valor);
  }
  template <class F>
  void ParaCada(F&& f) const {
    for (const Entrada& entrada : entradas_)
      if (entrada.viva) f(entrada.codigo, static_cast<const Valor&>(huecos_[entrada.hueco].valor));
  }

 private:
  static constexpr std::size_t kMinimo = 16;
  // Codes up to this long are told apart by their slot alone.
  static constexpr std::size_t kCorto = 15;
  static constexpr unsigned char kLargo = 0xFF;
  // A code's length (kLargo when longer than kCorto) and its first kCorto bytes, 0 after its end.
  struct ClaveCorta {
    uint64_t palabras[2] = {0, 0};
    bool operator==(const ClaveCorta&) const = default;
  };
  // A code added, in the order added, with the slot that holds it.
  struct Entrada {
    std::string codigo;
    uint32_t hueco;
    bool viva;
  };
  // A slot: the low half of its code's hash, the entry's position plus one (0: empty), the short
  // key and the value.
  struct HuecoTabla {
    uint32_t huella = 0;
    uint32_t posicion = 0;
    ClaveCorta clave;
    Valor valor{};
  };

  static ClaveCorta Clave(std::string_view codigo) {
    unsigned char bytes[16] = {};
    const bool largo = codigo.size() > kCorto;
    bytes[0] = largo ? kLargo : static_cast<unsigned char>(codigo.size());
    std::memcpy(bytes + 1, codigo.data(), largo ? kCorto : codigo.size());
    ClaveCorta clave;
    std::memcpy(clave.palabras, bytes, sizeof bytes);
    return clave;
  }
  static bool EsLarga(const ClaveCorta& clave) {
    return static_cast<unsigned char>(clave.palabras[0] & 0xFF) == kLargo;
  }

  static std::size_t Potencia(std::size_t minimo) {
    std::size_t tamano = kMinimo;
    while (tamano < minimo) tamano *= 2;
    return tamano;
  }

  // The slot that holds the code, or the empty one where it would go. The table has slots. A short
  // code is equal where the hash and the short key agree; a long one is compared byte for byte
  // there.
  std::size_t Hueco(std::string_view codigo, uint64_t hash, const ClaveCorta& clave) const {
    const auto huella = static_cast<uint32_t>(hash);
    const bool largo = EsLarga(clave);
    return os::ProbeSlots(huella, huecos_.size() - 1, [&](std::size_t i) {
      const HuecoTabla& hueco = huecos_[i];
      if (hueco.posicion == 0) return true;
      if (hueco.huella != huella || !(hueco.clave == clave)) return false;
      return !largo || entradas_[hueco.posicion - 1].codigo == codigo;
    });
  }

  // New slots for the live codes; the dropped ones leave the entry array. The slots are moved
  // whole: no hash is computed again.
  void Redimensionar(std::size_t tamano) {
    std::vector<HuecoTabla> viejos(tamano, HuecoTabla{});
    viejos.swap(huecos_);
    if (vivas_ != entradas_.size()) {
      // Each live entry's new position plus one, by its old position.
      std::vector<uint32_t> nuevas(entradas_.size(), 0);
      std::size_t destino = 0;
      for (std::size_t k = 0; k < entradas_.size(); ++k) {
        if (!entradas_[k].viva) continue;
        if (destino != k) entradas_[destino] = std::move(entradas_[k]);
        nuevas[k] = static_cast<uint32_t>(++destino);
      }
      entradas_.erase(entradas_.begin() + static_cast<std::ptrdiff_t>(destino), entradas_.end());
      for (HuecoTabla& hueco : viejos)
        if (hueco.posicion != 0) hueco.posicion = nuevas[hueco.posicion - 1];
    }
    const std::size_t mascara = tamano - 1;
    for (const HuecoTabla& hueco : viejos) {
      if (hueco.posicion == 0) continue;
      const std::size_t i =
          os::ProbeSlots(hueco.huella, mascara, [&](std::size_t j) { return huecos_[j].posicion == 0; });
      huecos_[i] = hueco;
      entradas_[hueco.posicion - 1].hueco = static_cast<uint32_t>(i);
    }
  }

  std::vector<Entrada> entradas_;
  std::vector<HuecoTabla> huecos_;
  std::size_t vivas_ = 0;
};
