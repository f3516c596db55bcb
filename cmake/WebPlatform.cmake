# Compiling for the browser with emscripten: what its C++ library lacks, and C++ exceptions on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# <coroutine> and the floating-point <charconv> forms, found before the library's own headers.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/compat)
# clang 14 finds the coroutine types in std::experimental through that header and says that this
# lookup goes away in LLVM 15: true, and nothing the game's code can change on this toolchain.
add_compile_options(-Wno-deprecated-experimental-coroutine)
