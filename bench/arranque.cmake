kalvio_bench(bench_arranque SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_arranque.cpp)
add_dependencies(bench_arranque kalvio)
target_compile_definitions(bench_arranque PRIVATE KALVIO_PROGRAMA="$<TARGET_FILE:kalvio>")
