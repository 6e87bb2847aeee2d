# The section layout of the two shipped programs: the MinGW linker's own
# script, read from the linker and written to the build folder with three
# changes that take bytes off the file and leave what runs as it was.
#
# - The run time's start-up and exit tables (.CRT, 48 bytes) and the
#   thread-local template (.tls, 8 bytes) join .data, as each section of
#   its own takes at least 512 bytes of the file. The template opens .data,
#   so offsets within it stay offsets from the section's start, which is
#   how thread-local variables are addressed.
# - The unwind tables (.eh_frame) of the start-up code and libgcc are left
#   out: the programs are built without exceptions and link no unwinder,
#   so nothing reads them (2.5 KB in each program). crtbegin.o's and
#   crtend.o's tables stay, in .rdata: the start-up code hands that list to
#   an unwinder if one is loaded into the process, and with those two it is
#   still a whole list, closed by crtend.o's end mark.
#
# Included by cmake/ProgramBuild.cmake for the Windows builds.

set(INSTALLER_PROGRAM_LAYOUT ${CMAKE_BINARY_DIR}/program-layout.ld)

function(_installer_layout_edit text_var pattern replacement what)
  string(REGEX REPLACE "${pattern}" "${replacement}" edited "${${text_var}}")
  if(edited STREQUAL "${${text_var}}")
    message(FATAL_ERROR "program layout: the linker's script has no ${what}")
  endif()
  set(${text_var} "${edited}" PARENT_SCOPE)
endfunction()

function(_installer_layout_block text_var name body_var)
  set(block_pattern
      "\n  \\${name} BLOCK\\(__section_alignment__\\) :\n  {\n([^}]*)\n  }\n")
  string(REGEX MATCH "${block_pattern}" block "${${text_var}}")
  if(NOT block)
    message(FATAL_ERROR "program layout: the linker's script has no ${name}")
  endif()
  set(${body_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  string(REPLACE "${block}" "\n" without "${${text_var}}")
  set(${text_var} "${without}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CMAKE_LINKER} --verbose
                OUTPUT_VARIABLE linker_says RESULT_VARIABLE linker_result)
set(rule "==================================================")
string(FIND "${linker_says}" "${rule}" script_start)
string(FIND "${linker_says}" "${rule}" script_end REVERSE)
if(NOT linker_result EQUAL 0 OR script_start EQUAL -1
   OR script_end EQUAL script_start)
  message(FATAL_ERROR "program layout: ${CMAKE_LINKER} --verbose gave no script")
endif()
string(LENGTH "${rule}" rule_length)
math(EXPR script_start "${script_start} + ${rule_length}")
math(EXPR script_length "${script_end} - ${script_start}")
string(SUBSTRING "${linker_says}" ${script_start} ${script_length} layout)

_installer_layout_block(layout ".CRT" crt_body)
_installer_layout_block(layout ".tls" tls_body)
_installer_layout_block(layout ".eh_frame" unused_unwind_body)
_installer_layout_edit(layout "\n    __data_start__ = \\. ;\n"
  "\n${tls_body}\n    __data_start__ = . ;\n" "__data_start__")
# The catch-all takes the run time's other tables (.CRT$XD*), which the
# linker would otherwise place in a .CRT section of their own.
_installer_layout_edit(layout "\n    \\*\\(\\.data_cygwin_nocopy\\)\n"
  "\n    *(.data_cygwin_nocopy)\n${crt_body}\n    KEEP (*(SORT(.CRT$*)))\n"
  ".data_cygwin_nocopy")
_installer_layout_edit(layout "\n    \\. = ALIGN\\(4\\);\n    __rt_psrelocs_start"
  "\n    KEEP (*crtbegin.o(.eh_frame))\n    KEEP (*crtend.o(.eh_frame))\n    . = ALIGN(4);\n    __rt_psrelocs_start"
  "__rt_psrelocs_start")
_installer_layout_edit(layout "\n     \\*\\(\\.gnu\\.lto_\\*\\)\n"
  "\n     *(.gnu.lto_*)\n     *(.eh_frame*)\n" "/DISCARD/ list")
file(CONFIGURE OUTPUT ${INSTALLER_PROGRAM_LAYOUT} CONTENT "${layout}" @ONLY)

# installer_program_layout(TARGET): TARGET linked with that layout.
function(installer_program_layout target)
  target_link_options(${target} PRIVATE "LINKER:-T,${INSTALLER_PROGRAM_LAYOUT}")
  set_property(TARGET ${target} APPEND PROPERTY
               LINK_DEPENDS ${INSTALLER_PROGRAM_LAYOUT})
endfunction()
