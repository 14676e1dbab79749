# Applies the project's warning and sanitizer flags to one target. Warnings
# are errors only with DGLPLOT_WERROR (the developers' and CI's builds): a
# user's build must not fail on a new compiler's false positive.
function(dglplot_set_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wmissing-declarations)
  if(DGLPLOT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(DGLPLOT_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# Adds a GoogleTest executable for one library:
#   dglplot_add_test(name LIBS lib... SOURCES src... [DEFINITIONS def...]
#                    [DEPENDS target...])
# DEFINITIONS are its compile definitions, DEPENDS targets built before it
# (a program the test runs). Nothing without DGLPLOT_TESTS.
function(dglplot_add_test name)
  if(NOT DGLPLOT_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES;DEFINITIONS;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  dglplot_set_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  if(ARG_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES TIMEOUT 300
      ENVIRONMENT "DGLPLOT_SOURCE_DIR=${PROJECT_SOURCE_DIR};DGLPLOT_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# Adds a Google Benchmark executable (not run by ctest).
function(dglplot_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  if(DGLPLOT_BENCHMARKS)
    add_executable(${name} ${ARG_SOURCES})
    dglplot_set_options(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  endif()
endfunction()
