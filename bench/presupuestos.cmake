kalvio_bench(bench_presupuestos SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_presupuestos.cpp DEPENDS kalvio_models)
