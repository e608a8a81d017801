# The web build's dependencies under the names the native build gets from pkg-config, so
# the layers' CMake files stay the same for both. WebGL and EGL come with Emscripten; the
# C libraries are the ones scripts/web-deps.sh builds from Debian's sources into
# SALON_WEB_DEPS_PREFIX.
set(SALON_WEB_DEPS_PREFIX "${PROJECT_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH
    "Where scripts/web-deps.sh installed zlib, libpng, libjpeg-turbo and FreeType")
if(NOT EXISTS ${SALON_WEB_DEPS_PREFIX}/lib/libpng16.a)
    message(FATAL_ERROR "No web dependencies in ${SALON_WEB_DEPS_PREFIX}: run scripts/web-deps.sh first")
endif()

function(salon_web_library name)
    cmake_parse_arguments(arg "" "" "LIBS;INCLUDES" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    list(TRANSFORM arg_LIBS PREPEND ${SALON_WEB_DEPS_PREFIX}/lib/)
    list(TRANSFORM arg_INCLUDES PREPEND ${SALON_WEB_DEPS_PREFIX}/)
    set_target_properties(${name} PROPERTIES
        INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
        INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}")
endfunction()

add_library(PkgConfig::EGL INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::GLES2 INTERFACE IMPORTED GLOBAL)
salon_web_library(PkgConfig::PNG LIBS libpng16.a libz.a INCLUDES include)
salon_web_library(PkgConfig::FREETYPE LIBS libfreetype.a INCLUDES include/freetype2)
salon_web_library(JPEG::JPEG LIBS libjpeg.a INCLUDES include)
