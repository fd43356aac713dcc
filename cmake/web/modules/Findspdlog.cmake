# spdlog and its fmt (Debian's spdlog uses the separate fmt) compiled into the one file that
# logs, rather than as libraries of their own.
include(${CMAKE_CURRENT_LIST_DIR}/HeaderOnly.cmake)
paradrop_header_only(spdlog spdlog::spdlog spdlog/spdlog.h DEFINITIONS SPDLOG_FMT_EXTERNAL
                     FMT_HEADER_ONLY)
