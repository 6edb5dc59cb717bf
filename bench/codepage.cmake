kalvio_bench(bench_codepage SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_codepage.cpp DEPENDS kalvio_os)
