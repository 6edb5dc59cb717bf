// A material catalogue of the text model searched by code and by soil class through indexes that
// grow with it, so that a reading whose layers each name a material costs in proportion to the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mdt/modelo_texto_registros.h"

class IndiceCatalogoMT {
 public:
  // Indexes `materiales`, which must outlive the index. The list may grow while the index lives (a
  // reading appends to it); it must not shrink nor change the materials already indexed.
  explicit IndiceCatalogoMT(const std::vector<MaterialMT>& materiales) : materiales_(materiales) {}

  // The first material of the code (equal bytes), or null.
  const MaterialMT* PrimeroDeCodigo(std::string_view codigo) const;
  // The last material of the soil class, or null.
  const MaterialMT* UltimoDeClase(std::int32_t clase) const;

 private:
  // Takes in the materials appended since the last look.
  void Indexar() const;

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view texto) const { return std::hash<std::string_view>{}(texto); }
  };

  const std::vector<MaterialMT>& materiales_;
  mutable std::size_t indexados_ = 0;
  mutable std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> porCodigo_;
  mutable std::unordered_map<std::int32_t, std::size_t> ultimoDeClase_;
};
