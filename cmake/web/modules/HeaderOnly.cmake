# paradrop_header_only(<package> <target> <header> [DEFINITIONS ...]): finds a header-only
# library of the browser build by one of its headers and defines its imported target, as its
# own package file does on the desktop.
include(FindPackageHandleStandardArgs)

macro(paradrop_header_only package target header)
  cmake_parse_arguments(_ho "" "" "DEFINITIONS" ${ARGN})
  find_path(${package}_INCLUDE_DIR ${header})
  find_package_handle_standard_args(${package} REQUIRED_VARS ${package}_INCLUDE_DIR
                                    VERSION_VAR ${package}_VERSION)
  if(${package}_FOUND AND NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${${package}_INCLUDE_DIR}"
      INTERFACE_COMPILE_DEFINITIONS "${_ho_DEFINITIONS}")
  endif()
  mark_as_advanced(${package}_INCLUDE_DIR)
endmacro()
