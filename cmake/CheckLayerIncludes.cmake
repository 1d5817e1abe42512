# Fails when a file reaches up a layer: a model file (any */model/*.h or *.cpp) that
# includes a Qt Gui, Widgets, PrintSupport or Network header or a render or widgets header
# of the project, or a render file that includes a Qt Widgets, PrintSupport or Network
# header or a widgets header of the project. The compiler cannot see all of it: Qt's
# include root is visible to every library, so <QtGui/QColor> would compile in a model file.
# Fails too when a file of the folders platform < forms < entry < shell includes a header of
# a higher folder, when a model or render file outside platform/ calls one of the
# process-wide objects (it gets what it needs handed in instead), and when a widgets file of
# forms/ reads or writes the settings itself rather than through the forms' environment.
#   cmake -DSOURCE_DIR=<folder to scan> -DQT_INCLUDE_ROOT=<.../qt6> -P CheckLayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT QT_INCLUDE_ROOT)
  message(FATAL_ERROR "SOURCE_DIR and QT_INCLUDE_ROOT are needed")
endif()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/*/model/*.h ${SOURCE_DIR}/*/model/*.cpp
     ${SOURCE_DIR}/*/render/*.h ${SOURCE_DIR}/*/render/*.cpp)

# The Qt module a header of the form <QName> or <QtModule/QName> belongs to ("" for Core
# and for headers that are not Qt's).
function(qt_module_of header out)
  set(module "")
  if(header MATCHES "^Qt([A-Za-z]+)/")
    set(module ${CMAKE_MATCH_1})
  elseif(header MATCHES "^Q[A-Za-z0-9]+$" AND NOT EXISTS ${QT_INCLUDE_ROOT}/QtCore/${header})
    foreach(candidate Gui Widgets PrintSupport Network)
      if(EXISTS ${QT_INCLUDE_ROOT}/Qt${candidate}/${header})
        set(module ${candidate})
        break()
      endif()
    endforeach()
  endif()
  if(module STREQUAL "Core")
    set(module "")
  endif()
  set(${out} ${module} PARENT_SCOPE)
endfunction()

# The process-wide objects of the program, as their callers spell them.
set(singletons "Profile::instance|RegistryStore::instance|ApplicationPrinter::instance|CommandRouter::instance|DialogHost::current|TarvolaApplication::instance|theApp|theFormsEnvironment")
# The two programs' application objects and what they hold: they make the process-wide
# objects and hand them out. Every other model or render file is handed what it needs.
set(singleton_exceptions
    shell/model/CKWBWinAppEx.cpp shell/model/CRegeditManagment.cpp shell/model/CTarvolaZadadeApp.cpp
    shell/model/TarvolaFormsEnvironment.cpp swcheck/model/CKWB_SW_CheckApp.cpp)

# The settings of the process; the forms' widgets have them from the forms' environment.
set(settings_singletons "Profile::instance|RegistryStore::instance")

# The folders from the bottom up; a file may include headers of its own folder and below.
set(folder_order platform forms entry shell)

set(faults "")

# Adds a fault for each call of one of the objects named by the pattern in a file. A call is
# the name with "()" not right after the "&" or "*" of a declared return type; comments do
# not count.
function(find_calls file pattern layer)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "(${pattern})[ \t]*\\(\\)")
  foreach(line ${lines})
    string(REGEX REPLACE "//.*$" "" code "${line}")
    string(REGEX MATCHALL "[^ \t]?[ \t]*(${pattern})[ \t]*\\(\\)" uses "${code}")
    foreach(use ${uses})
      if(use MATCHES "^[&*]" OR use MATCHES "^[A-Za-z0-9_](${pattern})")
        continue()
      endif()
      string(REGEX MATCH "(${pattern})" name "${use}")
      string(APPEND faults "${file}: ${layer} file calls ${name}()\n")
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE ordered_files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/forms/*.h ${SOURCE_DIR}/forms/*.cpp
     ${SOURCE_DIR}/entry/*.h ${SOURCE_DIR}/entry/*.cpp ${SOURCE_DIR}/shell/*.h ${SOURCE_DIR}/shell/*.cpp)
foreach(file ${ordered_files})
  string(REGEX MATCH "^[^/]+" folder ${file})
  list(FIND folder_order ${folder} rank)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/[^\"]*\"")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    list(FIND folder_order ${included} included_rank)
    if(included_rank GREATER rank)
      string(REGEX MATCH "\"[^\"]+\"" header "${line}")
      string(APPEND faults "${file}: ${folder} file includes ${header} of the higher folder ${included}/\n")
    endif()
  endforeach()
endforeach()

foreach(file ${files})
  # Build folders inside the source folder and the check's own fixtures are not code.
  if(file MATCHES "^build" OR file MATCHES "^tests/fixtures/")
    continue()
  endif()
  if(file MATCHES "(^|/)model/")
    set(layer model)
    set(forbidden_modules Gui Widgets PrintSupport Network)
    set(forbidden_project "(^|/)(render|widgets)/")
  else()
    set(layer render)
    set(forbidden_modules Widgets PrintSupport Network)
    set(forbidden_project "(^|/)widgets/")
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(bracket ${CMAKE_MATCH_1})
    set(header ${CMAKE_MATCH_2})
    if(bracket STREQUAL "<")
      qt_module_of(${header} module)
      if(module AND module IN_LIST forbidden_modules)
        string(APPEND faults "${file}: ${layer} file includes <${header}> (Qt ${module})\n")
      endif()
    elseif(header MATCHES "${forbidden_project}")
      string(APPEND faults "${file}: ${layer} file includes \"${header}\"\n")
    endif()
  endforeach()
  if(file MATCHES "^platform/" OR file IN_LIST singleton_exceptions)
    continue()
  endif()
  find_calls(${file} "${singletons}" ${layer})
endforeach()

# The forms' widgets may still reach the printer and the command route of the process.
file(GLOB_RECURSE forms_widgets_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/forms/widgets/*.h
     ${SOURCE_DIR}/forms/widgets/*.cpp)
foreach(file ${forms_widgets_files})
  find_calls(${file} "${settings_singletons}" widgets)
endforeach()

if(faults)
  # One line per fault, unwrapped, so that editors and tests can read them.
  string(REGEX REPLACE "\n$" "" faults "${faults}")
  string(REPLACE "\n" ";" faults "${faults}")
  foreach(fault IN LISTS faults)
    message(STATUS "${fault}")
  endforeach()
  message(FATAL_ERROR "A lower layer reaches up (see above)")
endif()
list(LENGTH files count)
list(LENGTH ordered_files ordered_count)
list(LENGTH forms_widgets_files widgets_count)
message(STATUS "${count} model and render files keep to their layers and call no process-wide object; "
               "${ordered_count} files keep to the folder order; "
               "${widgets_count} widgets files of the forms leave the settings to their environment")
