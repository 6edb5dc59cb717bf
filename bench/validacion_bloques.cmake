kalvio_bench(bench_validacion_bloques SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_validacion_bloques.cpp
             DEPENDS kalvio_validator)
