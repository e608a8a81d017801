# The photo under a file-size limit: the game is not killed, says the save failed, and
# the album holds only whole pictures; two runs over one album both save:
# cmake -DSALON=... -DPRLIMIT=... -DWORK=... -DSCRIPTS=... -P SaveUnderSizeLimit.cmake
file(REMOVE_RECURSE ${WORK})

function(check_album album expected_count)
    file(GLOB all LIST_DIRECTORIES true ${album}/* ${album}/.*)
    list(FILTER all EXCLUDE REGEX "/\\.\\.?$")
    list(LENGTH all n)
    if(NOT n EQUAL expected_count)
        message(FATAL_ERROR "${album} holds ${n} entries, not ${expected_count}: ${all}")
    endif()
    foreach(f ${all})
        file(SIZE ${f} size)
        math(EXPR last "${size} - 2")
        file(READ ${f} start LIMIT 2 HEX)
        file(READ ${f} end OFFSET ${last} LIMIT 2 HEX)
        if(NOT f MATCHES "\\.jpg$" OR NOT start STREQUAL "ffd8" OR NOT end STREQUAL "ffd9")
            message(FATAL_ERROR "${f} is not a whole JPEG (${size} bytes, ${start}...${end})")
        endif()
    endforeach()
endfunction()

# limit | storage | what the dialog says | pictures in the album after the run
foreach(c "20480|limited|unable to be saved|0"
          "unlimited|shared|saved to Pinwheel in your Pictures folder|2"
          "unlimited|shared|saved to Pinwheel in your Pictures folder|4")
    string(REPLACE "|" ";" fields "${c}")
    list(GET fields 0 limit)
    list(GET fields 1 storage)
    list(GET fields 2 says)
    list(GET fields 3 count)
    execute_process(
        COMMAND ${PRLIMIT} --fsize=${limit} ${SALON} --headless --script ${SCRIPTS}/photo.script
                --storage ${WORK}/${storage} --shots ${WORK}/shots --verbose
        RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "limit ${limit}: exit status ${status} (153 is a kill by SIGXFSZ)")
    endif()
    string(FIND "${err}" "Your image was ${says}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "limit ${limit}: no dialog saying \"${says}\"")
    endif()
    check_album(${WORK}/${storage}/Pinwheel ${count})
    message("limit ${limit}: \"${says}\", ${count} pictures")
endforeach()
