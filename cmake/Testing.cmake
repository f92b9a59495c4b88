include(GoogleTest)

# kiv_add_test_binary(NAME LABEL SOURCES... [LIBRARIES ...])
# One GoogleTest binary per area, so that a preset can leave an area out by its CTest label.
function(kiv_add_test_binary name label)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  kiv_set_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label} TIMEOUT 120)
endfunction()

# kiv_add_fuzz_target(NAME SOURCE [LIBRARIES ...]): a libFuzzer program that CTest runs for a
# bounded time on its seed corpus (engine/fuzz/corpus/NAME), copied into the build tree so that
# the fuzzer never writes into the source tree.
function(kiv_add_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  add_executable(${name} ${source})
  kiv_set_warnings(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  set(seed_dir "${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}")
  set(work_dir "${CMAKE_CURRENT_BINARY_DIR}/corpus/${name}")
  file(MAKE_DIRECTORY "${work_dir}")
  if(EXISTS "${seed_dir}")
    file(GLOB seeds "${seed_dir}/*")
    file(COPY ${seeds} DESTINATION "${work_dir}")
  endif()
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${KIV_FUZZ_SECONDS} -rss_limit_mb=2048 -timeout=10 "${work_dir}")
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()
