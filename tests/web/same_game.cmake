# cmake -DNATIVE=paradrop -DWEB=paradrop-node.js -DNODE=node -DWORK=DIR -P same_game.cmake
# Plays the first mission of every mode with the autopilot, seed 1, in the desktop build and in
# the browser build under node, and compares what each prints: the mission lines, the campaign
# line, the frames run and the game time, and the exit code.
if(NOT EXISTS "${WEB}")
  message("SKIPPED: no browser build at ${WEB} (scripts/web builds it)")
  return()
endif()
if(NOT NODE)
  message("SKIPPED: no node to run the browser build with")
  return()
endif()

# What the two runs must share: stdout whole, and the summary line less its timings.
function(play label)
  set(folder "${WORK}/${label}-${mode}")
  file(REMOVE_RECURSE "${folder}")
  execute_process(COMMAND ${ARGN} --headless --autopilot --mode ${mode} --missions 1 --quiet
                          --data-dir "${folder}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "ran [0-9]+ frames \\([0-9.]+ s of game time\\)" summary "${err}")
  if(summary STREQUAL "")
    message(FATAL_ERROR "${label}, mode ${mode}: no summary line (exit ${code}):\n${err}")
  endif()
  set(${label} "exit ${code}\n${out}${summary}" PARENT_SCOPE)
endfunction()

foreach(mode 1 2 3 4 5)
  play(desktop "${NATIVE}")
  play(browser "${NODE}" "${WEB}")
  if(NOT desktop STREQUAL browser)
    message(FATAL_ERROR "mode ${mode}: the browser build played another game\n"
                        "desktop:\n${desktop}\nbrowser:\n${browser}")
  endif()
  message("mode ${mode}: the same game\n${desktop}")
endforeach()
