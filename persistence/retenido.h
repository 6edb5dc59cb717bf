// A hold on a loaded persistent object given up when the holder leaves scope (also by an
// exception), so that an operation that raises keeps no object alive.
#pragma once

#include <utility>

template <class T>
class Retenido {
 public:
  Retenido() = default;
  explicit Retenido(T* objeto) : objeto_(objeto) {}
  Retenido(const Retenido&) = delete;
  Retenido& operator=(const Retenido&) = delete;
  Retenido& operator=(Retenido&& otro) noexcept {
    if (this != &otro) {
      Soltar();
      objeto_ = std::exchange(otro.objeto_, nullptr);
    }
    return *this;
  }
  Retenido(Retenido&& otro) noexcept : objeto_(std::exchange(otro.objeto_, nullptr)) {}
  ~Retenido() { Soltar(); }

  T* get() const { return objeto_; }
  T* operator->() const { return objeto_; }
  T& operator*() const { return *objeto_; }
  explicit operator bool() const { return objeto_ != nullptr; }
  // The out-pointer a database read fills (the previous object is given up first).
  T*& Recibir() {
    Soltar();
    return objeto_;
  }
  // Hands the hold to the caller.
  T* Liberar() { return std::exchange(objeto_, nullptr); }
  void Soltar() {
    if (objeto_) std::exchange(objeto_, nullptr)->Forget();
  }

 private:
  T* objeto_ = nullptr;
};
