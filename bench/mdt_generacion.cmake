kalvio_bench(bench_mdt_generacion SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_mdt_generacion.cpp DEPENDS kalvio_mdt)
