# The layers of src/, as the build enforces them. Every module includes its
# neighbours as "module/File.h", but no target sees all of src/: each gets an
# include folder of its own (an include view) that holds links to just the
# modules it may use, so that an #include that crosses the layers fails to
# compile. scripts/checks/00-layering.sh reports the same rule by file.
#
# The layers, lowest first; each may use the ones below it:
#   winrules                 Windows' rules as pure string code
#   platform                 the interface (Platform.h); the backends sim,
#                            posix and win32 implement it, and the journal
#                            wraps any of them
#   sysutil                  the shared system utilities
#   pak, unzip               the package reader, the ZIP engine
#   setup, stub              the two programs (setup never uses unzip, the
#                            stub never uses pak)
#   tools                    the host tools
#
# Included by the top-level CMakeLists.txt and by fuzz/CMakeLists.txt.

get_filename_component(INSTALLER_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# installer_include_view(TARGET ENTRY...): gives TARGET an include folder
# holding only the ENTRY paths below src/, each a module folder ("sysutil",
# "platform/sim") or one header ("platform/Platform.h"). PUBLIC, so that a
# target linking TARGET compiles TARGET's headers too; every such target sits
# in a higher layer, which may use all of them.
function(installer_include_view target)
  set(view ${CMAKE_BINARY_DIR}/include-views/${target})
  file(REMOVE_RECURSE ${view})
  foreach(entry IN LISTS ARGN)
    if(NOT EXISTS ${INSTALLER_SOURCE_DIR}/src/${entry})
      message(FATAL_ERROR "include view of ${target}: no src/${entry}")
    endif()
    get_filename_component(folder ${view}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${INSTALLER_SOURCE_DIR}/src/${entry} ${view}/${entry}
         SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${view})
endfunction()
