// jemalloc's settings for the programs that link it: a run makes tens of megabytes of small objects
// at once, and backing them with huge pages takes a few hundred page faults instead of tens of
// thousands (a single run of the large sample file about 0.5 s -> 0.2 s).
extern "C" {
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): jemalloc reads it by name.
const char* malloc_conf = "thp:always,metadata_thp:always";
}
