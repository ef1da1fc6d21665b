# The core's levels, one static library each. A level is a folder whose
# README.md has a line "Uses: ..." naming the levels below it that it may
# include; that line is the one description of the level's place, read here
# for the libraries' links and by tools/check-levels.py for the include check.
#
# A level's sources are its folder's *.cpp and, in the Windows builds, those
# of its win32/ sub-folder; a file ending in _native.cpp is built natively
# only, one ending in _win32.cpp in the Windows builds only. A level whose
# folder is itself a win32/ folder (the window classes) exists only in the
# Windows builds.
#
# No level calls up: the run reaches the editor through the factory each
# program hands it at start-up (SetEditorFactory). So the libraries link in
# plain order, highest first, each before the levels it uses, with no group
# to search them again. The folders are listed lowest first, each after the
# levels it uses (checked below), and linked in the reverse order. The
# built libraries' symbols are checked against the levels by
# tools/check-level-links.py (a test of every build).

set(CORVELLE_LEVEL_FOLDERS
  platform host/memory host/messages ui/containers bitmaps/dib engine bitmaps/brush
  ui/dispatch styles host/run ui/win32 editor)

function(corvelle_level_target folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} corvelle_${name} PARENT_SCOPE)
endfunction()

function(corvelle_level_uses folder out)
  file(STRINGS ${CMAKE_SOURCE_DIR}/${folder}/README.md line REGEX "^Uses:")
  string(REGEX REPLACE "^Uses:[ ]*" "" line "${line}")
  string(REGEX REPLACE "[ ]*\\(.*\\)" "" line "${line}")
  string(REGEX REPLACE "[ ]*,[ ]*" ";" uses "${line}")
  list(FILTER uses EXCLUDE REGEX "^(nothing|)$")
  set(${out} ${uses} PARENT_SCOPE)
endfunction()

function(corvelle_level_sources folder out)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(WIN32)
    file(GLOB shell CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/win32/*.cpp)
    list(APPEND sources ${shell})
    list(FILTER sources EXCLUDE REGEX "_native\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win32\\.cpp$")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

set(CORVELLE_LEVEL_TARGETS)
set(listed_folders)
foreach(folder ${CORVELLE_LEVEL_FOLDERS})
  if(NOT WIN32 AND folder MATCHES "(^|/)win32$")
    list(APPEND listed_folders ${folder})
    continue()
  endif()
  corvelle_level_target(${folder} target)
  corvelle_level_sources(${folder} sources)
  if(folder STREQUAL "platform")
    list(APPEND sources ${EMBEDDED_SOURCES})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${GEN_DIR})
  target_compile_options(${target} PRIVATE ${CORVELLE_PRODUCT_WARNINGS})
  if(NOT WIN32)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    add_dependencies(${target} generated_resources)
  endif()
  corvelle_level_uses(${folder} uses)
  foreach(lower ${uses})
    if(NOT lower IN_LIST listed_folders)
      message(FATAL_ERROR "level ${folder} uses ${lower}, which CORVELLE_LEVEL_FOLDERS does not list before it")
    endif()
    if(NOT WIN32 AND lower MATCHES "(^|/)win32$")
      continue()
    endif()
    corvelle_level_target(${lower} lower_target)
    target_link_libraries(${target} PUBLIC ${lower_target})
  endforeach()
  list(APPEND CORVELLE_LEVEL_TARGETS ${target})
  list(APPEND listed_folders ${folder})
endforeach()

if(WIN32)
  target_link_libraries(corvelle_platform PUBLIC kernel32)
  target_link_libraries(corvelle_ui_win32 PUBLIC gdi32 comdlg32 comctl32 user32 msimg32)
endif()

# Every level, highest first, for the products and the tests; and the same
# libraries' files in that order for the fuzz targets, which tools/fuzz.sh
# links outside CMake.
set(CORVELLE_LEVELS_TOP_DOWN ${CORVELLE_LEVEL_TARGETS})
list(REVERSE CORVELLE_LEVELS_TOP_DOWN)
add_library(corvelle_core INTERFACE)
target_link_libraries(corvelle_core INTERFACE ${CORVELLE_LEVELS_TOP_DOWN})
list(TRANSFORM CORVELLE_LEVELS_TOP_DOWN REPLACE "(.+)" "$<TARGET_FILE:\\1>" OUTPUT_VARIABLE level_files)
string(REPLACE ";" "\n" level_files "${level_files}")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/level-libraries.txt CONTENT "${level_files}\n")

# Builds every level's library (the fuzz targets link them directly).
add_custom_target(corvelle_levels)
add_dependencies(corvelle_levels ${CORVELLE_LEVEL_TARGETS})
