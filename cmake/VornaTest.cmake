include(CheckLinkerFlag)
# The test programs link with lld where it is installed: well over a hundred programs link the same static libraries,
# and lld does it in half the time of the default linker. The library itself keeps the default linker, which reads
# its layout script.
check_linker_flag(CXX "-fuse-ld=lld" VORNA_TESTS_LINK_WITH_LLD)

# The static libraries of the product that the test programs of a build without sanitizers link as one shared
# library, vorna_test_product (tests/support): the library's objects (vorna_core), the host's (vorna_host, its windows
# and schema) and every archive below them. A program then links in under half the time, and a change of the product
# relinks that library alone, not the hundred and more programs. The list is the whole closure of those archives, so
# that no archive is linked into a program beside the shared library (its objects would be there twice, each with
# its own globals).
# The sanitizer build keeps the archives: there the shared library carries two million relative relocations (the
# sanitizers' descriptors of every global and every check), which the loader applies at the start of every process,
# and every test case is a process of its own: a start took 0.4 s instead of 0.2, more than all the links saved.
set(VORNA_TEST_PRODUCT_ARCHIVES
    vorna_core vorna_settings vorna_services vorna_orders
    vorna_host vorna_host_schema vorna_host_windows_lib
    vorna_ui_qt_dialogs vorna_ui_preview vorna_ui_qt vorna_ui_kit
    vorna_app vorna_soap vorna_db vorna_report vorna_port vorna_db_messages vorna_text vorna_settings_reader)
# A test that links one of these links the shared library instead of every archive of the list; a test of the
# platform alone (vorna_db, vorna_text, ...) keeps its archives.
set(VORNA_TEST_PRODUCT_ROOTS vorna_core vorna_host vorna_host_windows_lib vorna_host_schema)
list(JOIN VORNA_TEST_PRODUCT_ARCHIVES "|" VORNA_TEST_PRODUCT_ARCHIVES_REGEX)
list(JOIN VORNA_TEST_PRODUCT_ROOTS "|" VORNA_TEST_PRODUCT_ROOTS_REGEX)

