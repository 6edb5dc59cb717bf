// The heavy work's memory, linked with the programs' allocator: whatever the allocator hands out
// while that memory grows region after region must be distinct blocks that keep their bytes.
#include "platform/os/heavy_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Bloque {
  std::unique_ptr<unsigned char[]> bytes;
  std::size_t tamano = 0;
  unsigned char marca = 0;
};

Bloque Hacer(std::size_t tamano, unsigned char marca) {
  Bloque bloque{std::make_unique_for_overwrite<unsigned char[]>(tamano), tamano, marca};
  std::memset(bloque.bytes.get(), marca, tamano);
  return bloque;
}

bool Intacto(const Bloque& bloque) {
  return std::all_of(bloque.bytes.get(), bloque.bytes.get() + bloque.tamano,
                     [&](unsigned char c) { return c == bloque.marca; });
}

// Sizes from a small object's to blocks of several megabytes, as a run makes them.
std::size_t Tamano(std::size_t i) {
  static constexpr std::size_t kTamanos[] = {24,      48,       200,       4096,    40'000,
                                             300'000, 1u << 20, 3'000'000, 5u << 20};
  return kTamanos[(i * 7) % std::size(kTamanos)];
}

// No two live blocks share a byte.
void EsperarSinSolapes(const std::vector<Bloque>& bloques) {
  std::vector<std::pair<std::uintptr_t, std::size_t>> lugares;
  for (const Bloque& b : bloques)
    if (b.bytes) lugares.emplace_back(reinterpret_cast<std::uintptr_t>(b.bytes.get()), b.tamano);
  std::sort(lugares.begin(), lugares.end());
  for (std::size_t i = 1; i < lugares.size(); ++i)
    ASSERT_LE(lugares[i - 1].first + lugares[i - 1].second, lugares[i].first) << "block " << i;
}

TEST(HeavyWorkTest, BlocksMadeWhileItsMemoryGrowsStayDistinctAndKeepTheirBytes) {
  os::PrepareHeavyWork();
  std::vector<Bloque> bloques;
  for (std::size_t i = 0; i < 120; ++i) bloques.push_back(Hacer(Tamano(i), static_cast<unsigned char>(i)));
  EsperarSinSolapes(bloques);
  // Every other block freed and made again at another size: freed room taken by new blocks.
  for (std::size_t i = 0; i < bloques.size(); i += 2) bloques[i] = Bloque{};
  for (std::size_t i = 0; i < bloques.size(); i += 2)
    bloques[i] = Hacer(Tamano(i + 3), static_cast<unsigned char>(200 + i));
  for (std::size_t i = 120; i < 160; ++i) bloques.push_back(Hacer(Tamano(i), static_cast<unsigned char>(i)));
  EsperarSinSolapes(bloques);
  for (std::size_t i = 0; i < bloques.size(); ++i) EXPECT_TRUE(Intacto(bloques[i])) << "block " << i;
}

}  // namespace
