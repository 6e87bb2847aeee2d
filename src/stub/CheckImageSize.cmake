# Fails the sarnel build when the image no longer fits the six digits of the
# archive position field (image size + 1 must stay below 1,000,000).
# Run as: cmake -DIMAGE=path/to/sarnel.exe -P CheckImageSize.cmake
file(SIZE "${IMAGE}" size)
if(size GREATER_EQUAL 999999)
  message(FATAL_ERROR "${IMAGE} has ${size} bytes; the archive position "
                      "field can only describe images below 999,999 bytes")
endif()
