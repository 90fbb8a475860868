# tuq_discover_tests(<target> PROPERTIES <name> <value>...): the GoogleTest cases of a test program as
# CTest tests, found when CTest starts (the program is listed with --gtest_list_tests).
#
# Every case runs in a process of its own, unless TUQ_TEST_TIMES_FROM names the CTest times of another
# tree (./build.sh test gives the sanitizer trees the release tree's). Then a case that took at least
# TUQ_TEST_BATCH_ALONE seconds there, or is missing there, still runs alone, and the quicker ones run
# several to a process, in the program's order, as "<program>: <n> quick cases, part <k> of <m>": a
# sanitized program takes up to a second to start and end (its runtime, Qt, the engine's tables, the leak
# check at its exit), longer than most cases take; every program passes run whole as well as case by case.
# A part's time is reckoned as the program's quickest case (its start and end, which the part takes once)
# and what each of its cases took beyond that; the parts are of about the same time, at most about
# TUQ_TEST_BATCH_SECONDS. These times order the run, longest first. A part fails when any of its cases
# fails, and its output names which; a case it skips is reported in that output only.
set(TUQ_TEST_TIMES_FROM "" CACHE FILEPATH
    "CTestCostData.txt of another tree: the cases that were quick there run several to a process here")
set(TUQ_TEST_BATCH_ALONE 8 CACHE STRING "Cases at least this long (seconds, in TUQ_TEST_TIMES_FROM) run alone")
set(TUQ_TEST_BATCH_SECONDS 15 CACHE STRING "The most seconds (in TUQ_TEST_TIMES_FROM) of quick cases a process runs")

set(TUQ_TEST_BATCH_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestBatchesAdd.cmake)

function(tuq_discover_tests target)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  if(NOT TUQ_TEST_TIMES_FROM)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
    return()
  endif()
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT "\
set(TUQ_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(TUQ_PROGRAM_NAME [==[${target}]==])
set(TUQ_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(TUQ_PROPERTIES [==[${ARG_PROPERTIES}]==])
set(TUQ_TIMES [==[${TUQ_TEST_TIMES_FROM}]==])
set(TUQ_ALONE [==[${TUQ_TEST_BATCH_ALONE}]==])
set(TUQ_BATCH_SECONDS [==[${TUQ_TEST_BATCH_SECONDS}]==])
set(TUQ_TESTS_FILE [==[${base}_tests.cmake]==])
include([==[${TUQ_TEST_BATCH_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
