include(CheckLinkerFlag)
# The test programs link with lld where it is installed: well over a hundred programs link the same static libraries,
# and lld does it in half the time of the default linker. The library itself keeps the default linker, which reads
# its layout script.
check_linker_flag(CXX "-fuse-ld=lld" VORNA_TESTS_LINK_WITH_LLD)

# vorna_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable per component; every test case is registered with CTest.
function(vorna_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(VORNA_TESTS_LINK_WITH_LLD)
    target_link_options(${name} PRIVATE -fuse-ld=lld)
  endif()
  # The folder of the test's sources, for its testdata: __FILE__ may be relative to the build (a compiler cache
  # rewrites it so), which the test, run from its source folder, would not find.
  target_compile_definitions(${name} PRIVATE VORNA_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "VORNA_BUILD_DIR=${CMAKE_BINARY_DIR}"
                       DISCOVERY_TIMEOUT 60)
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
    vorna_add_test(${name} SOURCES ${T_SOURCES} LIBS vorna_core vorna_host ${T_LIBS})
    target_link_options(${name} PRIVATE "LINKER:--dynamic-list=${PROJECT_SOURCE_DIR}/host/vorna-host.dynlist")
  else()
    vorna_add_test(${name} SOURCES ${T_SOURCES} LIBS vorna_core vorna_host_windows_lib vorna_host_schema ${T_LIBS})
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
