// The allocator's side is compiled into each program that links jemalloc
// (platform/os/asignador_jemalloc.cpp); elsewhere the function is absent and its address null.
#include "platform/os/heavy_work.h"

extern "C" {
// Moves the calling thread to the heavy work's part of the heap (made at the first call).
__attribute__((weak)) void kalvio_heavy_work_begin();
}

namespace os {

void PrepareHeavyWork() {
  if (kalvio_heavy_work_begin != nullptr) kalvio_heavy_work_begin();
}

}  // namespace os
