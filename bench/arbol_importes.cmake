kalvio_bench(bench_arbol_importes SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_arbol_importes.cpp DEPENDS kalvio_models)
