include(${CMAKE_CURRENT_LIST_DIR}/HeaderOnly.cmake)
find_file(nlohmann_json_VERSION_HEADER nlohmann/detail/abi_macros.hpp)
if(nlohmann_json_VERSION_HEADER)
  file(STRINGS "${nlohmann_json_VERSION_HEADER}" _nj_version
       REGEX "#define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) ")
  string(REGEX REPLACE ".*MAJOR ([0-9]+).*MINOR ([0-9]+).*PATCH ([0-9]+).*" "\\1.\\2.\\3"
                       nlohmann_json_VERSION "${_nj_version}")
endif()
mark_as_advanced(nlohmann_json_VERSION_HEADER)
paradrop_header_only(nlohmann_json nlohmann_json::nlohmann_json nlohmann/json.hpp)
