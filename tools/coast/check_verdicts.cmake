# The reduced shore of one territory against all of it: writes every shore
# point of TERRITORY from GSHHG, then asks coast_verdicts to compare the
# criterion's verdicts at the table's places with those at every point.
#
#   cmake -DTABLE_TOOL=<coast_table> -DVERDICTS=<coast_verdicts> -DGSHHS=<binned_GSHHS_i.nc>
#         -DTERRITORY=<name> -DWORK=<folder> -P check_verdicts.cmake
foreach(var TABLE_TOOL VERDICTS GSHHS TERRITORY WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})
set(points ${WORK}/${TERRITORY}.txt)
execute_process(COMMAND ${TABLE_TOOL} --all ${TERRITORY} ${GSHHS} OUTPUT_FILE ${points} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "coast_table --all ${TERRITORY} failed (${rc})")
endif()
execute_process(COMMAND ${VERDICTS} ${TERRITORY} ${points} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the table's places and the whole shore disagree (${rc})")
endif()
