kalvio_bench(bench_mdt_red SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_mdt_red.cpp DEPENDS kalvio_mdt)
