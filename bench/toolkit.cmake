kalvio_bench(bench_toolkit SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_toolkit.cpp DEPENDS kalvio_toolkit kalvio_toolkit_qt)
