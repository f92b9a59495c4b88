include(GoogleTest)

# kiv_add_test_binary(NAME LABEL [TIMEOUT SECONDS] SOURCES... [LIBRARIES ...]): each test may run
# TIMEOUT seconds, 120 by default.
# One GoogleTest binary per area, so that a preset can leave an area out by its CTest label.
function(kiv_add_test_binary name label)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  kiv_set_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest GTest::gtest_main)
  # An absolute path: __FILE__ is relative where a compiler cache rewrites paths.
  target_compile_definitions(${name} PRIVATE KIV_TEST_RESOURCES="${PROJECT_SOURCE_DIR}/resources")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# kiv_add_fuzz_target(NAME SOURCE [MAX_LEN BYTES] [LIBRARIES ...] [FLAGS ...]): a libFuzzer program that
# CTest runs for a bounded time on its seed corpus (corpus/NAME beside the source), copied into
# the build tree so that the fuzzer never writes into the source tree. Inputs may grow to MAX_LEN
# (1 MiB by default, room for deep nesting and long texts); FLAGS go to the fuzzer. A second test, NAME_deep, runs the
# program once on nesting deep enough to exhaust the stack of a recursive reader: too large for
# the seeds, where it would slow every mutation down. A run that prints a sanitizer report fails,
# and the input that caused it is kept in build/<preset>/fuzz-findings/.
function(kiv_add_fuzz_target name source)
  cmake_parse_arguments(ARG "" "MAX_LEN" "LIBRARIES;FLAGS" ${ARGN})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 1048576)
  endif()
  add_executable(${name} ${source})
  kiv_set_warnings(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  get_filename_component(source_dir "${source}" DIRECTORY)
  set(seed_dir "${source_dir}/corpus/${name}")
  set(work_dir "${CMAKE_CURRENT_BINARY_DIR}/corpus/${name}")
  set(deep_dir "${CMAKE_CURRENT_BINARY_DIR}/deep/${name}")
  set(findings_dir "${CMAKE_BINARY_DIR}/fuzz-findings")
  file(MAKE_DIRECTORY "${work_dir}" "${deep_dir}" "${findings_dir}")
  if(EXISTS "${seed_dir}")
    file(GLOB seeds "${seed_dir}/*")
    file(COPY ${seeds} DESTINATION "${work_dir}")
  endif()
  string(REPEAT "[" 200000 open_arrays)
  string(REPEAT "]" 200000 close_arrays)
  file(WRITE "${deep_dir}/arrays" "${open_arrays}${close_arrays}")
  file(WRITE "${deep_dir}/unclosed_arrays" "${open_arrays}")
  string(REPEAT "{\"a\":" 200000 open_objects)
  string(REPEAT "}" 200000 close_objects)
  file(WRITE "${deep_dir}/objects" "${open_objects}null${close_objects}")

  set(sanitizer_reports "runtime error:;ERROR: [A-Za-z]*Sanitizer;SUMMARY: [A-Za-z]*Sanitizer")
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${KIV_FUZZ_SECONDS} -max_len=${ARG_MAX_LEN} -rss_limit_mb=2048 -timeout=10
            ${ARG_FLAGS} -artifact_prefix=${findings_dir}/${name}- "${work_dir}")
  add_test(NAME ${name}_deep
    COMMAND ${name} -rss_limit_mb=2048 -timeout=60 -artifact_prefix=${findings_dir}/${name}-deep-
            "${deep_dir}/arrays" "${deep_dir}/unclosed_arrays" "${deep_dir}/objects")
  set_tests_properties(${name} ${name}_deep PROPERTIES LABELS fuzz TIMEOUT 600
    FAIL_REGULAR_EXPRESSION "${sanitizer_reports}")
endfunction()
