// Work that makes and frees hundreds of megabytes in a short time (a file's validation), told to
// the program's allocator while it lasts.
#pragma once

namespace os {

// While one lives, the memory this thread asks for comes from a part of the heap of its own, backed
// by huge pages: the work faults in hundreds of huge pages instead of tens of thousands of small
// ones, and the rest of the program (an idle window, its event loop) keeps its small pages. Blocks
// made during the work may outlive it and be freed anywhere. A program not linked with the
// allocator that offers this (tests, sanitized builds) sees no difference.
class HeavyWork {
 public:
  HeavyWork();
  ~HeavyWork();
  HeavyWork(const HeavyWork&) = delete;
  HeavyWork& operator=(const HeavyWork&) = delete;
  HeavyWork(HeavyWork&&) = delete;
  HeavyWork& operator=(HeavyWork&&) = delete;

 private:
  unsigned before_;  // what the thread allocated from before, as the allocator's side answered it
};

}  // namespace os
