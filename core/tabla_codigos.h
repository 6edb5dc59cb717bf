// A table from code (bytes compared exactly) to value, for the code indexes that a run asks
// hundreds of thousands of times. The entries stand in one flat array in the order they were
// added; an array of slots, a power of two long and at most half full, holds beside each entry's
// position the hash of its code, computed once when it is added. A find hashes the code, walks
// the slots from the hash's place and compares the bytes only where the hashes agree; it takes
// a std::string_view and builds nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/anticipar.h"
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

  // The value of exactly that code, or null. Valid until the next code is added.
  Valor* Buscar(std::string_view codigo) {
    const std::size_t posicion = Posicion(codigo);
    return posicion == 0 ? nullptr : &entradas_[posicion - 1].valor;
  }
  const Valor* Buscar(std::string_view codigo) const {
    const std::size_t posicion = Posicion(codigo);
    return posicion == 0 ? nullptr : &entradas_[posicion - 1].valor;
  }
  bool Contiene(std::string_view codigo) const { return Buscar(codigo) != nullptr; }
  // The same finds, for a code whose HashCodigo the caller has already.
  Valor* Buscar(std::string_view codigo, uint64_t hash) {
    const std::size_t posicion = Posicion(codigo, hash);
    return posicion == 0 ? nullptr : &entradas_[posicion - 1].valor;
  }
  const Valor* Buscar(std::string_view codigo, uint64_t hash) const {
    const std::size_t posicion = Posicion(codigo, hash);
    return posicion == 0 ? nullptr : &entradas_[posicion - 1].valor;
  }

  // Finds that are known before they are made (a record's lines) can ask for what they will read
  // first, so that the processor waits for the slots of all of them at once and not for each in
  // turn: `AnticiparHueco` asks for the slot where a find of a code of that hash starts;
  // `AnticiparEntrada`, once that slot is at hand, for the entry whose hash it holds. Neither
  // changes anything.
  void AnticiparHueco(uint64_t hash) const {
    if (!huecos_.empty()) AnticiparLectura(&huecos_[static_cast<uint32_t>(hash) & (huecos_.size() - 1)]);
  }
  void AnticiparEntrada(uint64_t hash) const {
    if (huecos_.empty()) return;
    const HuecoTabla& hueco = huecos_[static_cast<uint32_t>(hash) & (huecos_.size() - 1)];
    if (hueco.posicion != 0 && hueco.huella == static_cast<uint32_t>(hash))
      AnticiparLectura(&entradas_[hueco.posicion - 1]);
  }

  // The value of the code, added as `valor` when the table lacks the code (then the second is
  // true); a value already there stays. The pointer is valid until the next code is added.
  std::pair<Valor*, bool> Insertar(std::string_view codigo, Valor valor) {
    return Insertar(codigo, HashCodigo(codigo), std::move(valor));
  }
  // The same, for a code whose HashCodigo the caller has already.
  std::pair<Valor*, bool> Insertar(std::string_view codigo, uint64_t hash, Valor valor) {
    std::size_t hueco = Hueco(codigo, hash);
    if (!huecos_.empty() && huecos_[hueco].posicion != 0)
      return {&entradas_[huecos_[hueco].posicion - 1].valor, false};
    if ((vivas_ + 1) * 2 > huecos_.size()) {
      Redimensionar(huecos_.empty() ? kMinimo : huecos_.size() * 2);
      hueco = Hueco(codigo, hash);
    } else if (entradas_.size() - vivas_ > vivas_ + kMinimo) {
      // Many codes taken out: their entries leave the array.
      Redimensionar(huecos_.size());
      hueco = Hueco(codigo, hash);
    }
    entradas_.push_back(Entrada{std::string(codigo), std::move(valor), true});
    huecos_[hueco] = {static_cast<uint32_t>(hash), static_cast<uint32_t>(entradas_.size())};
    ++vivas_;
    return {&entradas_.back().valor, true};
  }

  // Takes the code out; false when the table lacks it. The others keep their order.
  bool Quitar(std::string_view codigo) {
    if (huecos_.empty()) return false;
    std::size_t vacio = Hueco(codigo, HashCodigo(codigo));
    if (huecos_[vacio].posicion == 0) return false;
    Entrada& entrada = entradas_[huecos_[vacio].posicion - 1];
    entrada.viva = false;
    entrada.valor = Valor();
    --vivas_;
    // The slots after it move back wherever the hole lies between their own place and them, so
    // that no find stops short of its code.
    const std::size_t mascara = huecos_.size() - 1;
    vacio = os::CloseHole(
        vacio, mascara, [&](std::size_t j) { return huecos_[j].posicion == 0; },
        [&](std::size_t j) { return static_cast<std::size_t>(huecos_[j].huella); },
        [&](std::size_t a, std::size_t de) { huecos_[a] = huecos_[de]; });
    huecos_[vacio] = {};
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
      if (entrada.viva) f(static_cast<const std::string&>(entrada.codigo), entrada.valor);
  }
  template <class F>
  void ParaCada(F&& f) const {
    for (const Entrada& entrada : entradas_)
      if (entrada.viva) f(entrada.codigo, entrada.valor);
  }

 private:
  static constexpr std::size_t kMinimo = 16;
  struct Entrada {
    std::string codigo;
    Valor valor;
    bool viva;
  };
  // A slot: the low half of its entry's hash and the entry's position plus one (0: empty).
  struct HuecoTabla {
    uint32_t huella = 0;
    uint32_t posicion = 0;
  };

  static std::size_t Potencia(std::size_t minimo) {
    std::size_t tamano = kMinimo;
    while (tamano < minimo) tamano *= 2;
    return tamano;
  }

  // The position plus one of the entry of the code; 0 when none.
  std::size_t Posicion(std::string_view codigo) const {
    return huecos_.empty() ? 0 : huecos_[Hueco(codigo, HashCodigo(codigo))].posicion;
  }
  std::size_t Posicion(std::string_view codigo, uint64_t hash) const {
    return huecos_.empty() ? 0 : huecos_[Hueco(codigo, hash)].posicion;
  }

  // The slot that holds the code, or the empty one where it would go. The table has slots.
  std::size_t Hueco(std::string_view codigo, uint64_t hash) const {
    if (huecos_.empty()) return 0;
    const auto huella = static_cast<uint32_t>(hash);
    return os::ProbeSlots(huella, huecos_.size() - 1, [&](std::size_t i) {
      const HuecoTabla& hueco = huecos_[i];
      return hueco.posicion == 0 ||
             (hueco.huella == huella && entradas_[hueco.posicion - 1].codigo == codigo);
    });
  }

  // New slots for the live entries; the dropped ones leave the entry array. The hashes are taken
  // from the old slots, not computed again.
  void Redimensionar(std::size_t tamano) {
    std::vector<uint32_t> huellas(entradas_.size());
    for (const HuecoTabla& hueco : huecos_)
      if (hueco.posicion != 0) huellas[hueco.posicion - 1] = hueco.huella;
    if (vivas_ != entradas_.size()) {
      std::size_t destino = 0;
      for (std::size_t k = 0; k < entradas_.size(); ++k) {
        if (!entradas_[k].viva) continue;
        if (destino != k) {
          entradas_[destino] = std::move(entradas_[k]);
          huellas[destino] = huellas[k];
        }
        ++destino;
      }
      entradas_.erase(entradas_.begin() + static_cast<std::ptrdiff_t>(destino), entradas_.end());
      huellas.resize(destino);
    }
    huecos_.assign(tamano, HuecoTabla{});
    const std::size_t mascara = tamano - 1;
    for (std::size_t k = 0; k < entradas_.size(); ++k)
      huecos_[os::ProbeSlots(huellas[k], mascara, [&](std::size_t i) { return huecos_[i].posicion == 0; })] =
          {huellas[k], static_cast<uint32_t>(k + 1)};
  }

  std::vector<Entrada> entradas_;
  std::vector<HuecoTabla> huecos_;
  std::size_t vivas_ = 0;
};
