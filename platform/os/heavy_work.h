// Work that makes and frees hundreds of megabytes in a short time (a file's validation), told to
// the program's allocator before it starts.
#pragma once

namespace os {

// From this call on, the memory the calling thread asks for comes from a part of the heap of its
// own, backed by huge pages: a validation faults in hundreds of huge pages instead of tens of
// thousands of small ones, while the rest of the program (the window's other threads, and this
// thread before its first heavy work) keeps small pages. The thread stays there: its next work finds
// that memory already faulted in. A program not linked with the allocator that offers this (tests,
// sanitized builds) sees no difference.
void PrepareHeavyWork();

}  // namespace os
