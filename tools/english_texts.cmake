# Writes the English texts of the game's own keys (the "ne_" elements of the
# English language file EN) as C++ table rows {"key", "text"}, sorted by key:
# the language file is the one place the English words are written.
# cmake -DEN=Lang/EN -DOUT=english_texts.inc -P english_texts.cmake
cmake_policy(VERSION 3.25)
file(READ ${EN} text)
# List separators and brackets in a text would split or join CMake list items:
# they travel as marks that cannot occur in an attribute ("<" is written &lt; there).
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "[" "<open>" text "${text}")
string(REPLACE "]" "<close>" text "${text}")
string(REGEX MATCHALL "<ne_[A-Za-z0-9_]+ name=\"[^\"]*\"" entries "${text}")
list(SORT entries)  # the space after a key sorts before any character of a key: in key order
set(rows "")
set(keys "")
foreach(e IN LISTS entries)
  string(REGEX REPLACE "^<(ne_[A-Za-z0-9_]+) .*$" "\\1" key "${e}")
  string(REGEX REPLACE "^[^\"]*\"(.*)\"$" "\\1" value "${e}")
  if(key IN_LIST keys)
    message(FATAL_ERROR "${EN}: ${key} is there twice")
  endif()
  list(APPEND keys ${key})
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "<semicolon>" ";" value "${value}")
  string(REPLACE "<open>" "[" value "${value}")
  string(REPLACE "<close>" "]" value "${value}")
  string(REPLACE "&#10;" "\\n" value "${value}")
  if(value MATCHES "&#")
    message(FATAL_ERROR "${EN}: ${key} holds a character reference this table does not read")
  endif()
  string(REPLACE "&quot;" "\\\"" value "${value}")
  string(REPLACE "&apos;" "'" value "${value}")
  string(REPLACE "&lt;" "<" value "${value}")
  string(REPLACE "&gt;" ">" value "${value}")
  string(REPLACE "&amp;" "&" value "${value}")
  string(APPEND rows "{\"${key}\", \"${value}\"},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from the English language file; do not edit.\n${rows}")
file(RENAME ${OUT}.tmp ${OUT})
