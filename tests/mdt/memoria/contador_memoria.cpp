// Replaces the program's operator new and delete to keep the bytes held and their peak, which
// the archive tests measure; every block carries its size in a header of its own.
#include "tests/mdt/memoria/contador_memoria.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// The size header takes alignof(max_align_t) bytes, so the pointer handed out after it keeps
// malloc's alignment.
constexpr std::size_t kCabecera = alignof(std::max_align_t);

std::atomic<std::size_t> retenidos{0};
std::atomic<std::size_t> pico{0};

void* Reservar(std::size_t tamano) {
  void* bloque = std::malloc(tamano + kCabecera);
  if (bloque == nullptr) return nullptr;
  *static_cast<std::size_t*>(bloque) = tamano;
  // fetch_add returns the total before the add, so adding tamano gives the total now held.
  const std::size_t ahora = retenidos.fetch_add(tamano) + tamano;
  std::size_t visto = pico.load();
  // On failure, compare_exchange_weak reloads visto. The loop ends once the peak is at least
  // ahora, whichever thread raised it.
  while (ahora > visto && !pico.compare_exchange_weak(visto, ahora)) {
  }
  return static_cast<char*>(bloque) + kCabecera;
}

// A null pointer is ignored, as delete requires. Otherwise the size stored in the header is taken
// off the total.
void Liberar(void* puntero) noexcept {
  if (puntero == nullptr) return;
  void* bloque = static_cast<char*>(puntero) - kCabecera;
  retenidos.fetch_sub(*static_cast<std::size_t*>(bloque));
  std::free(bloque);
}

}  // namespace

void* operator new(std::size_t tamano) {
  if (void* p = Reservar(tamano)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t tamano) {
  if (void* p = Reservar(tamano)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t tamano, const std::nothrow_t& /*unused*/) noexcept { return Reservar(tamano); }
void* operator new[](std::size_t tamano, const std::nothrow_t& /*unused*/) noexcept {
  return Reservar(tamano);
}
void operator delete(void* p) noexcept { Liberar(p); }
void operator delete[](void* p) noexcept { Liberar(p); }
// Sized deletes ignore the size given and use the size in the header.
void operator delete(void* p, std::size_t /*unused*/) noexcept { Liberar(p); }
void operator delete[](void* p, std::size_t /*unused*/) noexcept { Liberar(p); }
void operator delete(void* p, const std::nothrow_t& /*unused*/) noexcept { Liberar(p); }
void operator delete[](void* p, const std::nothrow_t& /*unused*/) noexcept { Liberar(p); }

// The peak is global, so starting a measure resets it for any measure already running.
MedidaMemoria::MedidaMemoria() : inicio_(retenidos.load()) { pico.store(inicio_); }

std::size_t MedidaMemoria::Crecimiento() const {
  const std::size_t maximo = pico.load();
  // The result is 0 when the peak never rose above the start.
  return maximo > inicio_ ? maximo - inicio_ : 0;
}
