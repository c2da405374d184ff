# The three kinds of target of the package, so every folder builds them the same way.

# package_program(NAME SOURCES...): a program of the package, built to build/bin/NAME.
# Solvers and generators use the standard library only, so a judge can compile them alone.
function(package_program name)
  add_executable(${name} ${ARGN})
endfunction()

# Integration tests drive whole programs the way an author does (the main job, stress, bundles
# compiled alone, windows). They run once, in the plain build: a sanitized build runs them only
# slower and finds nothing more, so it neither builds nor registers them.
if(PACKAGE_SANITIZE)
  set(PACKAGE_INTEGRATION_TESTS OFF)
else()
  set(PACKAGE_INTEGRATION_TESTS ON)
endif()

# package_test(NAME SOURCES... [LIBS lib...] [INTEGRATION]): a GoogleTest executable registered
# with CTest. Black-box tests find the programs through PACKAGE_BIN_DIR. An INTEGRATION test is
# labelled "integration" and left out of sanitized builds (no target is made there).
function(package_test name)
  cmake_parse_arguments(PT "INTEGRATION" "" "LIBS" ${ARGN})
  if(PT_INTEGRATION AND NOT PACKAGE_INTEGRATION_TESTS)
    return()
  endif()
  add_executable(${name} ${PT_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE driver GTest::gtest GTest::gtest_main ${PT_LIBS})
  target_compile_definitions(${name} PRIVATE PACKAGE_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                                             PACKAGE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(PT_INTEGRATION)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 LABELS integration)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endif()
endfunction()

# package_benchmark(NAME SOURCES... [LIBS lib...]): a Google Benchmark executable in build/bench.
# Skipped when Google Benchmark is not installed and in sanitized builds; never part of the test
# suite.
function(package_benchmark name)
  if(NOT benchmark_FOUND OR PACKAGE_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(PB "" "" "LIBS" ${ARGN})
  add_executable(${name} ${PB_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE benchmark::benchmark benchmark::benchmark_main ${PB_LIBS})
  target_compile_definitions(${name} PRIVATE PACKAGE_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                                             PACKAGE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# package_fuzz_target(NAME SEEDS folder... SOURCES file...): a fuzz target, a source file that
# defines LLVMFuzzerTestOneInput. SEEDS are folders of the project (the bundled tests) that seed
# its corpus; inputs that once crashed it are kept in tests/fuzz/regressions/NAME/.
# With PACKAGE_FUZZ (clang) it is a libFuzzer executable in <build>/fuzz, and CTest gets a short
# smoke run labelled "fuzz". In every other build it links a small replay main instead, and
# CTest feeds it the seeds and the regression inputs once.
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
    add_test(NAME smoke_${name}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/fuzz/smoke.sh $<TARGET_FILE:${name}> 3 ${inputs})
    set_tests_properties(smoke_${name} PROPERTIES LABELS fuzz TIMEOUT 120)
  else()
    target_link_libraries(${name} PRIVATE fuzz_replay_main)
    add_test(NAME replay_${name} COMMAND ${name} ${inputs})
  endif()
endfunction()
