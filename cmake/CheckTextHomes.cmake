# Fails when a text a clerk could see is written outside its home: the string table
# (resources/), the messages file of each folder (*Messages.h/.cpp) and the data tables that
# are the forms' own content (blank-form captions, code lists, presets, dialog templates, the
# help and update pages, the desktop entry, the command-line help). A text is taken for
# German when it holds an umlaut, ß or German quotation marks, or one of the little words
# no code name is made of. Comments and log lines (qDebug ... qCritical, stderr) do not count.
#   cmake -DSOURCE_DIR=<folder to scan> -P CheckTextHomes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is needed")
endif()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/forms/*.h ${SOURCE_DIR}/forms/*.cpp
     ${SOURCE_DIR}/entry/*.h ${SOURCE_DIR}/entry/*.cpp ${SOURCE_DIR}/shell/*.h ${SOURCE_DIR}/shell/*.cpp
     ${SOURCE_DIR}/swcheck/*.h ${SOURCE_DIR}/swcheck/*.cpp)

# The homes of texts, and the tables and pages whose texts are their content.
set(homes
    "(^|/)[A-Za-z]*Messages\\.(h|cpp)$"
    "^forms/model/[A-Za-z0-9]*BlankFormTables\\.cpp$"
    "^forms/model/EhFieldLayout\\.cpp$"
    "^entry/model/[A-Za-z0-9]*Codes\\.cpp$"
    "^entry/model/BoxPresetTables\\.cpp$"
    "^entry/model/FederalStates\\.cpp$"
    "^platform/widgets/MenuItemText\\.cpp$"
    "^platform/widgets/PrintSetupDialog\\.cpp$"
    "^swcheck/model/SwCheckResources\\.cpp$"
    "^shell/widgets/HelpPages\\.cpp$"
    "^shell/model/UpdateIndex\\.cpp$"
    "^shell/model/DesktopIntegration\\.cpp$"
    "^shell/model/SupportDataFile\\.cpp$"
    "^(shell|swcheck)/app/main\\.cpp$"
    "^shell/tools/")

set(german_letters "ä|ö|ü|Ä|Ö|Ü|ß|„|“")
set(german_words "der|die|das|den|dem|des|und|oder|nicht|ist|sind|wird|wurde|werden|kann|können|konnte|Sie|ein|eine|einen|keine|kein|mit|von|zu|zum|auf|im|bei|Bitte")
set(log_line "(qDebug|qInfo|qWarning|qCritical|qFatal)[ \t]*\\(|fprintf[ \t]*\\([ \t]*stderr|static_assert|^[ \t]*#")

set(faults "")
foreach(file ${files})
  set(home FALSE)
  foreach(pattern ${homes})
    if(file MATCHES "${pattern}")
      set(home TRUE)
    endif()
  endforeach()
  if(home)
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${file} content)
  # One list entry per line: the characters a CMake list treats specially are set aside.
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "[" "<open>" content "${content}")
  string(REPLACE "]" "<close>" content "${content}")
  string(REPLACE "\\\\" "<backslash>" content "${content}")
  string(REPLACE "'\"'" "'q'" content "${content}")
  string(REPLACE "'\\\"'" "'q'" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "${log_line}")
      continue()
    endif()
    # Strings and the comment that ends the line, from the left, so that "//" in a string stays in it.
    string(REGEX MATCHALL "\"([^\"\\\\]|\\\\.)*\"|//.*" tokens "${line}")
    foreach(token IN LISTS tokens)
      if(token MATCHES "^//")
        break()
      endif()
      if(token MATCHES "${german_letters}" OR token MATCHES "(^|[^A-Za-z])(${german_words})([^A-Za-z]|$)")
        string(APPEND faults "${file}:${number}: text outside the string table and the messages files: ${token}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# Each text is written once: no two texts of the messages files are the same, and none
# repeats one of the string table (which a caller then loads by its id).
# The string table may give one text several ids; it is read first, so that a repeat is
# reported at the messages file.
file(GLOB_RECURSE string_tables RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/resources/StringTable.cpp)
file(GLOB_RECURSE message_files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/platform/*Messages.cpp ${SOURCE_DIR}/forms/*Messages.cpp ${SOURCE_DIR}/entry/*Messages.cpp
     ${SOURCE_DIR}/shell/*Messages.cpp ${SOURCE_DIR}/swcheck/*Messages.cpp)
foreach(file ${string_tables} ${message_files})
  file(READ ${SOURCE_DIR}/${file} content)
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "[" "<open>" content "${content}")
  string(REPLACE "]" "<close>" content "${content}")
  string(REPLACE "\\\\" "<backslash>" content "${content}")
  # A message is the literal a function returns; a string table entry the literal of its id.
  string(REGEX MATCHALL "return (QStringLiteral\\()?(u?\"([^\"\\\\]|\\\\.)*\"[ \t\n]*)+|\\{[0-9]+, u\"([^\"\\\\]|\\\\.)*\"" texts "${content}")
  foreach(text IN LISTS texts)
    string(REGEX REPLACE "^return (QStringLiteral\\()?|^\\{[0-9]+, " "" text "${text}")
    # The same characters, however the literal is split and prefixed.
    string(REGEX REPLACE "\"[ \t\n]*u?\"" "" text "${text}")
    string(REGEX REPLACE "^u\"" "\"" text "${text}")
    string(STRIP "${text}" text)
    string(MD5 key "${text}")
    if(NOT DEFINED seen_${key})
      set(seen_${key} ${file})
    elseif(file IN_LIST message_files)
      string(APPEND faults "${file}: ${text} is written twice (also in ${seen_${key}})\n")
    endif()
  endforeach()
endforeach()

if(faults)
  # One line per fault, unwrapped, so that editors and tests can read them.
  string(REGEX REPLACE "\n$" "" faults "${faults}")
  string(REPLACE "\n" ";" faults "${faults}")
  foreach(fault IN LISTS faults)
    string(REPLACE "<semicolon>" ";" fault "${fault}")
    string(REPLACE "<open>" "[" fault "${fault}")
    string(REPLACE "<close>" "]" fault "${fault}")
    string(REPLACE "<backslash>" "\\\\" fault "${fault}")
    message(STATUS "${fault}")
  endforeach()
  message(FATAL_ERROR "A text lives outside its home (see above)")
endif()
list(LENGTH files count)
message(STATUS "${count} files leave their texts to the string table and the messages files")
