// Blocks of one object size kept for the next object of that size. A class made and let go of by
// the tens of thousands (a measurement's lines, each stored and forgotten as its record is read)
// takes its memory from a short list of the blocks its last objects left, instead of a call to the
// allocator each way. The list keeps at most kKept blocks; the rest goes back to the allocator.
// Objects of the database are made and let go of on one thread, as everything else of it.
// A family of classes of many sizes (PT_POOLED_OBJECT_FAMILY) keeps its blocks by size instead.
#pragma once

#include <cstddef>
#include <new>

// Under the address sanitizer every block goes back to the allocator, so that a use after the
// object's end is seen (GCC says so by a macro, Clang by a feature).
#if defined(__SANITIZE_ADDRESS__)
#define PT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PT_ADDRESS_SANITIZER 1
#endif
#endif

namespace ptdb {

template <size_t kSize>
class BlockPool {
  static_assert(kSize >= sizeof(void*), "a kept block holds the next one's address");

 public:
  static constexpr size_t kKept = 1024;

  static void* Take() {
#if !defined(PT_ADDRESS_SANITIZER)
    if (void* block = head_) {
      head_ = *static_cast<void**>(block);
      --kept_;
      return block;
    }
#endif
    return ::operator new(kSize);
  }

  static void Give(void* block) noexcept {
#if !defined(PT_ADDRESS_SANITIZER)  // the sanitizer sees every block freed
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

// Blocks for the objects of a class family whose sizes differ (the domain classes, made by the tens
// of thousands in a run and let go of at its end), kept by size: sizes are rounded up to steps of
// kStep bytes, and sizes beyond kLargest go to the allocator as usual. A block comes from those the
// step's last objects left, else is cut from a chunk of kChunk bytes; the blocks stay with the
// family for its next objects (as the allocator keeps freed memory with the process), so making and
// letting go of an object is a few instructions each way.
class SizedBlockPools {
 public:
  static constexpr size_t kStep = 16;
  static constexpr size_t kLargest = 2048;
  static constexpr size_t kChunk = size_t{64} << 10;

  static void* Take(size_t size) {
#if !defined(PT_ADDRESS_SANITIZER)
    if (size <= kLargest) {
      Step& step = steps_[StepOf(size)];
      if (void* block = step.head) {
        step.head = *static_cast<void**>(block);
        --step.kept;
        return block;
      }
      return Cut(StepOf(size) * kStep);
    }
#endif
    return ::operator new(size);
  }

  static void Give(void* block, size_t size) noexcept {
#if !defined(PT_ADDRESS_SANITIZER)  // the sanitizer sees every block freed
    if (size <= kLargest) {
      Step& step = steps_[StepOf(size)];
      *static_cast<void**>(block) = step.head;
      step.head = block;
      ++step.kept;
      return;
    }
#endif
    BlockPool<kStep>::Free(block, size);
  }

  // The blocks kept for objects of that size.
  static size_t Kept(size_t size) { return size <= kLargest ? steps_[StepOf(size)].kept : 0; }

 private:
  struct Step {
    void* head;
    size_t kept;
  };
  static size_t StepOf(size_t size) { return (size + kStep - 1) / kStep; }

  // A block of `size` bytes (a multiple of kStep) from the chunk being cut, or from a new one. Each
  // chunk begins with the address of the one before, so that every chunk stays reachable.
  static void* Cut(size_t size) {
    if (size > left_) {
      char* chunk = static_cast<char*>(::operator new(kChunk));
      *reinterpret_cast<char**>(chunk) = last_chunk_;
      last_chunk_ = chunk;
      next_ = chunk + kStep;
      left_ = kChunk - kStep;
    }
    void* block = next_;
    next_ += size;
    left_ -= size;
    return block;
  }

  // Plain values, as BlockPool's.
  static inline Step steps_[kLargest / kStep + 1] = {};
  static inline char* last_chunk_ = nullptr;
  static inline char* next_ = nullptr;
  static inline size_t left_ = 0;
};

}  // namespace ptdb

// In a class's body: its objects and those of every class derived from it take their memory from
// the blocks kept for their size (a derived class that declares PT_POOLED_OBJECTS uses its own).
#define PT_POOLED_OBJECT_FAMILY()                                                      \
  static void* operator new(size_t size) { return ptdb::SizedBlockPools::Take(size); } \
  static void operator delete(void* block, size_t size) noexcept { ptdb::SizedBlockPools::Give(block, size); }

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
