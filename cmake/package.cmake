# The three kinds of target of the package, so every folder builds them the same way.

# The compiler cache where one is installed and no launcher was chosen: rebuilds of unchanged
# sources are then near free (a fresh machine has an empty cache and gains nothing).
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(PACKAGE_CCACHE ccache)
  if(PACKAGE_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${PACKAGE_CCACHE})
  endif()
endif()

# A faster linker where one is installed: mold, else lld, else the compiler's default.
include(CheckLinkerFlag)
foreach(linker mold lld)
  check_linker_flag(CXX -fuse-ld=${linker} PACKAGE_LINKER_${linker})
  if(PACKAGE_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

# package_program(NAME SOURCES... [INTEGRATION]): a program of the package, built to
# build/bin/NAME. Solvers and generators use the standard library only, so a judge can compile
# them alone. Every program is part of package_programs, what the main job builds (the tests are
# not). A program only the integration tests run (INTEGRATION: the drawing programs, the
# export's own references) and a solver's standard-I/O form (NAME_stdio: run by the bundles and
# the export's check) are not built by the sanitized build, which runs none of those tests.
add_custom_target(package_programs)
function(package_program name)
  cmake_parse_arguments(PP "INTEGRATION" "" "" ${ARGN})
  add_executable(${name} ${PP_UNPARSED_ARGUMENTS})
  add_dependencies(package_programs ${name})
  if(PACKAGE_SANITIZE AND (PP_INTEGRATION OR name MATCHES "_stdio$"))
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# package_wrong_solutions(): the catalog of wrong solutions of the calling folder, every *.cpp in
# it, each a program under its file's name, built as C++17 as a contestant's would be. Only the
# integration tests (the main job, the export's check) run the catalog, so the sanitized build,
# which runs none of them, does not build it.
function(package_wrong_solutions)
  file(GLOB catalog CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(source IN LISTS catalog)
    get_filename_component(name ${source} NAME_WE)
    package_program(${name} ${source})
    set_target_properties(${name} PROPERTIES CXX_STANDARD 17)
    if(PACKAGE_SANITIZE)
      set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endfunction()

# Each test runs in one build, the one where it catches most.
# Integration tests drive whole programs the way an author does (the main job, stress, bundles
# compiled alone, exports, windows) under time limits, with the programs as shipped: they run in
# the plain build only. A sanitized build runs them only slower and finds nothing more, so it
# makes no target for them.
# Every other test (unit tests, black-box tables, fuzz replays) runs in the sanitized build,
# where a fault in memory or arithmetic fails it. The plain build runs them only when asked
# (-DPACKAGE_UNIT_TESTS=ON); else it makes their targets (the folders add to them) but neither
# builds nor registers them. A test marked PLAIN tests what the sanitized build does not build.
# Without GoogleTest (the main job installs none) no test is built.
if(PACKAGE_SANITIZE)
  set(PACKAGE_INTEGRATION_TESTS OFF)
else()
  set(PACKAGE_INTEGRATION_TESTS ON)
endif()
option(PACKAGE_UNIT_TESTS "Build and register the unit tests (the sanitized build runs them)"
       ${PACKAGE_SANITIZE})
if(NOT GTest_FOUND)
  message(STATUS "GoogleTest not found: no test is built")
endif()

# In the sanitized build every test program shares one precompiled header, GoogleTest's, parsed
# once instead of once per test source. The plain build does without: there, at -O2, GCC 12
# reports false array-bounds warnings from the standard headers when they come through a
# precompiled header. A test linked with Qt is compiled as position-independent code, which the
# header was not: it includes the plain header (clang refuses a header built otherwise).
# A test's own code is compiled without optimisation in every build: it drives the programs and
# the libraries under test, which keep their build's optimisation (as shipped, or -O1 under the
# sanitizers), and its assertions compile in half the time. package_test_code(TARGET) says so.
function(package_test_code target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

if(PACKAGE_SANITIZE AND GTest_FOUND)
  add_library(package_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/test_pch.cpp)
  package_test_code(package_test_pch)
  target_link_libraries(package_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(package_test_pch PRIVATE <gtest/gtest.h>)
endif()

# package_test(NAME SOURCES... [LIBS lib...] [INTEGRATION | PLAIN] [LONG] [ONE_PROCESS]): a
# GoogleTest executable registered with CTest. Black-box tests find the programs through
# PACKAGE_BIN_DIR. An INTEGRATION test is labelled "integration"; it and a PLAIN test run in the
# plain build, any other test where PACKAGE_UNIT_TESTS is on (the sanitized build). The tests of a
# LONG executable may take 30 minutes instead of 10 and start before the others, so that the
# longest do not run alone at the end while the other core waits. CTest starts the executable
# once per test of it, so that each passes or fails on its own; a ONE_PROCESS executable, whose
# start costs more than its tests (tables of large inputs built for every test name), is one
# CTest test that runs all of its own, each still named in its output.
function(package_test name)
  cmake_parse_arguments(PT "INTEGRATION;PLAIN;LONG;ONE_PROCESS" "" "LIBS" ${ARGN})
  if(PT_INTEGRATION OR PT_PLAIN)
    if(PACKAGE_SANITIZE)
      return()
    endif()
    set(runs_here ON)
  else()
    set(runs_here ${PACKAGE_UNIT_TESTS})
  endif()
  add_executable(${name} ${PT_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE driver ${PT_LIBS})
  target_compile_definitions(${name} PRIVATE PACKAGE_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                                             PACKAGE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  package_test_code(${name})
  if(NOT runs_here OR NOT GTest_FOUND)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  if(TARGET package_test_pch AND NOT PT_LIBS MATCHES "Qt6::")
    target_precompile_headers(${name} REUSE_FROM package_test_pch)
  endif()
  set(properties TIMEOUT 600)
  if(PT_LONG)
    set(properties TIMEOUT 1800 COST 10000)
  endif()
  if(PT_INTEGRATION)
    list(APPEND properties LABELS integration)
  endif()
  if(PT_ONE_PROCESS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endif()
endfunction()

# package_benchmark(NAME SOURCES... [LIBS lib...]): a Google Benchmark executable in build/bench.
# Skipped when Google Benchmark is not installed and in sanitized builds; never part of the test
# suite, so built only through package_benchmarks (./package bench).
add_custom_target(package_benchmarks)
function(package_benchmark name)
  if(NOT benchmark_FOUND OR PACKAGE_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(PB "" "" "LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${PB_UNPARSED_ARGUMENTS})
  add_dependencies(package_benchmarks ${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE benchmark::benchmark benchmark::benchmark_main ${PB_LIBS})
  target_compile_definitions(${name} PRIVATE PACKAGE_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                                             PACKAGE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# The longest input of a fuzz smoke run, in bytes.
set(PACKAGE_FUZZ_SMOKE_MAX_LEN 65536)

# package_fuzz_target(NAME SEEDS folder... SOURCES file...): a fuzz target, a source file that
# defines LLVMFuzzerTestOneInput. SEEDS are folders of the project (the bundled tests) that seed
# its corpus; inputs that once crashed it are kept in tests/fuzz/regressions/NAME/.
# With PACKAGE_FUZZ (clang) it is a libFuzzer executable in <build>/fuzz, and CTest gets a short
# smoke run labelled "fuzz". Where PACKAGE_UNIT_TESTS is on (the sanitized build) it links a
# small replay main instead, and CTest feeds it the seeds and the regression inputs once, whole.
# The plain build does not build it.
function(package_fuzz_target name)
  cmake_parse_arguments(PF "" "" "SEEDS;SOURCES" ${ARGN})
  set(inputs ${PROJECT_SOURCE_DIR}/tests/fuzz/regressions/${name})
  foreach(seed IN LISTS PF_SEEDS)
    list(APPEND inputs ${PROJECT_SOURCE_DIR}/${seed})
  endforeach()
  add_executable(${name} ${PF_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(PACKAGE_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_targets ${name})
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz/seeds.txt "${name}: ${inputs}\n")
    # The smoke run cuts every seed to its first PACKAGE_FUZZ_SMOKE_MAX_LEN bytes, so that each
    # input takes a small part of libFuzzer's 10 s per input even on a busy machine; the replay
    # in the sanitized build reads the seeds whole.
    add_test(NAME smoke_${name}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/fuzz/smoke.sh $<TARGET_FILE:${name}> 3
                     ${PACKAGE_FUZZ_SMOKE_MAX_LEN} ${inputs})
    set_tests_properties(smoke_${name} PROPERTIES LABELS fuzz TIMEOUT 120)
  elseif(PACKAGE_UNIT_TESTS)
    target_link_libraries(${name} PRIVATE fuzz_replay_main)
    add_test(NAME replay_${name} COMMAND ${name} ${inputs})
  else()
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    target_link_libraries(${name} PRIVATE fuzz_replay_main)
  endif()
endfunction()
