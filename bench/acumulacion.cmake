kalvio_bench(bench_acumulacion SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_acumulacion.cpp DEPENDS kalvio_models)
