// Lookups in a mid-size INI profile (200 sections of 50 keys, about 200 KB): a repeated lookup
// answered from the kept parse, beside reading and parsing the whole file, which every lookup
// cost before the parse was kept.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/os/profile.h"
#include "platform/os/profile_text.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSections = 200;
constexpr int kKeys = 50;

std::string MidSizeProfile() {
  std::string text;
  for (int s = 0; s < kSections; ++s) {
    text += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < kKeys; ++k)
      text += "Key" + std::to_string(k) + "=value of key " + std::to_string(k) + "\r\n";
    text += "\r\n";
  }
  return text;
}

// The profile written once into a folder of its own, removed at the end.
class ProfileFile {
 public:
  ProfileFile()
      : folder_(fs::temp_directory_path() / ("kalvio-bench-profile-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    path_ = (folder_ / "mid.ini").string();
    std::ofstream(path_, std::ios::binary) << MidSizeProfile();
    // A file changed in the last 2 seconds is read again (not parsed) on each lookup, since its
    // times may not show a further change: wait that out to measure the settled state.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  }
  ~ProfileFile() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  ProfileFile(const ProfileFile&) = delete;
  ProfileFile& operator=(const ProfileFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  fs::path folder_;
  std::string path_;
};

const ProfileFile& File() {
  static const ProfileFile file;
  return file;
}

void BM_ProfileStringRepeated(benchmark::State& state) {
  const std::string& path = File().Path();
  for (auto _ : state) {
    benchmark::DoNotOptimize(os::ProfileString(L"section199", L"key49", L"", 256, path));
  }
  state.SetLabel(std::to_string(fs::file_size(path)) + " bytes");
}
BENCHMARK(BM_ProfileStringRepeated);

void BM_ProfileParseAndLookup(benchmark::State& state) {
  const std::string text = MidSizeProfile();
  for (auto _ : state) {
    const os::ProfileText parsed = os::ProfileText::Parse(text);
    benchmark::DoNotOptimize(parsed.Value(L"section199", L"key49"));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ProfileParseAndLookup);

}  // namespace
