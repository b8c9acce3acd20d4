# The browser build's two programs, built from the same libraries (./scripts/web builds them):
#   site/        the page: index.html, innkeep.js, innkeep.wasm and innkeep.data (the assets and
#                the fonts, at the paths the game reads them from); WebGL2, one frame per
#                animation callback, the save in IndexedDB (web/page.js, app/web_main.cpp)
#   node/        the game headless under Node.js, reading and writing the machine's own files:
#                the same command line as the desktop's innkeep (app/main.cpp), for comparing
#                runs across the two builds
set(INNKEEP_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(INNKEEP_ASSETS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/assets)

# SDL's audio asks for two of emscripten's JavaScript helpers by name, and the renderer for one (its
# name for the GL behind WebGL, platform/gl.cpp); the list comes from a
# file because the '$' of their names does not survive CMake and make.
file(WRITE ${CMAKE_BINARY_DIR}/js_helpers.txt "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]")

set(INNKEEP_WEB_FONTS
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf
  /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf)
set(INNKEEP_WEB_PRELOAD "SHELL:--preload-file ${INNKEEP_ASSETS_DIR}@/assets")
foreach(font ${INNKEEP_WEB_FONTS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "The page needs ${font} (scripts/install-deps installs it)")
  endif()
  list(APPEND INNKEEP_WEB_PRELOAD "SHELL:--preload-file ${font}@${font}")
endforeach()

set(INNKEEP_WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB)

# --- the page ------------------------------------------------------------------
add_executable(innkeep app/web_main.cpp app/options.cpp)
set_target_properties(innkeep PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_compile_options(innkeep PRIVATE ${INNKEEP_WARNINGS})
target_include_directories(innkeep PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CLI11_INCLUDE_DIR})
target_link_libraries(innkeep PRIVATE innkeep_platform ${INNKEEP_CORE_LIBS})
target_compile_definitions(innkeep PRIVATE INNKEEP_ASSETS_DIR="/assets")
target_link_options(innkeep PRIVATE ${INNKEEP_WEB_COMMON_LINK} ${INNKEEP_WEB_PRELOAD}
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lidbfs.js --pre-js ${INNKEEP_WEB_DIR}/page.js
  "-sEXPORTED_FUNCTIONS=[_main,_innkeep_state,_innkeep_buttons,_malloc,_free]"
  "-sEXPORTED_RUNTIME_METHODS=[UTF8ToString]"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/js_helpers.txt)
set_property(TARGET innkeep APPEND PROPERTY LINK_DEPENDS ${INNKEEP_WEB_DIR}/page.js)
configure_file(${INNKEEP_WEB_DIR}/index.html ${CMAKE_BINARY_DIR}/site/index.html COPYONLY)

# --- the game headless under Node.js ----------------------------------------------
add_executable(innkeep_node app/main.cpp app/options.cpp)
set_target_properties(innkeep_node PROPERTIES SUFFIX ".js" OUTPUT_NAME innkeep
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
target_compile_options(innkeep_node PRIVATE ${INNKEEP_WARNINGS})
target_include_directories(innkeep_node PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CLI11_INCLUDE_DIR})
target_link_libraries(innkeep_node PRIVATE ${INNKEEP_CORE_LIBS})
target_compile_definitions(innkeep_node PRIVATE INNKEEP_ASSETS_DIR="${INNKEEP_ASSETS_DIR}")
target_link_options(innkeep_node PRIVATE ${INNKEEP_WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1
  -sEXIT_RUNTIME=1)
