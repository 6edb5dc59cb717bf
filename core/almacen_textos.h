// Room for texts whose copies never move: each copy is answered as a view that stays valid as long
// as the store lives, whatever is copied after it. The room is the store's own first, then blocks
// that are never grown in place, so a record can keep its texts as views without a string each.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

class AlmacenTextos {
 public:
  AlmacenTextos() = default;
  // The views answered point into the store, the object itself too.
  AlmacenTextos(const AlmacenTextos&) = delete;
  AlmacenTextos& operator=(const AlmacenTextos&) = delete;

  // A copy of the text in the store (an empty view for an empty text).
  std::string_view Copiar(std::string_view texto) {
    if (texto.empty()) return {};
    if (libre_ < texto.size()) NuevoBloque(texto.size());
    char* const destino = cursor_;
    std::memcpy(destino, texto.data(), texto.size());
    cursor_ += texto.size();
    libre_ -= texto.size();
    return {destino, texto.size()};
  }

 private:
  // Bytes in the object (a record's usual texts) and of a block; a longer text gets a block of its
  // own size.
  static constexpr std::size_t kPropios = 1024;
  static constexpr std::size_t kBloque = 4096;

  void NuevoBloque(std::size_t minimo) {
    const std::size_t tamano = std::max(minimo, kBloque);
    bloques_.push_back(std::make_unique_for_overwrite<char[]>(tamano));
    cursor_ = bloques_.back().get();
    libre_ = tamano;
  }

  std::array<char, kPropios> propios_;  // the first room (left uninitialised)
  std::vector<std::unique_ptr<char[]>> bloques_;
  char* cursor_ = propios_.data();  // the first free byte of the room in use
  std::size_t libre_ = kPropios;    // free bytes from there
};
