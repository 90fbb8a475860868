# Writes OUTPUT, a C++ source with the built-in game collection: for each game of index.tsv
# (number, names in Japanese script, names in Latin letters, result, ...) its five texts, the
# Black and White names in both scripts and the game file <number>.sgf, in the index's order.
# Run as: cmake -DINPUT_DIR=... -DOUTPUT=... -P EmbedCollection.cmake
cmake_policy(SET CMP0007 NEW)
# Read whole: the notes hold semicolons, which would split a row of a CMake list.
file(READ "${INPUT_DIR}/index.tsv" index)
string(REPLACE ";" "," index "${index}")
string(REPLACE "\r" "" index "${index}")
string(REPLACE "\n" ";" rows "${index}")
list(POP_FRONT rows header)
set(body "")
set(count 0)
foreach(row IN LISTS rows)
  if(row STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" fields "${row}")
  list(GET fields 0 number)
  list(GET fields 1 blackCjk)
  list(GET fields 2 whiteCjk)
  list(GET fields 3 blackLatin)
  list(GET fields 4 whiteLatin)
  list(GET fields 5 result)
  file(READ "${INPUT_DIR}/${number}.sgf" game)
  # The game's own result must be the index's.
  string(FIND "${game}" "RE[${result}]" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${number}.sgf does not hold the result ${result} of index.tsv")
  endif()
  foreach(text IN ITEMS "${blackCjk}" "${whiteCjk}" "${blackLatin}" "${whiteLatin}" "${game}")
    string(FIND "${text}" ")QGC\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "game ${number} holds the raw-string delimiter )QGC\"")
    endif()
  endforeach()
  string(APPEND body "    // ${number}\n    R\"QGC(${blackCjk})QGC\", R\"QGC(${whiteCjk})QGC\", R\"QGC(${blackLatin})QGC\", R\"QGC(${whiteLatin})QGC\",\n    R\"QGC(${game})QGC\",\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT_DIR}; do not edit.
extern const int kGameCollectionSize;
extern const char* const kGameCollectionTexts[];
const int kGameCollectionSize = ${count};
const char* const kGameCollectionTexts[] = {
${body}};
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
