kalvio_bench(bench_recalculo_obra SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_recalculo_obra.cpp ${PROJECT_SOURCE_DIR}/tests/bank/cargador_corpus.cpp DEPENDS kalvio_models)
target_compile_definitions(bench_recalculo_obra PRIVATE KALVIO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
