// jemalloc's settings for the programs that link it, and the heap of their heavy work
// (platform/os/heavy_work.h).
//
// Huge pages only for the heavy work: a run makes tens of megabytes of small objects at once, and
// backing them with huge pages takes a few hundred page faults instead of tens of thousands (a
// single run of the large sample file about 0.5 s -> 0.2 s); the idle program's heap, a few
// megabytes spread over the address space, would hold a whole huge page for each of its pieces.
// So the process starts with jemalloc's default (`thp:default`: small pages where the system gives
// huge ones only on request, its usual setting) and metadata on huge pages only once an arena's
// metadata grows past a few blocks (`metadata_thp:auto`), and a heavy work's thread moves for good
// to an arena of its own, made at its first use, whose memory is asked for huge pages as it is mapped.
//
// Freed memory stays with the process (dirty_decay_ms and muzzy_decay_ms -1) and large blocks come
// from the same arena as the rest (oversize_threshold 0, no arena of its own that gives them back at
// once): a run frees and makes again hundreds of megabytes, and each page given back to the system
// would be faulted in and zeroed again (a file ten times the large sample: about 420 -> 340 huge
// pages faulted in). Any freed block may be split for a smaller one (lg_extent_max_active_fit 10):
// otherwise the large blocks a run frees are not reused by the next run's smaller ones, and a
// process that validates the file again and again grows by about 4 MB a run (90 -> 168 MB after 20
// runs; with the setting 84 MB after 25).
//
// One arena for every thread (narenas 1): the programs do their work on one thread, and each of the
// threads Qt starts (the file chooser's among them) would otherwise get an arena of its own, with
// its own huge pages of blocks and metadata: the idle program held 61-63 MB resident, 48-49 MB with
// one arena (bench_arranque); a validation costs the same. The heavy work's arena is used only by
// the thread that moved to it.
#include <jemalloc/jemalloc.h>
#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

extern "C" {
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): jemalloc reads it by name.
const char* malloc_conf =
    "thp:default,metadata_thp:auto,dirty_decay_ms:-1,muzzy_decay_ms:-1,oversize_threshold:0,"
    "lg_extent_max_active_fit:10,narenas:1";
}

namespace {

// The heavy work arena's hooks: jemalloc's own, but each region it maps advised huge pages.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): jemalloc keeps their addresses.
extent_hooks_t* propios = nullptr;
extent_hooks_t pesados{};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// The heavy work's memory is handed out from one range of address space, mapped at the first call
// and advised huge pages whole. The regions jemalloc asks for grow by its size classes (2, 2.5, 3,
// ... 5, 6, 7 MB), most not a multiple of 2 MB; each mapped on its own, wherever the system put it,
// had its part beyond the last 2 MB boundary inside it faulted in 4 KB pages, one fault each (a run
// of the large sample file: about 500 of its 1 100 page faults). Laid end to end in one mapping,
// every 2 MB they cover is a huge page. The range is mapped without reserving swap and only what
// is touched is faulted in; past its end, or where such a mapping is refused, jemalloc maps as ever.
constexpr std::size_t kRangoPesado = std::size_t{64} << 30;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the range's next free byte.
std::atomic<std::uintptr_t> siguientePesado{0};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::uintptr_t finPesado = 0;

void PrepararRangoPesado() {
  void* rango =
      mmap(nullptr, kRangoPesado, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (rango == MAP_FAILED) return;
  (void)madvise(rango, kRangoPesado, MADV_HUGEPAGE);
  finPesado = reinterpret_cast<std::uintptr_t>(rango) + kRangoPesado;
  siguientePesado.store(reinterpret_cast<std::uintptr_t>(rango), std::memory_order_release);
}

// Takes `tamano` bytes aligned to `alineacion` from the range; nullptr once it is spent.
void* TomarDelRango(std::size_t tamano, std::size_t alineacion) {
  std::uintptr_t desde = siguientePesado.load(std::memory_order_acquire);
  while (desde != 0) {
    const std::uintptr_t inicio = (desde + alineacion - 1) & ~(alineacion - 1);
    if (inicio < desde || inicio > finPesado || finPesado - inicio < tamano) return nullptr;
    if (siguientePesado.compare_exchange_weak(desde, inicio + tamano, std::memory_order_acq_rel))
      return reinterpret_cast<void*>(inicio);
  }
  return nullptr;
}

void* MapearPesado(extent_hooks_t* /*ganchos*/, void* direccion, std::size_t tamano, std::size_t alineacion,
                   bool* ceros, bool* confirmada, unsigned arena) {
  if (direccion == nullptr) {
    if (void* memoria = TomarDelRango(tamano, alineacion)) {
      *ceros = true;  // never handed out before: the system's zeroed pages
      *confirmada = true;
      return memoria;
    }
  }
  void* memoria = propios->alloc(propios, direccion, tamano, alineacion, ceros, confirmada, arena);
  if (memoria != nullptr) (void)madvise(memoria, tamano, MADV_HUGEPAGE);
  return memoria;
}

// The heavy work's arena, made at the first call; 0 when jemalloc refused it.
unsigned ArenaPesada() {
  static const unsigned indice = [] {
    std::size_t largo = sizeof(extent_hooks_t*);
    if (mallctl("arena.0.extent_hooks", static_cast<void*>(&propios), &largo, nullptr, 0) != 0 ||
        propios == nullptr)
      return 0U;
    PrepararRangoPesado();
    pesados = *propios;
    pesados.alloc = MapearPesado;
    extent_hooks_t* ganchos = &pesados;
    unsigned nueva = 0;
    largo = sizeof(nueva);
    if (mallctl("arenas.create", &nueva, &largo, static_cast<void*>(&ganchos), sizeof(extent_hooks_t*)) != 0)
      return 0U;
    return nueva;
  }();
  return indice;
}

}  // namespace

// Moves the calling thread to the heavy work's arena for good; the blocks its cache holds go back
// to their arena first, so the work's blocks come from its own. It never moves back: jemalloc gives
// back to the system every free page of an arena of its own when the last thread leaves it (5.3,
// `thread.arena`), and each validation after the first faulted its memory in again (the large
// sample validated again and again in one process: 0.1 -> 0.23 s CPU a run).
extern "C" void kalvio_heavy_work_begin() {
  const unsigned arena = ArenaPesada();
  unsigned antes = 0;
  std::size_t largo = sizeof(antes);
  if (arena == 0 || mallctl("thread.arena", &antes, &largo, nullptr, 0) != 0 || antes == arena) return;
  (void)mallctl("thread.tcache.flush", nullptr, nullptr, nullptr, 0);
  unsigned nueva = arena;
  (void)mallctl("thread.arena", nullptr, nullptr, &nueva, sizeof(nueva));
}
