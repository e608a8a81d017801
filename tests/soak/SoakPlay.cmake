# cmake -DSOAK= -DEVENTS= -DFINAL= -DFIGURES= -P SoakPlay.cmake
# One play of seed 7 with every check; its last frame goes to FINAL.
get_filename_component(dir ${FINAL} DIRECTORY)
get_filename_component(figures_dir ${FIGURES} DIRECTORY)
file(MAKE_DIRECTORY ${dir} ${figures_dir})
file(REMOVE ${FINAL} ${FIGURES})
execute_process(COMMAND ${SOAK} --seed 7 --events ${EVENTS} --final-frame ${FINAL} --figures ${FIGURES}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
    file(REMOVE ${FINAL})
    message(FATAL_ERROR "the soak play failed (${status})")
endif()
