kalvio_bench(bench_redondeo SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_redondeo.cpp DEPENDS kalvio_core)
