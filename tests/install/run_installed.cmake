# Installs the build into a fresh prefix and runs the installed game headless, as a packager's
# smoke test would: cmake -DBUILD_DIR=... -DPREFIX=... -P run_installed.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/paradrop share/applications/paradrop.desktop
          share/icons/hicolor/scalable/apps/paradrop.svg share/man/man6/paradrop.6
          share/paradrop/navmeshes.bin)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/paradrop --headless --frames 30 --data-dir ${PREFIX}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed paradrop exited ${rc}: ${err}")
endif()
if(NOT out MATCHES "frames")
  message(FATAL_ERROR "installed paradrop printed no summary: ${out}")
endif()
# The installed game finds the navigation meshes installed beside it, not the build's.
file(READ ${PREFIX}/data/paradrop.log log)
if(NOT log MATCHES "Shipped navigation meshes: [0-9]+ from ${PREFIX}/share/paradrop/navmeshes.bin")
  message(FATAL_ERROR "the installed game read no shipped navigation meshes: ${log}")
endif()
