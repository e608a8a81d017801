# One reference script: cmake -DSALON= -DCOMPARE= -DSCRIPT= -DREFERENCE= -DOUT= -DFIGURES= -P CheckReference.cmake
# Writes OUT/run1, OUT/run2 (the frames of both runs), OUT/failures (actual, reference and
# difference of each mismatch) and OUT/results.txt (what drew the frames and the verdicts).
include(${CMAKE_CURRENT_LIST_DIR}/../RunHeadless.cmake)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${FIGURES})

foreach(run run1 run2)
    # A gallery of the run's own for the share screen's camera.
    run_headless(RESET_DIRS ${OUT}/${run} ${OUT}/gallery
        COMMAND ${SALON} --headless --script ${SCRIPT} --shots ${OUT}/${run} --storage ${OUT}/gallery)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${run}: the script failed (${status})\n${out}${err}")
    endif()
endforeach()

execute_process(COMMAND ${COMPARE} glinfo OUTPUT_VARIABLE glinfo)
execute_process(COMMAND ${COMPARE} identical ${OUT}/run1 ${OUT}/run2
    RESULT_VARIABLE repeat_status OUTPUT_VARIABLE repeat_out)
execute_process(COMMAND ${COMPARE} check ${REFERENCE} ${OUT}/run1 ${OUT}/failures
    RESULT_VARIABLE check_status OUTPUT_VARIABLE check_out)

set(results "script: ${SCRIPT}\n${glinfo}${repeat_out}${check_out}")
file(WRITE ${OUT}/results.txt "${results}")
message("${results}")

string(REGEX MATCH "reference frames: [0-9]+ compared, [0-9]+ failed" summary "${check_out}")
if(repeat_status EQUAL 0)
    set(repeat_word "byte-identical on a second run")
else()
    set(repeat_word "NOT identical on a second run")
endif()
file(WRITE ${FIGURES}/reference.${name}.txt "${name}: ${summary}; ${repeat_word}\n")

if(NOT repeat_status EQUAL 0 OR NOT check_status EQUAL 0)
    message(FATAL_ERROR "reference frames of ${name} do not hold; see ${OUT}/results.txt and ${OUT}/failures")
endif()
