// The allocator's side is compiled into each program that links jemalloc
// (cmake/asignador_jemalloc.cpp); elsewhere the function is absent and its address null.
#include "platform/os/heavy_work.h"

#include <cstddef>

extern "C" {
// Moves the calling thread to the heavy work's part of the heap (made at the first call).
__attribute__((weak)) void kalvio_heavy_work_begin();
// Faults in ahead, on another thread, the next `bytes` of that part of the heap (once a process).
__attribute__((weak)) void kalvio_heavy_work_ahead(std::size_t bytes);
}

namespace os {

void PrepareHeavyWork() {
  if (kalvio_heavy_work_begin != nullptr) kalvio_heavy_work_begin();
}

void FaultInAhead(std::size_t bytes) {
  if (kalvio_heavy_work_ahead != nullptr) kalvio_heavy_work_ahead(bytes);
}

}  // namespace os
