# The hardening Debian asks of a packaged program, for the installed program and the libraries
# it is made of (salon_harden, called where the package is described): stack protector,
# fortified libc calls, full RELRO with immediate binding, a position-independent executable,
# and file names in assertions and debug info written relative to the tree (no build folder in
# the binary). The tests' own sources stay as they are: they find their fixtures beside
# themselves through __FILE__, and fortified headers would add warnings of their own there.
# The sanitizer and fuzz builds bring their own instrumentation and are left alone;
# _FORTIFY_SOURCE needs the optimiser, so an unoptimised (Debug) build goes without it.
option(SALON_HARDEN "Build the installed program with the distribution's hardening flags" ON)
include(CheckPIESupported)

function(salon_harden)
    if(NOT SALON_HARDEN OR SALON_SANITIZE OR SALON_BUILD_FUZZ OR EMSCRIPTEN)
        return()
    endif()
    check_pie_supported()
    foreach(target ${ARGN})
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        target_compile_options(${target} PRIVATE -fstack-protector-strong
            "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
            -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
        endif()
    endforeach()
endfunction()
