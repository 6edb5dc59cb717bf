kalvio_bench(bench_tabla_codigos SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_tabla_codigos.cpp)
target_compile_definitions(bench_tabla_codigos PRIVATE KALVIO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
