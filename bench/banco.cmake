kalvio_bench(bench_banco SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_banco.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_banco_conceptos.cpp DEPENDS kalvio_models)
