kalvio_bench(bench_mdt_modelo_texto SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_mdt_modelo_texto.cpp DEPENDS kalvio_mdt)
