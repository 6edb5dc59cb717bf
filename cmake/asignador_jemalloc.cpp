// jemalloc's settings for the programs that link it: a run makes tens of megabytes of small objects
// at once, and backing them with huge pages takes a few hundred page faults instead of tens of
// thousands (a single run of the large sample file about 0.5 s -> 0.2 s).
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
// one arena (bench_arranque); a validation costs the same.
extern "C" {
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): jemalloc reads it by name.
const char* malloc_conf =
    "thp:always,metadata_thp:always,dirty_decay_ms:-1,muzzy_decay_ms:-1,oversize_threshold:0,"
    "lg_extent_max_active_fit:10,narenas:1";
}
