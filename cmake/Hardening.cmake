# The hardening Debian asks of a packaged program: stack protector, fortified libc calls, full
# RELRO with immediate binding, a position-independent executable; and no build folder in the
# installed binary (salon_relative_file_names).
# The sanitizer and fuzz builds bring their own instrumentation and are left as they are;
# _FORTIFY_SOURCE needs the optimiser, so an unoptimised (Debug) build goes without it.
option(SALON_HARDEN "Build with the distribution's hardening flags" ON)
if(NOT SALON_HARDEN OR SALON_SANITIZE OR SALON_BUILD_FUZZ OR EMSCRIPTEN)
    return()
endif()
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro -Wl,-z,now)

# File names in assertions and debug info written relative to the tree, for the targets that
# are installed. Not for the tests: they find their fixtures beside their own sources.
function(salon_relative_file_names)
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                               -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
    endforeach()
endfunction()
