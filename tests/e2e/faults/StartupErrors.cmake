# A start-up that cannot work says why in one line on stderr and exits non-zero, in
# both hosts: cmake -DSALON=... -DWORK=... [-DXVFB_RUN=...] -DSCRIPT=... -P StartupErrors.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty)
file(WRITE ${WORK}/plain-file "not a folder")

# Each case: a name | the options after the host's own (comma-separated) | the text stderr must hold.
set(cases
    "missing|--resources,${WORK}/missing|the content folder ${WORK}/missing does not exist"
    "empty|--resources,${WORK}/empty|the content folder ${WORK}/empty is empty"
    "file|--resources,${WORK}/plain-file|the content folder ${WORK}/plain-file is not a folder"
    "huge frame|--frame,20000x20000|--frame 20000x20000: at most 4096 pixels a side")

function(run_case host name options expected)
    if(host STREQUAL "desktop")
        set(command ${XVFB_RUN} -a -s "-screen 0 1024x1024x24" ${SALON} ${options})
    else()
        set(command ${SALON} --headless --script ${SCRIPT} ${options})
    endif()
    # Settings and the log in one folder, wherever this version keeps each.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER XDG_CONFIG_HOME=${WORK}/config-${host}
            XDG_STATE_HOME=${WORK}/config-${host} ${command}
        RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
    if(status EQUAL 0)
        message(SEND_ERROR "${host}, ${name}: exit status 0")
    endif()
    string(FIND "${err}" "${expected}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${host}, ${name}: stderr does not say \"${expected}\":\n${err}")
    endif()
    # Option errors go on with the usage; every other failure is that one line.
    string(REGEX MATCHALL "\n" newlines "${err}")
    list(LENGTH newlines lines)
    if(NOT name STREQUAL "huge frame" AND NOT lines EQUAL 1)
        message(SEND_ERROR "${host}, ${name}: ${lines} lines on stderr, not one:\n${err}")
    endif()
    message("${host}, ${name}: exit ${status}: ${err}")
endfunction()

set(hosts headless)
if(XVFB_RUN)
    list(APPEND hosts desktop)
endif()
foreach(host ${hosts})
    foreach(c ${cases})
        string(REPLACE "|" ";" fields "${c}")
        list(GET fields 0 name)
        list(GET fields 1 options)
        list(GET fields 2 expected)
        string(REPLACE "," ";" options "${options}")
        run_case(${host} "${name}" "${options}" "${expected}")
    endforeach()
endforeach()
# The desktop log names the cause too.
if(XVFB_RUN)
    file(READ ${WORK}/config-desktop/salon/salon.log desktop_log)
    string(FIND "${desktop_log}" "the content folder ${WORK}/" at)
    if(at EQUAL -1)
        message(SEND_ERROR "the desktop log does not name the missing content folder:\n${desktop_log}")
    endif()
endif()
