// The allocator's side is compiled into each program that links jemalloc (cmake/asignador_jemalloc.cpp);
// elsewhere its two functions are absent and their addresses null.
#include "platform/os/heavy_work.h"

extern "C" {
// Moves the calling thread to the heavy work's part of the heap; answers what to hand back to
// kalvio_heavy_work_end, 0 when nothing was moved.
__attribute__((weak)) unsigned kalvio_heavy_work_begin();
// Moves the calling thread back to where kalvio_heavy_work_begin found it.
__attribute__((weak)) void kalvio_heavy_work_end(unsigned before);
}

namespace os {

HeavyWork::HeavyWork() : before_(kalvio_heavy_work_begin != nullptr ? kalvio_heavy_work_begin() : 0) {}

HeavyWork::~HeavyWork() {
  if (before_ != 0 && kalvio_heavy_work_end != nullptr) kalvio_heavy_work_end(before_);
}

}  // namespace os
