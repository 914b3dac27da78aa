# Runs the scenario runner on SCENARIOS with WORK as its temporary folder and
# fails when anything is left there afterwards: names that are not UTF-8 and
# read-only folders included.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# A runner started as root gives some scenarios to an ordinary user.
file(CHMOD ${WORK} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_WRITE GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK} ${RUNNER} ${SCENARIOS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the scenarios failed")
endif()
file(GLOB left LIST_DIRECTORIES true ${WORK}/*)
if(left)
  message(FATAL_ERROR "left behind: ${left}")
endif()
file(REMOVE_RECURSE ${WORK})
