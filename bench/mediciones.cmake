kalvio_bench(bench_mediciones SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_mediciones.cpp DEPENDS kalvio_models)
