kalvio_bench(bench_plan SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_plan.cpp DEPENDS kalvio_models)
