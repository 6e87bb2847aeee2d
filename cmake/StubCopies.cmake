# The stub is built without exceptions: its own code returns its failures,
# and without exceptions neither the unwinder nor the run time's exception
# support nor any unwind table goes into sarnel.exe. The libraries it shares
# with the setup program, some of which raise for that program, get a copy
# for the stub made of the sources that never raise. In the Windows builds
# only the stub links the ZIP engine and the stub's logic, so those two are
# built this way themselves.
#
# Included by the top-level CMakeLists.txt for the Windows builds.

# installer_build_for_stub(TARGET): TARGET compiled the stub's way. Static
# locals go without the thread-safe guard, whose code takes part in
# exception handling: the stub runs its logic on one thread. C++20, because
# before it every std::string member comes from the library's instantiation
# of the whole class (33 KB, and it brings the exception support along);
# from C++20 on only the members the stub uses are compiled into it.
function(installer_build_for_stub target)
  target_compile_options(${target} PRIVATE
    -fno-exceptions -fno-asynchronous-unwind-tables -fno-threadsafe-statics)
  set_target_properties(${target} PROPERTIES CXX_STANDARD 20)
endfunction()

# installer_stub_copy(TARGET [EXCLUDE SOURCE...]): TARGET_stub, TARGET's
# sources but the excluded ones, built without exceptions with TARGET's
# include view and linked to the stub copies of TARGET's libraries where
# they have one. Call it where TARGET is defined, after the copies of its
# libraries, so that the copy keeps the per-source options.
function(installer_stub_copy target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE")
  get_target_property(sources ${target} SOURCES)
  if(arg_EXCLUDE)
    list(REMOVE_ITEM sources ${arg_EXCLUDE})
  endif()
  set(copy ${target}_stub)
  add_library(${copy} STATIC ${sources})
  installer_build_for_stub(${copy})
  target_include_directories(${copy}
    PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>
    INTERFACE $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  foreach(library IN LISTS libraries)
    if(TARGET ${library}_stub)
      target_link_libraries(${copy} PUBLIC ${library}_stub)
    elseif(library)
      target_link_libraries(${copy} PUBLIC ${library})
    endif()
  endforeach()
endfunction()
