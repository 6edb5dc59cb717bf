// Asking the processor for memory before it is read.
#pragma once

// Asks for the cache line at `direccion` to be brought near; changes nothing and never faults (a
// null or stale address is allowed). A walk over objects scattered in memory asks a few places
// ahead, so that the processor waits for several of them at once and not for each in turn.
inline void AnticiparLectura(const void* direccion) { __builtin_prefetch(direccion); }
