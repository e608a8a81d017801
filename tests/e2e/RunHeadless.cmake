# run_headless(RESET_DIRS dir... COMMAND salon args...): runs the headless game into status, out
# and err, with each of RESET_DIRS emptied first. Under the sanitizers, the leak checker of this
# toolchain can itself crash at the run's end ("Tracer caught signal 11 ... LeakSanitizer has
# encountered a fatal error") when the GL driver compiled shaders in the process; that run then
# says nothing of the game, so it is run once more from the same empty folders. Any other
# failure stands as it is.
macro(run_headless)
    cmake_parse_arguments(run "" "" "RESET_DIRS;COMMAND" ${ARGN})
    foreach(attempt 1 2)
        foreach(dir ${run_RESET_DIRS})
            file(REMOVE_RECURSE ${dir})
            file(MAKE_DIRECTORY ${dir})
        endforeach()
        execute_process(COMMAND ${run_COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
        if(status EQUAL 0 OR NOT err MATCHES "LeakSanitizer has encountered a fatal error")
            break()
        endif()
        message("the leak checker crashed at the end of the run, not a finding of the game's; running it once more")
    endforeach()
endmacro()
