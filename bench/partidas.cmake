kalvio_bench(bench_partidas SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_partidas.cpp DEPENDS kalvio_models)