# vorna_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [SLOW regex])
# One GoogleTest executable per component; every test case is registered with CTest. The cases whose names match
# SLOW are labelled "slow", which scripts/test --quick leaves out.
function(vorna_add_test name)
  cmake_parse_arguments(T "" "SLOW" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set(roots ${T_LIBS})
  list(FILTER roots INCLUDE REGEX "^(${VORNA_TEST_PRODUCT_ROOTS_REGEX})$")
  if(roots AND NOT VORNA_SANITIZE)
    list(TRANSFORM T_LIBS REPLACE "^(${VORNA_TEST_PRODUCT_ARCHIVES_REGEX}|vorna_platform)$" vorna_test_product)
    list(REMOVE_DUPLICATES T_LIBS)
    # The program's code does not change with the library's: a new library is loaded at its next start.
    set_target_properties(${name} PROPERTIES LINK_DEPENDS_NO_SHARED ON)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} vorna_test_golden GTest::gtest GTest::gmock GTest::gtest_main)
  if(VORNA_TESTS_LINK_WITH_LLD)
    target_link_options(${name} PRIVATE -fuse-ld=lld)
  endif()
  # The folder of the test's sources, for its testdata: __FILE__ may be relative to the build (a compiler cache
  # rewrites it so), which the test, run from its source folder, would not find.
  target_compile_definitions(${name} PRIVATE VORNA_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "VORNA_BUILD_DIR=${CMAKE_BINARY_DIR}"
                       DISCOVERY_TIMEOUT 60)
  # The cases are known only once the program is built: ctest reads this after the discovered list (${name}_TESTS).
  if(T_SLOW)
    set(labels ${CMAKE_CURRENT_BINARY_DIR}/${name}_slow.cmake)
    file(WRITE ${labels} "foreach(test IN LISTS ${name}_TESTS)\n"
                         "  if(test MATCHES [==[${T_SLOW}]==])\n"
                         "    set_tests_properties(\"\${test}\" PROPERTIES LABELS slow)\n"
                         "  endif()\n"
                         "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
  endif()
endfunction()

# A layout's tests.
#   vorna_layout_test(NAME SOURCES a.cpp ... [PUBLISHES_HOST_WINDOWS] [LIBS ...])
# runs the layouts inside the test against a fixture database and compares with the goldens under the source tree
# (VORNA_SOURCE_DIR): the library's objects with the host's windows and schema; with PUBLISHES_HOST_WINDOWS the whole
# host is linked and its windows are published as vorna-host publishes them (the forms that look them up by name).
#   vorna_layout_host_test(NAME SOURCES a.cpp ... [LIBS ...])
# runs vorna-host as a process of its own over the built library (VORNA_HOST_PATH, VORNA_LIBRARY_PATH).
function(vorna_layout_test name)
  cmake_parse_arguments(T "PUBLISHES_HOST_WINDOWS" "" "SOURCES;LIBS" ${ARGN})
  if(T_PUBLISHES_HOST_WINDOWS)
    vorna_add_test(${name} SOURCES ${T_SOURCES} LIBS vorna_test_fixtures vorna_core vorna_host ${T_LIBS})
    target_link_options(${name} PRIVATE "LINKER:--dynamic-list=${PROJECT_SOURCE_DIR}/host/vorna-host.dynlist")
  else()
    vorna_add_test(${name} SOURCES ${T_SOURCES} LIBS vorna_test_fixtures vorna_core vorna_host_windows_lib vorna_host_schema
                   ${T_LIBS})
  endif()
  target_compile_definitions(${name} PRIVATE VORNA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

function(vorna_layout_host_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  vorna_add_test(${name} SOURCES ${T_SOURCES} LIBS ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    VORNA_HOST_PATH="$<TARGET_FILE:vorna-host>" VORNA_LIBRARY_PATH="$<TARGET_FILE:vorna>")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_dependencies(${name} vorna vorna-host)
endfunction()

# A layout of a print family, in the family's directory, and its tests:
#   vorna_layout(NAME [HOST_TEST [file ...]] [SOURCES file ...] [TESTS file ...] [LIBS lib ...])
# NAME.cpp (or the SOURCES) goes into the family's objects; NAME_test.cpp (or the TESTS) is the test program
# <family>_NAME_test (vorna_layout_test); with HOST_TEST, NAME_host_test.cpp (or the file given, where one host test
# runs sister layouts) is <family>_<its name> (vorna_layout_host_test). LIBS go to both. The family's directory says
# where its layouts go before its first vorna_layout:
#   VORNA_LAYOUT_OBJECTS               the target that takes the layouts' sources
#   VORNA_LAYOUT_FOLDER                the folder of the layouts' files in the directory, if not the directory itself
#   VORNA_LAYOUT_PUBLISHES_HOST_WINDOWS  the layouts' tests publish the host's windows (vorna_layout_test's option)
function(vorna_layout name)
  cmake_parse_arguments(L "" "" "HOST_TEST;SOURCES;TESTS;LIBS" ${ARGN})
  if(NOT VORNA_LAYOUT_OBJECTS)
    message(FATAL_ERROR "vorna_layout(${name}): the directory sets no VORNA_LAYOUT_OBJECTS")
  endif()
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME family)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(VORNA_LAYOUT_FOLDER)
    set(folder ${folder}/${VORNA_LAYOUT_FOLDER})
  endif()
  if(NOT L_SOURCES)
    set(L_SOURCES ${name}.cpp)
  endif()
  if(NOT L_TESTS)
    set(L_TESTS ${name}_test.cpp)
  endif()
  list(TRANSFORM L_SOURCES PREPEND ${folder}/)
  list(TRANSFORM L_TESTS PREPEND ${folder}/)
  target_sources(${VORNA_LAYOUT_OBJECTS} PRIVATE ${L_SOURCES})
  set(publishes "")
  if(VORNA_LAYOUT_PUBLISHES_HOST_WINDOWS)
    set(publishes PUBLISHES_HOST_WINDOWS)
  endif()
  vorna_layout_test(${family}_${name}_test SOURCES ${L_TESTS} ${publishes} LIBS ${L_LIBS})
  # HOST_TEST with no file names the layout's own.
  if("HOST_TEST" IN_LIST L_KEYWORDS_MISSING_VALUES)
    set(L_HOST_TEST ${name}_host_test.cpp)
  endif()
  if(L_HOST_TEST)
    list(GET L_HOST_TEST 0 first)
    cmake_path(GET first STEM host_test)
    list(TRANSFORM L_HOST_TEST PREPEND ${folder}/)
    vorna_layout_host_test(${family}_${host_test} SOURCES ${L_HOST_TEST} LIBS ${L_LIBS})
  endif()
endfunction()
