// Where each object whose store waits for the end of the pass stands in the run's list of them.
// Asked for nearly every decomposition line a pass writes (its component) and every unit whose
// decomposition it writes, so on a large file the table is far larger than the caches and each
// look-up a miss: its slots hold the objects' addresses alone (8 bytes, not 16 with the place
// beside them), in one array; the places, needed only when a pending store is dropped, stand in
// another array in step with it. Open addressing, linear probing, backward-shift removal.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/os/open_addressing.h"

class PtObject;

class IndiceDiferidos {
 public:
  // Appends the object to `lista` and notes its place there; false when it stands there already
  // (nothing changes then). The object is not null.
  bool Anadir(PtObject* objeto, std::vector<PtObject*>& lista) {
    if ((numero_ + 1) * 4 > objetos_.size() * 3) Agrandar();
    const std::size_t i = Lugar(objeto);
    if (objetos_[i] == objeto) return false;
    objetos_[i] = objeto;
    lugares_[i] = static_cast<uint32_t>(lista.size());
    lista.push_back(objeto);
    ++numero_;
    return true;
  }

  // Empties the object's place in `lista` (the later ones keep theirs) and forgets it; false when
  // it is not there.
  bool Quitar(PtObject* objeto, std::vector<PtObject*>& lista) {
    if (numero_ == 0) return false;
    std::size_t hueco = Lugar(objeto);
    if (objetos_[hueco] != objeto) return false;
    lista[lugares_[hueco]] = nullptr;
    hueco = os::CloseHole(
        hueco, Mascara(), [&](std::size_t i) { return objetos_[i] == nullptr; },
        [&](std::size_t i) { return Casa(objetos_[i]); },
        [&](std::size_t a, std::size_t de) {
          objetos_[a] = objetos_[de];
          lugares_[a] = lugares_[de];
        });
    objetos_[hueco] = nullptr;
    --numero_;
    return true;
  }

  // Forgets every object. The room of a small table stays for the next pass; a large one's goes
  // (the later passes defer far fewer objects, and the run's peak comes after them).
  void Vaciar() {
    if (objetos_.size() > kRetenidos) {
      objetos_ = {};
      lugares_ = {};
      numero_ = 0;
      return;
    }
    if (numero_ == 0) return;
    std::fill(objetos_.begin(), objetos_.end(), nullptr);
    numero_ = 0;
  }

  std::size_t Numero() const { return numero_; }

 private:
  static constexpr std::size_t kMinimo = 64;
  static constexpr std::size_t kRetenidos = std::size_t{1} << 12;

  std::size_t Mascara() const { return objetos_.size() - 1; }
  std::size_t Casa(const PtObject* objeto) const {
    return static_cast<std::size_t>(os::MixBits(reinterpret_cast<uintptr_t>(objeto))) & Mascara();
  }
  // The object's slot, or the empty one where it would go. The table has an empty slot.
  std::size_t Lugar(const PtObject* objeto) const {
    return os::ProbeSlots(Casa(objeto), Mascara(),
                          [&](std::size_t i) { return objetos_[i] == objeto || objetos_[i] == nullptr; });
  }

  // Out of line: the look-ups that call it stay small.
  [[gnu::noinline]] void Agrandar() {
    std::vector<PtObject*> objetos = std::move(objetos_);
    std::vector<uint32_t> lugares = std::move(lugares_);
    const std::size_t huecos = objetos.empty() ? kMinimo : objetos.size() * 2;
    objetos_.assign(huecos, nullptr);
    lugares_.assign(huecos, 0);
    for (std::size_t k = 0; k < objetos.size(); ++k) {
      if (objetos[k] == nullptr) continue;
      const std::size_t i = Lugar(objetos[k]);
      objetos_[i] = objetos[k];
      lugares_[i] = lugares[k];
    }
  }

  std::vector<PtObject*> objetos_;  // null: empty
  std::vector<uint32_t> lugares_;   // the place in the list of the object in the same slot
  std::size_t numero_ = 0;
};
