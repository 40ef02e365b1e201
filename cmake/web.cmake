# The program for the browser, built with emscripten (make web): the same sources, with the
# backends of a browser page (src/platform/web) in place of the desktop's libcurl, the SQLite
# file, SDL's clipboard and the worker threads. The libraries come from
# scripts/build-web-libs.sh, in ZIBBO_WEB_LIBS.
set(ZIBBO_WEB_LIBS "${CMAKE_SOURCE_DIR}/build-web/libs" CACHE PATH "The web build's libraries")
set(ZIBBO_WEB_SHELL "${CMAKE_SOURCE_DIR}/packaging/web/shell.html")

file(GLOB_RECURSE ZIBBO_WEB_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER ZIBBO_WEB_SOURCES EXCLUDE REGEX "/src/platform/curl/")
list(FILTER ZIBBO_WEB_SOURCES EXCLUDE REGEX
     "/src/(main|Program)\\.cpp$|/src/platform/SerialWorker\\.cpp$|/src/platform/sdl/DesktopBackends\\.cpp$")

add_executable(zibbo ${ZIBBO_WEB_SOURCES})
# zibbo.html beside what it loads (zibbo.js, zibbo.wasm, zibbo.data), in build-web/.
set(ZIBBO_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "Where the page is written")
set_target_properties(zibbo PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${ZIBBO_WEB_OUTPUT}")
target_include_directories(zibbo PRIVATE src "${ZIBBO_WEB_LIBS}/include" "${ZIBBO_WEB_LIBS}/include/SDL2")
target_compile_definitions(zibbo PRIVATE ZIBBO_VERSION="${PROJECT_VERSION}"
                           ZIBBO_SOURCE_ASSETS_DIR="/assets")
set(ZIBBO_WEB_OPTIMIZE "-Os" CACHE STRING "The web build's optimisation")
target_compile_options(zibbo PRIVATE -fexceptions ${ZIBBO_WEB_OPTIMIZE}
                       -include "${CMAKE_SOURCE_DIR}/cmake/web/FloatingCharconv.h")
# Linked by path: -lSDL2 would name emscripten's port.
target_link_libraries(zibbo PRIVATE
  "${ZIBBO_WEB_LIBS}/lib/libSDL2.a" "${ZIBBO_WEB_LIBS}/lib/libmpg123.a"
  "${ZIBBO_WEB_LIBS}/lib/libexpat.a"
  "${ZIBBO_WEB_LIBS}/lib/libsqlite3.a" "${ZIBBO_WEB_LIBS}/lib/libpng16.a"
  "${ZIBBO_WEB_LIBS}/lib/libz.a")
target_link_options(zibbo PRIVATE -fexceptions ${ZIBBO_WEB_OPTIMIZE}
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMINIFY_HTML=0 -lidbfs.js
  # Named in a file: CMake's escaping of "$" does not survive the link script.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-functions.json"
  "-sEXPORTED_RUNTIME_METHODS=[FS]"
  --preload-file "${CMAKE_SOURCE_DIR}/assets@/assets"
  --shell-file "${ZIBBO_WEB_SHELL}")
set_property(TARGET zibbo APPEND PROPERTY LINK_DEPENDS "${ZIBBO_WEB_SHELL}")
