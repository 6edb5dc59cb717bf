kalvio_bench(bench_objectdb SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_objectdb.cpp DEPENDS kalvio_objectdb)
