# Shows that a table check compares data and nothing else: a copy of TABLE
# whose comments differ (another ICU version, say) must pass
# `CHECKER --check COPY [SOURCE]`, and copies with one number changed must fail it.
#
#   cmake -DCHECKER=<tool> -DTABLE=<file.inc> [-DSOURCE=<list>] -DWORK=<folder>
#         "-DCHANGES=old1|new1@@old2|new2" -P check_reads_data.cmake
#
# Each change replaces the first occurrence of `old` by `new` in a fresh copy;
# neither may hold ';' or '@@'.
foreach(var CHECKER TABLE WORK CHANGES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})
file(READ ${TABLE} original)

function(run_check file expect_pass what)
  execute_process(COMMAND ${CHECKER} --check ${file} ${SOURCE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_pass AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: the check failed (${rc}): ${out}${err}")
  elseif(NOT expect_pass AND rc EQUAL 0)
    message(FATAL_ERROR "${what}: the check passed: ${out}")
  endif()
  message(STATUS "${what}: ${out}${err}")
endfunction()

# Comments rewritten throughout: every "ICU <version>" becomes another one,
# and a line of remarks is added at the top.
string(REGEX REPLACE "ICU [0-9]+(\\.[0-9]+)*" "ICU 99.9" recommented "${original}")
set(recommented "// Written on another machine.\n${recommented}")
if(recommented STREQUAL original)
  message(FATAL_ERROR "the comment change changed nothing")
endif()
file(WRITE ${WORK}/recommented.inc "${recommented}")
run_check(${WORK}/recommented.inc TRUE "comments changed")

string(REPLACE "@@" ";" changes "${CHANGES}")
set(n 0)
foreach(change IN LISTS changes)
  string(REPLACE "|" ";" pair "${change}")
  list(GET pair 0 old)
  list(GET pair 1 new)
  string(FIND "${original}" "${old}" at)
  if(at LESS 0)
    message(FATAL_ERROR "\"${old}\" is not in ${TABLE}")
  endif()
  string(LENGTH "${old}" length)
  string(SUBSTRING "${original}" 0 ${at} before)
  math(EXPR rest "${at} + ${length}")
  string(SUBSTRING "${original}" ${rest} -1 after)
  math(EXPR n "${n} + 1")
  file(WRITE ${WORK}/changed${n}.inc "${before}${new}${after}")
  run_check(${WORK}/changed${n}.inc FALSE "\"${old}\" -> \"${new}\"")
endforeach()
