# The game as a browser page: cubiclove.js and cubiclove.wasm. The page fetches the packed assets
# (cubiclove.data, which scripts/build-web.sh packs) beside the code and puts them into the file system
# itself, so that the game opens its window while they still arrive.

add_executable(cubiclove_web src/app/WebMain.cpp src/app/WebProbe.cpp)
set_target_properties(cubiclove_web PROPERTIES OUTPUT_NAME cubiclove SUFFIX ".js")
target_compile_options(cubiclove_web PRIVATE ${CUBICLOVE_WARNINGS})
target_link_libraries(cubiclove_web PRIVATE cubiclove_sdl cubiclove_core)

set(web "${CMAKE_CURRENT_SOURCE_DIR}/web")
# SDL's audio code calls these library functions from JavaScript; a file keeps their $ intact.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/web-library-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(cubiclove_web PRIVATE
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s ASYNCIFY=1"
  "SHELL:-s ASYNCIFY_STACK_SIZE=65536"
  # Only the game's own code can be on the stack when a save waits for the browser's commit: the
  # libraries' functions (SDL, freetype, SDL_ttf, SDL_image, SDL_mixer, stb, simdjson, fmt) never call
  # back into it, so they need no unwinding code (-93 KB brotli).
  "SHELL:-s ASYNCIFY_REMOVE=@${CMAKE_CURRENT_SOURCE_DIR}/cmake/web-asyncify-remove.json"
  "SHELL:-s MALLOC=emmalloc"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/web-library-funcs.json"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_cubiclove_page_hidden,_cubiclove_probe,_cubiclove_frame_times,_cubiclove_new_version_waiting,_cubiclove_back,_cubiclove_mirror_press,_cubiclove_mirror_slide,_cubiclove_rects,_cubiclove_pack_progress,_cubiclove_pack_arrived,_cubiclove_pack_failed"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF8ToString,FS"
  "SHELL:-s MINIFY_HTML=0"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:--pre-js ${web}/idb-prefs.js")
set_property(TARGET cubiclove_web APPEND PROPERTY LINK_DEPENDS "${web}/idb-prefs.js"
                                                          "${CMAKE_CURRENT_SOURCE_DIR}/cmake/web-asyncify-remove.json")

# The browser build's own tests (what differs from the desktop build's C++ library), run under node.
option(CUBICLOVE_WEB_TESTS "Build the browser build's own tests" OFF)
if(CUBICLOVE_WEB_TESTS)
  find_package(GTest REQUIRED)
  file(GLOB CUBICLOVE_WEB_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/cpp/*.cpp)
  add_executable(cubiclove_web_tests ${CUBICLOVE_WEB_TEST_SOURCES})
  set_target_properties(cubiclove_web_tests PROPERTIES SUFFIX ".js")
  target_compile_options(cubiclove_web_tests PRIVATE ${CUBICLOVE_WARNINGS})
  target_link_libraries(cubiclove_web_tests PRIVATE GTest::gtest GTest::gtest_main fmt::fmt)
  target_link_options(cubiclove_web_tests PRIVATE "SHELL:-s ENVIRONMENT=node" "SHELL:-s EXIT_RUNTIME=1")
endif()
