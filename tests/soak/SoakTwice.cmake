# cmake -DSOAK= -DEVENTS= -DOUT= -DFIGURES= -P SoakTwice.cmake
# Plays seed 7 for EVENTS events with every check, then again: the second run must end on
# the same frame.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT} ${FIGURES})
file(REMOVE ${FIGURES}/soak.txt)
execute_process(COMMAND ${SOAK} --seed 7 --events ${EVENTS} --final-frame ${OUT}/final-1.png
    --figures ${FIGURES}/soak.txt RESULT_VARIABLE first OUTPUT_VARIABLE out1 ERROR_VARIABLE err1)
message("${out1}${err1}")
if(NOT first EQUAL 0)
    message(FATAL_ERROR "the soak play failed (${first})")
endif()
execute_process(COMMAND ${SOAK} --seed 7 --events ${EVENTS} --final-frame ${OUT}/final-2.png
    --expect-final ${OUT}/final-1.png --figures ${FIGURES}/soak.txt
    RESULT_VARIABLE second OUTPUT_VARIABLE out2 ERROR_VARIABLE err2)
message("${out2}${err2}")
if(NOT second EQUAL 0)
    message(FATAL_ERROR "the second play of the same seed failed or ended elsewhere (${second})")
endif()
