kalvio_bench(bench_validacion_presupuestos SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_validacion_presupuestos.cpp
             DEPENDS kalvio_validator)
