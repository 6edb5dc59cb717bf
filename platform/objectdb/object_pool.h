// Blocks of one object size kept for the next object of that size. A class made and let go of by
// the tens of thousands (a measurement's lines, each stored and forgotten as its record is read)
// takes its memory from a short list of the blocks its last objects left, instead of a call to the
// allocator each way. The list keeps at most kKept blocks; the rest goes back to the allocator.
// Objects of the database are made and let go of on one thread, as everything else of it.
#pragma once

#include <cstddef>
#include <new>

namespace ptdb {

template <size_t kSize>
class BlockPool {
  static_assert(kSize >= sizeof(void*), "a kept block holds the next one's address");

 public:
  static constexpr size_t kKept = 1024;

  static void* Take() {
#if !defined(__SANITIZE_ADDRESS__)
    if (void* block = head_) {
      head_ = *static_cast<void**>(block);
      --kept_;
      return block;
    }
#endif
    return ::operator new(kSize);
  }

  static void Give(void* block) noexcept {
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer sees every block freed
    if (kept_ < kKept) {
      *static_cast<void**>(block) = head_;
      head_ = block;
      ++kept_;
      return;
    }
#endif
    Free(block, kSize);
  }

  // To the allocator, with the block's size where the compiler knows sized deallocation.
  static void Free(void* block, [[maybe_unused]] size_t size) noexcept {
#if defined(__cpp_sized_deallocation)
    ::operator delete(block, size);
#else
    ::operator delete(block);
#endif
  }

  static size_t Kept() { return kept_; }

 private:
  // Plain values (no destructor): an object let go of during the program's exit still finds them,
  // and the blocks they keep stay reachable.
  static inline void* head_ = nullptr;
  static inline size_t kept_ = 0;
};

}  // namespace ptdb

// In a class's body: its objects (and a derived class's of the same size) take their memory from
// the pool of their size; other sizes go to the allocator as usual.
#define PT_POOLED_OBJECTS(Class)                                                                  \
  static void* operator new(size_t size) {                                                        \
    return size == sizeof(Class) ? ptdb::BlockPool<sizeof(Class)>::Take() : ::operator new(size); \
  }                                                                                               \
  static void operator delete(void* block, size_t size) noexcept {                                \
    if (size == sizeof(Class))                                                                    \
      ptdb::BlockPool<sizeof(Class)>::Give(block);                                                \
    else                                                                                          \
      ptdb::BlockPool<sizeof(Class)>::Free(block, size);                                          \
  }
