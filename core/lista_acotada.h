// The system's list template: values in slots that are reused after removal, a logical count
// apart from the number of slots, an optional maximum and a flag to grow past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T>
class ListaAcotada {
 public:
  static constexpr int kNoEncontrado = 2147483647;

  ListaAcotada() = default;
  ListaAcotada(int maximo, bool crecer) : maximo_(maximo), crecer_(crecer ? 1 : 0) {}

  // Appends after the last value in use, reusing a stale slot when there is one.
  // Answers 1 when added, 0 when the list is full.
  int Anadir(const T& valor) { return AnadirCopia(valor); }

  // Appends a copy of the text to a list of texts, written into a stale slot's own storage when
  // there is one. Answers as Anadir.
  template <typename V>
  requires std::is_assignable_v<T&, const V&> && std::is_constructible_v<T, const V&>
  int AnadirCopia(const V& valor) {
    if (Llena()) return 0;
    if (static_cast<std::size_t>(numero_) < datos_.size()) {
      T& hueco = datos_[static_cast<std::size_t>(numero_)];
      if constexpr (std::is_same_v<T, std::string> && std::is_convertible_v<const V&, std::string_view>) {
        // A text is appended to the emptied slot (cheaper than a replace) unless it lies in the
        // slot's own storage.
        const std::string_view texto(valor);
        const std::less<const char*> antes;
        const bool solapa = antes(texto.data(), hueco.data() + hueco.capacity() + 1) &&
                            antes(hueco.data(), texto.data() + texto.size());
        if (solapa) {
          hueco = valor;
        } else {
          hueco.clear();
          hueco.append(texto.data(), texto.size());
        }
      } else {
        hueco = valor;
      }
    } else {
      datos_.emplace_back(valor);
    }
    ++numero_;
    return 1;
  }

  // Appends the value moved in: into the first stale slot, or a new one. Answers as Anadir; a full
  // list leaves the value as it was.
  int AnadirMovido(T&& valor) {
    if (Llena()) return 0;
    if (static_cast<std::size_t>(numero_) < datos_.size())
      datos_[static_cast<std::size_t>(numero_)] = std::move(valor);
    else
      datos_.push_back(std::move(valor));
    ++numero_;
    return 1;
  }

  // Inserts before the slot at the position; 1 when counted, 0 when the list is full.
  int Insertar(int posicion, const T& valor) {
    if (Llena()) return 0;
    datos_.insert(datos_.begin() + posicion, valor);
    ++numero_;
    return 1;
  }

  // Moves the later slots down over the position; the number of slots stays (the last one keeps a
  // stale copy). Answers 0 when the position equals the number of slots.
  int Eliminar(int posicion) {
    if (static_cast<std::size_t>(posicion) == datos_.size()) return 0;
    for (std::size_t i = static_cast<std::size_t>(posicion); i + 1 < datos_.size(); ++i)
      datos_[i] = datos_[i + 1];
    --numero_;
    return 1;
  }

  // Erases the slot from the storage and lowers the count.
  void Quitar(int posicion) {
    datos_.erase(datos_.begin() + posicion);
    --numero_;
  }

  // Position of the first value in use equal to the key, or kNoEncontrado.
  template <typename K>
  int Buscar(const K& clave) const {
    for (int i = 0; i < numero_; ++i) {
      if (datos_[static_cast<std::size_t>(i)] == clave) return i;
    }
    return kNoEncontrado;
  }

  template <typename K>
  bool Contiene(const K& clave) const {
    return numero_ != 0 && Buscar(clave) != kNoEncontrado;
  }

  int Numero() const { return numero_; }

  // Makes room for that many slots in all when the list has none yet, so that appending that many
  // values moves none of them (a list that already has slots grows as before).
  void Reservar(int huecos) {
    if (datos_.empty() && huecos > 0) datos_.reserve(static_cast<std::size_t>(huecos));
  }

  // Forgets every value but keeps the slots, stale, for the values added next.
  void Olvidar() { numero_ = 0; }
  // Removes the stale slots past the values in use.
  void QuitarHuecosSobrantes() { datos_.erase(datos_.begin() + numero_, datos_.end()); }

  // Removes every value and every slot; linear in the number of slots.
  void Vaciar() {
    numero_ = 0;
    datos_.clear();
  }

  T& operator[](int posicion) { return datos_[static_cast<std::size_t>(posicion)]; }
  const T& operator[](int posicion) const { return datos_[static_cast<std::size_t>(posicion)]; }

  int Maximo() const { return maximo_; }
  bool Crecer() const { return crecer_ != 0; }
  int Huecos() const { return static_cast<int>(datos_.size()); }

 private:
  bool Llena() const { return crecer_ == 0 && maximo_ != 0 && numero_ >= maximo_; }

  std::vector<T> datos_;
  int32_t maximo_ = 0;
  int32_t crecer_ = 0;
  int32_t numero_ = 0;
};
