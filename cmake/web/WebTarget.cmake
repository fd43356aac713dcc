# The browser build (the `web` preset, emscripten's toolchain). Its libraries are wasm builds of
# Debian's source packages that scripts/web keeps in build/web-deps, found there and nowhere
# else: the host's /usr holds the same names for another machine.
# scripts/web says where in PARADROP_WEB_DEPS, which wins over what an earlier configure kept.
set(PARADROP_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps"
    CACHE PATH "The wasm libraries scripts/web built")
if(DEFINED ENV{PARADROP_WEB_DEPS})
  set(PARADROP_WEB_DEPS "$ENV{PARADROP_WEB_DEPS}" CACHE PATH "The wasm libraries scripts/web built"
      FORCE)
endif()
if(NOT EXISTS "${PARADROP_WEB_DEPS}/prefixes.cmake")
  message(FATAL_ERROR "No wasm libraries in ${PARADROP_WEB_DEPS}: scripts/web builds them, "
                      "then this build")
endif()
include("${PARADROP_WEB_DEPS}/prefixes.cmake")
list(APPEND CMAKE_FIND_ROOT_PATH ${PARADROP_WEB_DEP_PREFIXES})
# The header-only libraries have no package files there: small find modules of our own.
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/modules")

# The game catches exceptions (bad input at the platform's edge, a failed allocation), which
# emscripten only does when asked, in the compile and in the link (its C++ runtime).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# This compiler's C++ library has coroutines under std::experimental only; our <coroutine>
# names them in std, and the compiler's notice that it prefers std is then beside the point.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/include")
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
