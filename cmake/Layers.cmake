# Unity build (-DKALVIO_UNITY_BUILD=ON): the sources of a library or test program are compiled in
# batches, each batch one translation unit, so the headers they share (the standard library,
# GoogleTest, the models) are parsed once per batch instead of once per source. Names with internal
# linkage (anonymous namespaces, static functions, file-scope using-declarations and macros) must
# therefore differ between the sources of one target. The presets turn it on (the build's
# processor time is about halved; docs/measurements/ci.md); configure with -DKALVIO_UNITY_BUILD=OFF
# to rebuild one source at a time while working on it.
option(KALVIO_UNITY_BUILD "Compile the sources of each library and test program in batches" OFF)
set(KALVIO_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per translation unit of the unity build")
# Test programs take batches twice as large: a test source is small beside the program's headers it
# parses, so a batch's time is mostly those headers (docs/measurements/ci.md: 27% less for the
# largest three).
set(KALVIO_UNITY_TEST_BATCH_SIZE 16 CACHE STRING "Sources per translation unit of a test program")
# kalvio_unity(target [batch size]): the batch size defaults to KALVIO_UNITY_BATCH_SIZE.
function(kalvio_unity target)
  if(KALVIO_UNITY_BUILD)
    set(batch ${KALVIO_UNITY_BATCH_SIZE})
    if(ARGC GREATER 1)
      set(batch ${ARGV1})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # A batch includes its sources, so GCC takes a test fixture declared in a source's anonymous
    # namespace for one declared in a header, and warns about every test derived from it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# One static library per layer. A layer names the layers it may use; each of them must already
# exist, so the order of KALVIO_LAYERS is a topological order and the graph cannot have a cycle.
function(kalvio_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  foreach(dep IN LISTS L_DEPENDS L_PRIVATE_DEPENDS)
    if(dep MATCHES "^kalvio_" AND NOT TARGET ${dep})
      message(FATAL_ERROR "Layer ${name} uses ${dep}, which is not a lower layer")
    endif()
  endforeach()
  add_library(${name} STATIC ${L_SOURCES})
  kalvio_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS} PRIVATE ${L_PRIVATE_DEPENDS})
  kalvio_note_folder(${name} ${L_DEPENDS} ${L_PRIVATE_DEPENDS})
endfunction()

# A program the build runs to write sources of a layer (the generators/ folder). It may use only
# the layers it names, which the include check holds it to as it holds a layer.
function(kalvio_build_tool name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_DEPENDS})
  kalvio_note_folder(${name} ${T_DEPENDS})
  set_property(GLOBAL PROPERTY KALVIO_LIBRARY_OF_${name} ${name})
endfunction()

