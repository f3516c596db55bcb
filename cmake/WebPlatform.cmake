# Compiling for the browser with emscripten: what its C++ library lacks, and C++ exceptions on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# <coroutine> and the floating-point <charconv> forms, found before the library's own headers.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/compat)
# clang 14 finds the coroutine types in std::experimental through that header and says that this
# lookup goes away in LLVM 15: true, and nothing the game's code can change on this toolchain.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Built for size: the page's download is the phone's wait. Measured on the game (wasm bytes, then as
# brotli sends them): -O3 4,223,408 / 1,028,803; -Os 4,266,701 / 1,005,649; -Oz 4,182,451 / 1,000,821.
# With the libraries' functions kept out of the unwinding code (cmake/WebPage.cmake), link-time
# optimisation of the game's own code inlines more and leaves fewer functions to instrument: -Oz
# 3,877,655 / 967,598, -Oz -flto 3,404,773 / 919,398. Closure cannot run (Debian's emscripten ships no
# closure compiler). README's browser section has the whole table.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  string(REPLACE "-O3" "-Oz" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
  string(REPLACE "-O3" "-Oz" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
  add_compile_options(-flto)
  add_link_options(-Oz -flto)
endif()
