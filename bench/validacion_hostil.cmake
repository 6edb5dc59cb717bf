kalvio_bench(bench_validacion_hostil SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_validacion_hostil.cpp
             DEPENDS kalvio_validator)
