kalvio_bench(bench_persistence SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_persistence.cpp DEPENDS kalvio_persistence)
