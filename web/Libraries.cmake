# The web build's libraries are cross-built by tools/web-libraries into
# TUMBLEDALE_WEB_LIBRARIES, where pkg-config finds all but SDL2_mixer: a
# static SDL2_mixer installs no .pc file, and emscripten would swap a plain
# -lSDL2_mixer for a port of its own that it downloads. So its archive is
# named by its full path.
set(TUMBLEDALE_WEB_LIBRARIES "" CACHE PATH "Folder of the libraries cross-built for the web")
if(NOT EXISTS "${TUMBLEDALE_WEB_LIBRARIES}/lib/libSDL2_mixer.a")
  message(FATAL_ERROR "No SDL2_mixer under TUMBLEDALE_WEB_LIBRARIES (${TUMBLEDALE_WEB_LIBRARIES}): build it with tools/web")
endif()
# Cross-compiling, libraries are only looked for under the find roots.
list(APPEND CMAKE_FIND_ROOT_PATH "${TUMBLEDALE_WEB_LIBRARIES}")
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_library(PkgConfig::SDL2_MIXER STATIC IMPORTED)
set_target_properties(PkgConfig::SDL2_MIXER PROPERTIES
  IMPORTED_LOCATION "${TUMBLEDALE_WEB_LIBRARIES}/lib/libSDL2_mixer.a"
  INTERFACE_INCLUDE_DIRECTORIES "${TUMBLEDALE_WEB_LIBRARIES}/include/SDL2"
  INTERFACE_LINK_LIBRARIES PkgConfig::SDL2)

# Exceptions are off by default in emscripten; the game's C++ expects them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
