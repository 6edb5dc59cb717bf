kalvio_bench(bench_validacion SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_validacion.cpp DEPENDS kalvio_validator)
target_compile_definitions(bench_validacion PRIVATE KALVIO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
