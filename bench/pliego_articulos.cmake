# The articles of a specification document made from the tests' parametric library, which the
# specification tests build.
if(TARGET dll_prueba_completa)
  kalvio_bench(bench_pliego_articulos SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_pliego_articulos.cpp
               DEPENDS kalvio_models)
  add_dependencies(bench_pliego_articulos dll_prueba_completa)
  target_compile_definitions(bench_pliego_articulos
                             PRIVATE KALVIO_DLL_PRUEBA="$<TARGET_FILE:dll_prueba_completa>")
endif()
