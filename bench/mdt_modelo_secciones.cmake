kalvio_bench(bench_mdt_modelo_secciones SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_mdt_modelo_secciones.cpp
             DEPENDS kalvio_mdt)