# The map the include check reads (scripts/check-includes): one line per folder and the library
# or tool declared there, "<folder> <library> <our libraries it uses...>". Written at configure
# time to <build>/kalvio_layers.txt by kalvio_write_layer_map, so the layers and what each uses are
# written once, in the CMake files.
function(kalvio_note_folder name)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(line "${folder} ${name}")
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^kalvio_")
      string(APPEND line " ${dep}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KALVIO_LAYER_MAP "${line}")
  set_property(GLOBAL PROPERTY KALVIO_LIBRARY_OF_${folder} ${name})
endfunction()

# The folders after the first of a layer of several add their sources to the first's library:
# they enter the map under it.
function(kalvio_note_shared_folders first)
  get_property(library GLOBAL PROPERTY KALVIO_LIBRARY_OF_${first})
  foreach(folder IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY KALVIO_LAYER_MAP "${folder} ${library}")
  endforeach()
endfunction()

# The programs of the folders under dir (the program kalvio, the toolkit's tools) enter the map by
# their sources, each file under the libraries the program links.
function(kalvio_note_programs dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_property(noted GLOBAL PROPERTY KALVIO_LIBRARY_OF_${target} SET)
    if(type STREQUAL "EXECUTABLE" AND NOT noted)
      get_target_property(sources ${target} SOURCES)
      get_target_property(links ${target} LINK_LIBRARIES)
      foreach(source IN LISTS sources)
        if(source MATCHES "\\.cpp$")
          if(NOT IS_ABSOLUTE ${source})
            set(source ${dir}/${source})
          endif()
          file(RELATIVE_PATH file ${PROJECT_SOURCE_DIR} ${source})
          list(JOIN links " " uses)
          set_property(GLOBAL APPEND PROPERTY KALVIO_LAYER_MAP "${file} ${target} ${uses}")
        endif()
      endforeach()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kalvio_note_programs(${sub})
  endforeach()
endfunction()

function(kalvio_write_layer_map file)
  kalvio_note_programs(${PROJECT_SOURCE_DIR})
  get_property(lines GLOBAL PROPERTY KALVIO_LAYER_MAP)
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${file} CONTENT
    "# <folder> <library> <our libraries it uses...> (cmake/Layers.cmake)\n${text}\n" @ONLY)
endfunction()

# The folders of a layer: KALVIO_LAYER_FOLDERS_<layer> when it is set, else the folder of its name.
# The first folder of a layer of several declares its library with kalvio_layer; the others add
# their sources to it with target_sources.
function(kalvio_layer_folders layer out)
  if(DEFINED KALVIO_LAYER_FOLDERS_${layer})
    set(${out} ${KALVIO_LAYER_FOLDERS_${layer}} PARENT_SCOPE)
  else()
    set(${out} ${layer} PARENT_SCOPE)
  endif()
endfunction()

# Each GoogleTest case its own CTest test (a process of its own), or each test program one CTest
# test. The sanitized tree takes the second: starting a program under AddressSanitizer and its
# leak check at the exit cost 0.6-0.7 s of processor time, which was most of that suite's time when
# every case was a process (docs/measurements/ci.md).
option(KALVIO_TEST_PER_PROGRAM "Run the cases of each test program in one process, as one CTest test" OFF)

# The compile settings every test program shares (test bodies are built without optimisation in
# every tree: the code they exercise keeps its own; most of the build's time went into compiling
# tests).
function(kalvio_test_settings name)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -O0)
  target_compile_definitions(${name} PRIVATE
    KALVIO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KALVIO_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# A test executable of one unit or one folder; runs in a fresh temporary working directory.
function(kalvio_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  kalvio_unity(${name} ${KALVIO_UNITY_TEST_BATCH_SIZE})
  target_link_libraries(${name} PRIVATE ${T_DEPENDS} GTest::gtest_main)
  kalvio_test_settings(${name})
  # The GoogleTest headers are precompiled once, in kalvio_test_pch, and that header is shared by
  # every test program built with the same settings. Programs that use Qt are built as
  # position-independent code, which a header precompiled without it does not fit: they share a
  # second one, kalvio_test_qt_pch, precompiled as position-independent code.
  if(T_DEPENDS MATCHES "Qt6::")
    set(pch kalvio_test_qt_pch)
  else()
    set(pch kalvio_test_pch)
  endif()
  if(NOT TARGET ${pch})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${pch}.cpp
      CONTENT "// Holds the tests' precompiled header.\n")
    add_library(${pch} OBJECT ${PROJECT_BINARY_DIR}/${pch}.cpp)
    kalvio_test_settings(${pch})
    target_precompile_headers(${pch} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    if(pch STREQUAL "kalvio_test_qt_pch")
      set_target_properties(${pch} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
  endif()
  target_precompile_headers(${name} REUSE_FROM ${pch})
  if(KALVIO_TEST_PER_PROGRAM)
    # The whole program is one CTest test: its cases share one process, and the log of a failed
    # run names each case that failed ("[  FAILED  ]") or the case a crash stopped in (its
    # "[ RUN      ]" line is the last).
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
