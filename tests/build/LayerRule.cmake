# Compiles one include with a library's include roots and checks the layer rule's verdict.
#   -DCXX=compiler -DINCLUDES=dir|dir|... -DHEADER=game/app/GameController.h
#   -DEXPECT=refused|allowed -DWORK=folder for the probe source
string(REPLACE "|" ";" include_dirs "${INCLUDES}")
set(flags -std=c++17 -fsyntax-only)
foreach(dir ${include_dirs})
    list(APPEND flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY "${WORK}")
set(probe "${WORK}/probe.cpp")
file(WRITE "${probe}" "#include \"${HEADER}\"\n")
execute_process(COMMAND ${CXX} ${flags} "${probe}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)

if(EXPECT STREQUAL "allowed")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "including ${HEADER} should compile here, but:\n${out}")
    endif()
elseif(EXPECT STREQUAL "refused")
    # Refused for the right reason: the header is out of reach, not broken.
    string(FIND "${out}" "${HEADER}: No such file" refused)
    if(status EQUAL 0 OR refused EQUAL -1)
        message(FATAL_ERROR "including ${HEADER} should be out of reach here, but the compiler said (exit ${status}):\n${out}")
    endif()
else()
    message(FATAL_ERROR "EXPECT must be refused or allowed, not '${EXPECT}'")
endif()
