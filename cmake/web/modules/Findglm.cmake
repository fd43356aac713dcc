include(${CMAKE_CURRENT_LIST_DIR}/HeaderOnly.cmake)
paradrop_header_only(glm glm::glm glm/glm.hpp)
