# Engine sources include engine headers by folder ("board/TuqBoard.h"), which is what lets each
# layer's include path refuse headers of the layers above it. A relative path ("../x/y.h") or a
# bare name would slip past that, so both are refused here. Run: cmake -DENGINE=<dir> -P <this>
file(GLOB_RECURSE sources ${ENGINE}/*.h ${ENGINE}/*.cpp)
set(offences "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    if(line MATCHES "\"\\.\\./" OR (line MATCHES "include[ \t]*\"[^/\"]+\"" AND NOT line MATCHES "\"Tuq\\.h\""))
      string(APPEND offences "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "engine includes not qualified by folder:${offences}")
endif()
