// Object database: autocommitted stores, stores on a scratch base and its closing, find by code,
// extent walk in index order, loads through lazy references, each over N = 100 000 small objects
// in a database under /tmp; how the key rows of a scratch base grow with its objects, and how the
// rows of one spill to a file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objectdb/memory_store.h"
#include "platform/objectdb/objectdb.h"

namespace {

#define PT_MEMBERS_Small(X)                         \
  X(kCodigo, codigo_, 11, .Index("codigoSmallIX_")) \
  X(kOrden, orden_, 7)                              \
  X(kPrecio, precio_, 3)                            \
  X(kTexto, texto_, 11)

class Small : public PtObject {
  PT_CLASS(Small)
 public:
  Small() = default;
  Small(std::string codigo, int orden) : codigo_(std::move(codigo)), orden_(orden), precio_(orden * 0.5) {}
  PtString codigo_;
  int32_t orden_ = 0;
  double precio_ = 0;
  PtString texto_;
};

PT_DEFINE_CLASS(Small, PtObject, 9901, 1);

constexpr int kN = 100000;

std::string Code(int i) {
  std::string s = std::to_string((i * 7919) % kN);  // not in insertion order
  return "C" + std::string(6 - s.size(), '0') + s;
}

// A fresh database folder in a fresh temporary directory.
PtBase* FreshBase(const char* tag) {
  static std::vector<std::string> dirs;
  char pattern[] = "/tmp/bench_objectdb_XXXXXX";
  if (!::mkdtemp(pattern)) std::abort();
  dirs.push_back(pattern);
  const std::string folder = std::string(pattern) + "/" + tag;
  InitPOET();
  PtDictionary* dict = nullptr;
  PtBase::POET()->GetDictionary("LOCAL", "dict", dict);
  if (dict->CreateBase(folder.c_str()) != 0) std::abort();
  PtBase* base = nullptr;
  if (PtBase::POET()->GetBase("LOCAL", folder.c_str(), base, 2) != 0) std::abort();
  static struct Cleanup {
    ~Cleanup() {
      DeinitPOET();
      for (const auto& d : dirs) std::filesystem::remove_all(d);
    }
  } cleanup;
  return base;
}

void StoreAll(PtBase* base) {
  for (int i = 0; i < kN; ++i) {
    auto* o = new Small(Code(i), i);
    o->texto_ = "texto de la pieza";
    o->Assign(base);
    if (o->Store() != 0) std::abort();
    o->Forget();
  }
}

// A database of N objects shared by the read benchmarks.
PtBase* Filled() {
  static PtBase* base = [] {
    PtBase* b = FreshBase("filled");
    StoreAll(b);
    return b;
  }();
  return base;
}

void BM_StoreAutocommitted(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    PtBase* base = FreshBase("store");
    state.ResumeTiming();
    StoreAll(base);
  }
  state.SetItemsProcessed(state.iterations() * kN);
}
BENCHMARK(BM_StoreAutocommitted)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same stores on a scratch base (rows in memory), inside one transaction as the validator
// writes its working database, then the close that writes them all into the file.
void BM_StoreScratchAndClose(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    PtBase* base = FreshBase("scratch");
    state.ResumeTiming();
    if (base->UseScratchStorage() != 0 || base->BeginTransaction(0) != 0) std::abort();
    StoreAll(base);
    if (base->CommitTransaction() != 0 || PtBase::POET()->UngetBase(base) != 0) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * kN);
}
BENCHMARK(BM_StoreScratchAndClose)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Key rows on a scratch base as the validator's working database meets them, over N = 834, 8 340
// and 83 400 objects (the real budget file's chapters, ten and a hundred times as many): N objects
// stored with their key rows left unbuilt; the first lookup by code, which builds the rows of all
// of them (File::BuildKeys); a lookup of each code (PtAllSet::Query); N objects more stored, their
// rows added as they are written (MemoryStore::AddKeys). Each step's time per object stays flat
// while the step grows with N alone.
void BM_KeysOnScratchBaseScale(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // Distinct codes for 2N objects, not in the order they are made.
  const auto code = [n](int i) { return "K" + std::to_string((static_cast<int64_t>(i) * 7919) % (2 * n)); };
  const auto find = [](PtAllSetOf<Small>& extent, PtBase* base, const std::string& wanted) {
    PtQueryOf<Small> q;
    q.PutMember(Small::PtClass().Identifier(), 0, 11, 1, wanted.c_str(), 1);
    PtOnDemandSet found(base);
    if (extent.Query(&q, &found) != 0) std::abort();
  };
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
  };
  double build = 0, lookups = 0, adds = 0;
  for (auto _ : state) {
    PtBase* base = FreshBase("keys");
    if (base->UseScratchStorage() != 0 || base->BeginTransaction(0) != 0) std::abort();
    const auto store = [&](int from, int to) {
      for (int i = from; i < to; ++i) {
        auto* o = new Small(code(i), i);
        o->Assign(base);
        if (o->Store() != 0) std::abort();
        o->Forget();
      }
    };
    store(0, n);
    PtAllSetOf<Small> extent(base);
    auto start = Clock::now();
    find(extent, base, code(0));
    build = seconds(start);
    start = Clock::now();
    for (int i = 0; i < n; ++i) find(extent, base, code(i));
    lookups = seconds(start);
    start = Clock::now();
    store(n, 2 * n);
    adds = seconds(start);
    if (base->CommitTransaction() != 0 || PtBase::POET()->UngetBase(base) != 0) std::abort();
    state.SetIterationTime(build + lookups + adds);
  }
  state.counters["build_ns_per_object"] = build * 1e9 / n;
  state.counters["lookup_ns"] = lookups * 1e9 / n;
  state.counters["store_with_keys_ns_per_object"] = adds * 1e9 / n;
}
BENCHMARK(BM_KeysOnScratchBaseScale)
    ->Arg(834)
    ->Arg(8340)
    ->Arg(83400)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Rows spilled to a file as the validator's working database spills them (ptdb::MemoryStore with
