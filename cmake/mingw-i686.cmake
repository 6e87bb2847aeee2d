# Cross-compiles the Windows programs with MinGW-w64 (i686). Used by the
# CMake preset of the same target; the programs come out as single static
# executables that import only system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(INSTALLER_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
