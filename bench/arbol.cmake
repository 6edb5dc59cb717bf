kalvio_bench(bench_arbol SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_arbol.cpp DEPENDS kalvio_validator)
target_compile_definitions(bench_arbol PRIVATE KALVIO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               KALVIO_BINARY_DIR="${PROJECT_BINARY_DIR}")
add_dependencies(bench_arbol kalvio_resources)
