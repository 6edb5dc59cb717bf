kalvio_bench(bench_lector SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_lector.cpp DEPENDS kalvio_fiebdc)
target_compile_definitions(bench_lector PRIVATE KALVIO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
