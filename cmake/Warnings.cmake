# One place for the flags every target of ours builds with.
add_library(paradrop_options INTERFACE)
target_compile_options(paradrop_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
# No fused multiply-adds made of a product and a sum: one rounds once where the written code
# rounds twice, so a build for a processor that has them (or for the browser, which has none)
# would play another game for the same seed.
target_compile_options(paradrop_options INTERFACE -ffp-contract=off)
# Warnings as errors: the standard CMAKE_COMPILE_WARNING_AS_ERROR (on under CI).
if(PARADROP_SANITIZE)
  target_compile_options(paradrop_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(paradrop_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(paradrop_options INTERFACE ${PROJECT_SOURCE_DIR})
