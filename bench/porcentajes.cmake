kalvio_bench(bench_porcentajes SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_porcentajes.cpp DEPENDS kalvio_models)
