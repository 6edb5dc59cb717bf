// Lists of texts kept from one record to the next of the same kind, so that each record writes its
// texts into the slots and strings the previous one left instead of new ones.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/lista_acotada.h"

class ReservaListas {
 public:
  // Hands the kept lists to `listas`, which must be empty: each takes the slots of the kept list
  // in its place, stale, and the reserve keeps the empty one. Nothing when the reserve holds no
  // lists of that number.
  void Prestar(std::initializer_list<ListaAcotada<std::string>*> listas) {
    if (listas_.size() != listas.size()) return;
    std::size_t k = 0;
    for (ListaAcotada<std::string>* lista : listas) {
      std::swap(*lista, listas_[k++]);
      lista->Olvidar();
    }
  }
  // Keeps the lists of a record that is done with them, leaving it empty lists. Only the slots of
  // its values are kept: a slot inserted before stale ones moves them all, so stale slots left to
  // pile up from record to record would make every insertion longer.
  void Recoger(std::initializer_list<ListaAcotada<std::string>*> listas) {
    listas_.resize(listas.size());
    std::size_t k = 0;
    for (ListaAcotada<std::string>* lista : listas) {
      lista->QuitarHuecosSobrantes();
      std::swap(*lista, listas_[k++]);
    }
  }

 private:
  std::vector<ListaAcotada<std::string>> listas_;
};

// Lends a reserve's lists to a record (its TomarListas and DevolverListas) while the loan lives.
template <typename Registro>
class PrestamoListas {
 public:
  PrestamoListas(Registro& registro, ReservaListas& reserva) : registro_(registro), reserva_(reserva) {
    registro_.TomarListas(reserva_);
  }
  ~PrestamoListas() { registro_.DevolverListas(reserva_); }
  PrestamoListas(const PrestamoListas&) = delete;
  PrestamoListas& operator=(const PrestamoListas&) = delete;

 private:
  Registro& registro_;
  ReservaListas& reserva_;
};
