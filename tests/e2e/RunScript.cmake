# Runs one headless script: cmake -DSALON=... -DSCRIPT=... -DSHOTS=... -P RunScript.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunHeadless.cmake)
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
# A fresh gallery root inside the shots folder: a run never writes into the user's pictures,
# and a photo named by the (fake, repeatable) clock never meets the one of an earlier run.
# Its own thumbnail cache too, so no run reads another's.
run_headless(RESET_DIRS ${SHOTS} ${SHOTS}/storage
    COMMAND ${SALON} --headless --script ${SCRIPT} --shots ${SHOTS} --storage ${SHOTS}/storage --cache ${SHOTS}/cache)
message("${out}")
if(first_line MATCHES "^# expect-failure-line: ([0-9]+)")
    set(line ${CMAKE_MATCH_1})
    if(NOT status EQUAL 1)
        message(FATAL_ERROR "expected exit status 1, got ${status}\n${err}")
    endif()
    if(NOT err MATCHES ":${line}: ")
        message(FATAL_ERROR "expected the failure to name line ${line}, got:\n${err}")
    endif()
    message("failed as expected: ${err}")
else()
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "exit status ${status}\n${err}")
    endif()
endif()
