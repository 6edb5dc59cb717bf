kalvio_bench(bench_banco SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_banco.cpp DEPENDS kalvio_models)
