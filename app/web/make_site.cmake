# cmake -DPAGE=dir -DGAME=build/.../paradrop -DICON=paradrop.svg -DRSVG=rsvg-convert -DSITE=dir
#   -P make_site.cmake
# Lays out the static site: the page, the game (GAME.js, .wasm, .data), the manifest and its
# icons, and the service worker, whose list of files and version (a hash of their contents) are
# written into it, so each build's cache is its own.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}")
foreach(f index.html page.js manifest.webmanifest)
  file(COPY_FILE "${PAGE}/${f}" "${SITE}/${f}")
endforeach()
foreach(ext js wasm data)
  file(COPY_FILE "${GAME}.${ext}" "${SITE}/paradrop.${ext}")
endforeach()
file(COPY_FILE "${ICON}" "${SITE}/icon.svg")
foreach(size 192 512)
  execute_process(COMMAND "${RSVG}" -w ${size} -h ${size} -o "${SITE}/icon-${size}.png" "${ICON}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rsvg-convert could not draw the ${size} px icon")
  endif()
endforeach()

set(files index.html page.js paradrop.js paradrop.wasm paradrop.data manifest.webmanifest
          icon.svg icon-192.png icon-512.png)
set(hashes "")
set(list "")
foreach(f ${files})
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND hashes "${h}")
  list(APPEND list "'${f}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 VERSION)
list(JOIN list ", " FILES)
file(READ "${PAGE}/sw.js" worker)
string(REPLACE "@VERSION@" "${VERSION}" worker "${worker}")
string(REPLACE "@FILES@" "${FILES}" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
