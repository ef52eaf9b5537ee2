# The browser edition's libraries, built by web/build-deps into LUMO_WEB_PREFIX, under the
# names the desktop's packages give them, so that every module links the same way.
set(LUMO_WEB_PREFIX "" CACHE PATH "Where web/build-deps installed the browser edition's libraries")
if(NOT EXISTS "${LUMO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in '${LUMO_WEB_PREFIX}': build them with scripts/web")
endif()

function(lumo_web_libraries target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND "${LUMO_WEB_PREFIX}/lib/lib")
  list(TRANSFORM ARGN APPEND ".a")
  target_link_libraries(${target} INTERFACE ${ARGN})
  target_include_directories(${target} INTERFACE "${LUMO_WEB_PREFIX}/include" "${LUMO_WEB_PREFIX}/include/SDL2")
endfunction()

lumo_web_libraries(PkgConfig::SDL2 SDL2_ttf SDL2_mixer SDL2_image SDL2 freetype png16 z)
lumo_web_libraries(PkgConfig::DEPS sodium re2 fmt sqlite3)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # one thread: nothing to link
list(APPEND CMAKE_FIND_ROOT_PATH "${LUMO_WEB_PREFIX}")
find_package(nlohmann_json 3 REQUIRED PATHS "${LUMO_WEB_PREFIX}" NO_DEFAULT_PATH)
