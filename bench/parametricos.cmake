kalvio_bench(bench_parametricos SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_parametricos.cpp DEPENDS kalvio_models)
