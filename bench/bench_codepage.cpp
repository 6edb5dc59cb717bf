// Throughput of the code-page conversions applied to every line of a .bc3 file.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/os/codepage.h"

namespace {

// Byte i is 0x20 + (i*7) % 0xDF, so values run from 0x20 to 0xFE; for example, i = 32 gives 224 %
// 223 = 1, so 0x21. Printable ASCII and high bytes are both covered.
std::string Line(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>(0x20 + (i * 7) % 0xDF);
  return s;
}

void BM_Dos850ToWindows1252(benchmark::State& state) {
  const std::string source = Line(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // A fresh copy each iteration because the conversion rewrites the string in place; the copy is
    // timed too.
    std::string text = source;
    os::Dos850ToWindows1252(text);
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Dos850ToWindows1252)->Arg(4096);

void BM_Utf8RoundTrip(benchmark::State& state) {
  const std::string source = Line(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // The string goes to UTF-8 and back, so both directions are measured on the same bytes.
    auto back = os::Utf8ToWindows1252(os::Windows1252ToUtf8(source));
    benchmark::DoNotOptimize(back);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Utf8RoundTrip)->Arg(4096);

}  // namespace
