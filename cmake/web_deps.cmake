# The browser build's libraries (scripts/web-deps builds them with emscripten into one folder,
# INNKEEP_WEB_DEPS), under the names the desktop build finds Debian's by: the rest of the build
# is the same for both.
if(NOT INNKEEP_WEB_DEPS OR NOT EXISTS "${INNKEEP_WEB_DEPS}/.complete")
  message(FATAL_ERROR "The browser build needs its libraries: INNKEEP_WEB_DEPS=${INNKEEP_WEB_DEPS} is not a "
    "folder made by scripts/web-deps. Build with ./scripts/web --build.")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${INNKEEP_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${INNKEEP_WEB_DEPS}")

# -O2, as the desktop's build: -O3 takes longer to compile and makes a larger wasm.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2")

# The game throws and catches (a bad content file, a broken save): wasm's own exceptions, which
# cost nothing until one is thrown. Every object and the link need the flag.
add_compile_options(-fwasm-exceptions)
# libc++ 13 has only <experimental/coroutine> (engine/core/coroutine.h): clang 14 says it will
# not be supported by clang 15, which this build does not use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# Components register themselves from static initialisers: their archives are linked whole.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${INNKEEP_WEB_DEPS}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${INNKEEP_WEB_DEPS}/include")
add_library(PkgConfig::FREETYPE STATIC IMPORTED)
set_target_properties(PkgConfig::FREETYPE PROPERTIES IMPORTED_LOCATION "${INNKEEP_WEB_DEPS}/lib/libfreetype.a"
  INTERFACE_INCLUDE_DIRECTORIES "${INNKEEP_WEB_DEPS}/include/freetype2")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${INNKEEP_WEB_DEPS}/include")
# One thread: the page has no shared memory for more (jobs run on the caller's thread).
# spdlog's package asks for Threads: emscripten's answer links no thread library.
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED)
endif()

set(RECAST_INCLUDE_DIR "${INNKEEP_WEB_DEPS}/include/recastnavigation")
set(RECAST_LIB "${INNKEEP_WEB_DEPS}/lib/libRecast.a")
set(DETOUR_LIB "${INNKEEP_WEB_DEPS}/lib/libDetour.a")
set(DETOUR_CROWD_LIB "${INNKEEP_WEB_DEPS}/lib/libDetourCrowd.a")
set(TWEENY_INCLUDE_DIR "${INNKEEP_WEB_DEPS}/include")
set(GLM_INCLUDE_DIR "${INNKEEP_WEB_DEPS}/include")
set(CLI11_INCLUDE_DIR "${INNKEEP_WEB_DEPS}/include")
