# Run after a test program is built: lists its test suites and writes one ctest entry per suite
# ("<program>:<Suite>", running the program with --gtest_filter=<Suite>.*). A process per suite instead of per test
# keeps each fixture's tests together while saving the start-up of some two thousand processes (the program's static
# registries, the GL driver); see docs/performance.md, "Build cost".
# The suites named in WORLD_SUITES (separated by "|") read the game's world the BuiltWorld fixture builds into WORLD
# once per test run (tests/support/BuiltContentWorld.h), instead of building one each.
# The suites named in SUITE_COSTS ("<Suite>=<cost>", separated by "|") carry that COST: ctest starts the entries of
# highest cost first where it has no timings of an earlier run (a fresh clone, as CI), so a long suite does not start
# last and leave the other cores idle while it runs alone.
#   cmake -DPROGRAM=<path> -DNAME=<target> -DOUTPUT=<file> -DTIMEOUT=<s> [-DWORLD_SUITES=<A|B> -DWORLD=<folder>]
#         [-DSUITE_COSTS=<A=20|B=10>] -P AddTestSuites.cmake
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE _listing ERROR_VARIABLE _errors RESULT_VARIABLE _rc TIMEOUT 60)
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${NAME}: listing its tests failed (${_rc}):\n${_listing}${_errors}")
endif()
string(REPLACE "\n" ";" _lines "${_listing}")
set(_script "")
string(REPLACE "|" ";" _costs "${SUITE_COSTS}")
foreach(_line IN LISTS _lines)
    # Suite lines start in column one and end with a dot (a typed suite adds "  # TypeParam = ...").
    if(_line MATCHES "^([A-Za-z_0-9/]+)\\.")
        set(_suite "${CMAKE_MATCH_1}")
        string(APPEND _script
            "add_test([=[${NAME}:${_suite}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${_suite}.*]=])\n"
            "set_tests_properties([=[${NAME}:${_suite}]=] PROPERTIES TIMEOUT ${TIMEOUT})\n")
        if(WORLD_SUITES AND _suite MATCHES "^(${WORLD_SUITES})$")
            string(APPEND _script
                "set_tests_properties([=[${NAME}:${_suite}]=] PROPERTIES FIXTURES_REQUIRED BuiltWorld\n"
                "                     ENVIRONMENT [=[TAVRO_TEST_WORLD=${WORLD}]=])\n")
        endif()
        foreach(_cost IN LISTS _costs)
            if(_cost MATCHES "^${_suite}=([0-9]+)$")
                string(APPEND _script "set_tests_properties([=[${NAME}:${_suite}]=] PROPERTIES COST ${CMAKE_MATCH_1})\n")
            endif()
        endforeach()
    endif()
endforeach()
file(WRITE "${OUTPUT}" "${_script}")
