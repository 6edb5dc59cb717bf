kalvio_bench(bench_calculadora SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_calculadora.cpp DEPENDS kalvio_calculator)
