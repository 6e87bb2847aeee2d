# Shared by the two MinGW-w64 toolchain files, which set
# INSTALLER_MINGW_TRIPLE first.
# The posix thread model: the default win32 one lacks std::mutex and
# std::thread, which GoogleTest (tests/wine) needs. With -static the
# threading runtime is linked in; the programs still import system DLLs only.
set(CMAKE_C_COMPILER ${INSTALLER_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${INSTALLER_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${INSTALLER_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${INSTALLER_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No MinGW runtime DLLs beside the programs; stripped, because an unstripped
# executable carries a symbol table after its sections that looks like
# appended data to the self-extracting stub.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -s")
