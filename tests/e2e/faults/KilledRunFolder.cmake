# A headless run killed outright leaves its private folder behind; the next run removes it:
# cmake -DSALON=... -DWORK=... -DSCRIPTS=<folder of the scripts> -P KilledRunFolder.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tmp)
# Far longer than the timeout below, even where still frames cost next to nothing: each line
# pair runs 36,000 frames and encodes a whole frame as PNG.
string(REPEAT "wait 600\nshot long.png\n" 300 lines)
file(WRITE ${WORK}/long.script "${lines}")

function(run_folders out)
    file(GLOB folders LIST_DIRECTORIES true ${WORK}/tmp/salon-runs-*/*)
    list(LENGTH folders n)
    set(${out} ${n} PARENT_SCOPE)
endfunction()

# The run is this script's own child (no wrapper between), so the timeout's SIGKILL reaches it
# and it is reaped at once: nothing of it can clean up.
set(ENV{TMPDIR} ${WORK}/tmp)
execute_process(COMMAND ${SALON} --headless --script ${WORK}/long.script --shots ${WORK}/shots
    TIMEOUT 5 RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
run_folders(left)
if(NOT left EQUAL 1)
    message(FATAL_ERROR "the killed run (${status}) left ${left} folders, not 1")
endif()
execute_process(COMMAND ${SALON} --headless --script ${SCRIPTS}/first_frame.script --shots ${WORK}/shots --lang fr
    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the next run failed: ${status}\n${err}")
endif()
run_folders(left)
if(NOT left EQUAL 0)
    message(FATAL_ERROR "after the next run ${left} run folders are left")
endif()
message("the killed run's folder was removed by the next run")
