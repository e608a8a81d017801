# Runs headless scripts one after another over one settings folder, as runs of the game
# before and after a restart: cmake -DSALON=... -DSCRIPTS="a;b" -DSHOTS=... -P RunRestart.cmake
file(REMOVE_RECURSE ${SHOTS})
file(MAKE_DIRECTORY ${SHOTS}/storage)
foreach(script ${SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    execute_process(
        COMMAND ${SALON} --headless --script ${script} --shots ${SHOTS}/${name} --storage ${SHOTS}/storage
                --settings ${SHOTS}/settings
        RESULT_VARIABLE status
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    message("${name}: ${out}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${name}: exit status ${status}\n${err}")
    endif()
endforeach()
