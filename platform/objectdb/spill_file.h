// A file beside a scratch database that takes the bytes of rows the memory store no longer keeps
// in memory: written once, at its end, and read back a piece at a time. Nothing outside this
// program names it: it is made under a name derived from the database's own and removed from its
// folder at once, so it goes with the store (or with the process) whatever ends them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ptdb {

class SpillFile {
 public:
  SpillFile() = default;
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;
  ~SpillFile();

  // Makes the file (a file left under that name is removed first, never written) and removes its
  // name; false when it cannot be made.
  bool Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  // Writes the bytes at the offset, whole; false when the disk refused any of them.
  bool Write(uint64_t at, std::string_view bytes);
  // Writes the pieces one after another from the offset, whole, as one write where the system
  // takes them so (no copy of them is made); false when the disk refused any of them.
  bool Write(uint64_t at, std::span<const std::string_view> pieces);
  // The pieces one write takes at most.
  static constexpr size_t kMaxPieces = 1024;
  // The blocks the file is written and released in: a write stops at a block's end.
  static constexpr int kBlockBits = 16;
  static constexpr uint64_t kBlockBytes = uint64_t{1} << kBlockBits;
  // Gives back what lies beyond the size.
  void Cut(uint64_t size);
  // Gives the blocks of the range (whole ones) back to the system, the file's size kept: they
  // read as zeros from then on. False when the file system cannot (nothing changed then).
  bool Release(uint64_t at, uint64_t size);
  // Reads up to `size` bytes from the offset; how many it read (fewer at the file's end), or
  // -1 on a failure.
  int64_t Read(uint64_t at, char* into, size_t size) const;

 private:
  int fd_ = -1;
};

}  // namespace ptdb
