kalvio_bench(bench_mdt_movimientos SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_mdt_movimientos.cpp DEPENDS kalvio_mdt)
