# Shared by the two MinGW-w64 toolchain files, which set
# INSTALLER_MINGW_TRIPLE first.
#
# The thread model (INSTALLER_MINGW_THREADS, a preset's cache variable):
# win32 (the default) for the programs, whose runtime then calls nothing
# newer than the Windows they target; posix for the Windows test programs,
# because GoogleTest needs std::mutex, which the win32 model of these
# compilers lacks. The posix model links libwinpthread, which imports
# functions of Windows Vista (GetTickCount64).
if(NOT DEFINED INSTALLER_MINGW_THREADS)
  set(INSTALLER_MINGW_THREADS win32)
endif()
# try_compile projects read this file again; they need the same compilers.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES INSTALLER_MINGW_THREADS)
set(CMAKE_C_COMPILER ${INSTALLER_MINGW_TRIPLE}-gcc-${INSTALLER_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${INSTALLER_MINGW_TRIPLE}-g++-${INSTALLER_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${INSTALLER_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${INSTALLER_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No MinGW runtime DLLs beside the programs; stripped, because an unstripped
# executable carries a symbol table after its sections that looks like
# appended data to the self-extracting stub. No link time in the PE header,
# so that the same sources give the same bytes and installers can be rebuilt
# bit for bit.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -static-libgcc -static-libstdc++ -s -Wl,--no-insert-timestamp")
