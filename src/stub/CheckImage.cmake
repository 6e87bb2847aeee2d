# Checks a freshly linked sarnel image for what sfxpack relies on:
#  - the image size + 1 fits the six digits of the archive position field;
#  - each of the three fields' default contents, with its closing NUL,
#    occurs exactly once (the compiler neither copied nor folded it away).
# Run as: cmake -DIMAGE=path/to/sarnel.exe -P CheckImage.cmake
cmake_minimum_required(VERSION 3.25)
file(SIZE "${IMAGE}" size)
if(size GREATER_EQUAL 999999)
  message(FATAL_ERROR "${IMAGE} has ${size} bytes; the archive position "
                      "field can only describe images below 999,999 bytes")
endif()

file(READ "${IMAGE}" image HEX)

# count_bytes(OUT HEXPATTERN): occurrences of the bytes at byte boundaries.
function(count_bytes out pattern)
  set(count 0)
  set(base 0)  # where rest starts in image, in hex digits
  set(rest "${image}")
  while(TRUE)
    string(FIND "${rest}" "${pattern}" at)
    if(at EQUAL -1)
      break()
    endif()
    math(EXPR odd "(${base} + ${at}) % 2")
    if(odd EQUAL 0)
      math(EXPR count "${count} + 1")
    endif()
    math(EXPR next "${at} + 1")
    math(EXPR base "${base} + ${next}")
    string(SUBSTRING "${rest}" ${next} -1 rest)
  endwhile()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

string(REPEAT " " 119 blanks)
string(REPEAT "0" 121 zeros)
foreach(text "489985" "SETUP.EXE${blanks}" "INSTALL${zeros}")
  string(HEX "${text}" pattern)
  count_bytes(count "${pattern}00")
  if(NOT count EQUAL 1)
    string(SUBSTRING "${text}" 0 12 shown)
    message(FATAL_ERROR "${IMAGE}: the field default \"${shown}...\" occurs "
                        "${count} times; sfxpack needs it exactly once")
  endif()
endforeach()
