// A consumption of a material: the material, a kind and a value. Kept and archived only.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "mdt/declaraciones.h"

namespace mdt {

class Consumo {
 public:
  Consumo() = default;
  Consumo(std::shared_ptr<Elemento> material, int tipo, double valor)
      : material_(std::move(material)), tipo_(tipo), valor_(valor) {}

  const std::shared_ptr<Elemento>& GetMaterial() const { return material_; }
  int GetTipo() const { return tipo_; }
  double GetValor() const { return valor_; }

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::shared_ptr<Elemento> material_;
  std::int32_t tipo_ = 0;  // an enumeration, archived as a 32-bit int
  double valor_ = 0.0;
};

}  // namespace mdt
