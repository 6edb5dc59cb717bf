kalvio_bench(bench_banco SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_banco.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_banco_conceptos.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_banco_capitulos.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_banco_precios.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_banco_copias.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_banco_indirectos.cpp ${PROJECT_SOURCE_DIR}/tests/bank/cargador_corpus.cpp DEPENDS kalvio_models)
target_compile_definitions(bench_banco PRIVATE KALVIO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_sources(bench_banco PRIVATE ${CMAKE_CURRENT_LIST_DIR}/bench_banco_asociados.cpp)
target_sources(bench_banco PRIVATE ${CMAKE_CURRENT_LIST_DIR}/bench_banco_partidas_precio.cpp)
