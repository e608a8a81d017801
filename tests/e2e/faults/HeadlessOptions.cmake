# --frame and --lang apply to a headless run; a script's own frame line wins:
# cmake -DSALON=... -DWORK=... -DSCRIPTS=<folder of the scripts> -P HeadlessOptions.cmake
file(REMOVE_RECURSE ${WORK})

function(png_size path out)
    file(READ ${path} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 w)
    string(SUBSTRING "${header}" 8 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    set(${out} "${w}x${h}" PARENT_SCOPE)
endfunction()

# name | script | expected frame
foreach(c "options|first_frame.script|720x1280" "frame line|frame_line.script|320x480")
    string(REPLACE "|" ";" fields "${c}")
    list(GET fields 0 name)
    list(GET fields 1 script)
    list(GET fields 2 expected)
    execute_process(
        COMMAND ${SALON} --headless --script ${SCRIPTS}/${script} --shots ${WORK}/${script} --frame 720x1280
                --lang fr
        RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${name}: exit status ${status}\n${err}")
    endif()
    png_size(${WORK}/${script}/first.png size)
    if(NOT size STREQUAL expected)
        message(FATAL_ERROR "${name}: a ${size} frame, not ${expected}")
    endif()
    message("${name}: ${size} frame")
endforeach()
