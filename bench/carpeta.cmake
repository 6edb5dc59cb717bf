kalvio_bench(bench_carpeta SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_carpeta.cpp DEPENDS kalvio_os)