// a threshold of 1 MB held in memory), over N = 20 000, 200 000 and 2 000 000 rows of 40 to 160
// bytes: a first pass (an outermost level) writes N rows; a second writes N more and writes again
// one row in four of the first pass (logged for its rollback, some twice); a third reads back every
// row of the first pass in order. Each spill writes the rows held in memory since the last one and
// the bytes the undo log keeps, so the time per row of each pass stays flat as N grows.
void BM_SpillScale(benchmark::State& state) {
  const auto n = static_cast<uint64_t>(state.range(0));
  const auto oid = [](uint64_t cls, uint64_t seq) { return cls << 40 | seq; };
  std::string row(160, 'r');
  const auto bytes = [&](uint64_t seq, int pass) {
    row.assign(40 + seq * 7919 % 121, static_cast<char>('a' + (seq + static_cast<uint64_t>(pass)) % 26));
    return std::string_view(row);
  };
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
  };
  // Sums over the iterations: the smaller cases run more often, so no one's first touch of fresh
  // memory and of the file decides its figure.
  double first = 0, second = 0, reads = 0;
  ptdb::MemoryStore::SpillCounts counts;
  for (auto _ : state) {
    char pattern[] = "/tmp/bench_spill_XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    {
      ptdb::MemoryStore store;
      store.SpillTo(std::string(pattern) + "/rows-spill", size_t{1} << 20);
      auto start = Clock::now();
      store.Begin(0);
      for (uint64_t seq = 1; seq <= n; ++seq) store.Put(oid(1 + seq % 3, seq), bytes(seq, 1));
      store.Commit(0);
      const double one = seconds(start);
      first += one;
      start = Clock::now();
      store.Begin(0);
      for (uint64_t seq = 1; seq <= n; ++seq) {
        store.Put(oid(4, n + seq), bytes(seq, 2));
        if (seq % 4 == 0) store.Put(oid(1 + seq % 3, seq), bytes(seq, 2));
        if (seq % 64 == 0) store.Put(oid(1 + seq % 3, seq), bytes(seq, 3));
      }
      store.Commit(0);
      const double two = seconds(start);
      second += two;
      start = Clock::now();
      size_t read = 0;
      std::string_view got;
      for (uint64_t seq = 1; seq <= n; ++seq)
        if (store.Get(oid(1 + seq % 3, seq), got)) read += got.size();
      const double three = seconds(start);
      reads += three;
      if (read == 0) std::abort();
      counts = store.spill_counts();
      state.SetIterationTime(one + two + three);
    }
    std::filesystem::remove_all(pattern);
  }
  const double rows = static_cast<double>(n) * static_cast<double>(state.iterations());
  const auto per_row = [rows](double s) { return s * 1e9 / rows; };
  state.counters["first_pass_ns_per_row"] = per_row(first);
  state.counters["second_pass_ns_per_row"] = per_row(second);
  state.counters["read_ns_per_row"] = per_row(reads);
  state.counters["spills"] = static_cast<double>(counts.spills);
  state.counters["file_reads_per_1000_rows"] =
      static_cast<double>(counts.file_reads) * 1000.0 / static_cast<double>(n);
}
BENCHMARK(BM_SpillScale)->Arg(20000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpillScale)->Arg(200000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpillScale)->Arg(2000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FindByCode(benchmark::State& state) {
  PtBase* base = Filled();
  PtAllSetOf<Small> extent(base);
  int i = 0;
  for (auto _ : state) {
    PtQueryOf<Small> q;
    q.PutMember(Small::PtClass().Identifier(), 0, 11, 1, Code(i++ % kN).c_str(), 1);
    PtOnDemandSet found(base);
    if (extent.Query(&q, &found) != 0) std::abort();
    PtObject* o = nullptr;
    found.Get(o, 0, 0);
    benchmark::DoNotOptimize(o);
    found.Unget(o);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindByCode)->Unit(benchmark::kMicrosecond);

void BM_WalkExtentInIndexOrder(benchmark::State& state) {
  PtBase* base = Filled();
  PtAllSetOf<Small> extent(base);
  extent.SortByIndex("codigoSmallIX_");
  for (auto _ : state) {
    Small* o = nullptr;
    int n = 0;
    for (int st = extent.Get(o, 0, 0); st == 0; st = extent.Get(o, 1, 1)) {
      ++n;
      extent.Unget(o);
    }
    if (n != kN) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * kN);
}
BENCHMARK(BM_WalkExtentInIndexOrder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadThroughReferences(benchmark::State& state) {
  PtBase* base = Filled();
  std::vector<PtOnDemandOf<Small>> refs(kN);
  {
    PtAllSetOf<Small> extent(base);
    Small* o = nullptr;
    for (int i = 0; i < kN && extent.Get(o, i, 0) == 0; ++i) {
      refs[i].SetReference(o);
      extent.Unget(o);
    }
  }
  for (auto _ : state) {
    for (auto& r : refs) {
      Small* o = nullptr;
      if (r.Get(o) != 0) std::abort();
      r.Unget(o);
    }
  }
  state.SetItemsProcessed(state.iterations() * kN);
}
BENCHMARK(BM_LoadThroughReferences)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
