# Windows products: the plug-in module and its test programs, run under Wine.
if(CORVELLE_TARGET STREQUAL "win64")
  set(PLUGIN_NAME Corvelle64)
  set(PIPL_FILE ${GEN_DIR}/pipl-8664.bin)
else()
  set(PLUGIN_NAME Corvelle)
  set(PIPL_FILE ${GEN_DIR}/pipl-wx86.bin)
endif()

enable_language(RC)
configure_file(${CMAKE_SOURCE_DIR}/plugin/Resources.rc.in ${CMAKE_BINARY_DIR}/Resources.rc @ONLY)
# As include directories (not in CMAKE_RC_FLAGS, a string split at spaces),
# so that a checkout whose path holds a space compiles.
set_source_files_properties(${CMAKE_BINARY_DIR}/Resources.rc PROPERTIES
  INCLUDE_DIRECTORIES "${GEN_DIR};${CMAKE_SOURCE_DIR}/resources")

set(CORVELLE_SYSTEM_LIBS gdi32 comdlg32 comctl32 user32 kernel32 msimg32)

# The module and the Win32 tests link the levels in plain order (corvelle_core,
# highest first), as the native programs do. The module's own start-up
# (DllMain) hands the run the build's editor; the entry point it exports (the
# .def file) brings in the run's library.
add_library(${PLUGIN_NAME} MODULE
  ${CMAKE_SOURCE_DIR}/plugin/win32/DllMain.cpp
  ${CMAKE_SOURCE_DIR}/plugin/Corvelle.def
  ${CMAKE_BINARY_DIR}/Resources.rc)
set_target_properties(${PLUGIN_NAME} PROPERTIES PREFIX "" SUFFIX ".8bf"
  OUTPUT_NAME ${PLUGIN_NAME} LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(${PLUGIN_NAME} PRIVATE corvelle_core ${CORVELLE_SYSTEM_LIBS})
target_link_options(${PLUGIN_NAME} PRIVATE -static -Wl,--kill-at)
set_source_files_properties(${CMAKE_BINARY_DIR}/Resources.rc PROPERTIES
  OBJECT_DEPENDS "${PIPL_FILE};${GEN_DIR}/fltd.bin;${GEN_DIR}/strings.rc;${GEN_DIR}/artwork.rc;${CMAKE_SOURCE_DIR}/resources/Dialogs.rc;${CMAKE_SOURCE_DIR}/resources/DialogIds.h")

# GoogleTest from Debian's sources, built with this compiler.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(WINE_RUN ${CMAKE_SOURCE_DIR}/tools/wine-run.sh)
set(WINE_PREFIX_DIR ${CMAKE_SOURCE_DIR}/build/wineprefix)

# The Windows programs share one prefix and its style library: the Win32
# suite makes and removes style folders there, which a program listing the
# library at that moment would miss with a message box. They run in turn.
function(corvelle_wine_test name)
  add_test(NAME ${name} COMMAND ${WINE_RUN} $<TARGET_FILE:${name}> --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 RESOURCE_LOCK wine-style-library
    ENVIRONMENT "WINEPREFIX=${WINE_PREFIX_DIR};WINEDEBUG=-all;CORVELLE_ARTIFACTS=${CMAKE_SOURCE_DIR}/build/artifacts;CORVELLE_STYLES_DIR=${GEN_DIR}/styles")
endfunction()

# The host protocol suite, driving the real module through LoadLibrary.
file(GLOB PROTOCOL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/protocol/*.cpp)
list(FILTER PROTOCOL_TEST_SOURCES EXCLUDE REGEX "_native\\.cpp$")
file(GLOB SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/win32/*.cpp)
list(FILTER SUPPORT_SOURCES EXCLUDE REGEX "_native\\.cpp$")
# The protocol suite loads the module and links no level, so it resets no
# run of its own.
set(PROTOCOL_SUPPORT_SOURCES ${SUPPORT_SOURCES})
list(FILTER PROTOCOL_SUPPORT_SOURCES EXCLUDE REGEX "/FreshRun\\.cpp$")
set(PROTOCOL_TEST protocol_tests_${CORVELLE_TARGET})
add_executable(${PROTOCOL_TEST} ${PROTOCOL_TEST_SOURCES} ${PROTOCOL_SUPPORT_SOURCES})
target_include_directories(${PROTOCOL_TEST} PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(${PROTOCOL_TEST} PRIVATE CORVELLE_PLUGIN_FILE="${PLUGIN_NAME}.8bf"
  CORVELLE_TEST_THROUGH_MODULE=1)
target_link_libraries(${PROTOCOL_TEST} PRIVATE corvelle_filterhost gtest gtest_main user32 gdi32)
target_link_options(${PROTOCOL_TEST} PRIVATE -static)
add_dependencies(${PROTOCOL_TEST} ${PLUGIN_NAME})
corvelle_wine_test(${PROTOCOL_TEST})

# The Win32 suite: windows, controls and the editor with real messages.
# The equivalence suite runs here too: the same checksums as natively.
file(GLOB_RECURSE WIN32_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/equivalence/*.cpp)
if(WIN32_TEST_SOURCES)
  set(WIN32_TEST win32_tests_${CORVELLE_TARGET})
  add_executable(${WIN32_TEST} ${WIN32_TEST_SOURCES} ${SUPPORT_SOURCES} ${CMAKE_BINARY_DIR}/Resources.rc)
  target_include_directories(${WIN32_TEST} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${WIN32_TEST} PRIVATE CORVELLE_PLUGIN_FILE="${PLUGIN_NAME}.8bf")
  target_link_libraries(${WIN32_TEST} PRIVATE corvelle_core
    corvelle_filterhost gtest gtest_main ${CORVELLE_SYSTEM_LIBS})
  target_link_options(${WIN32_TEST} PRIVATE -static)
  corvelle_wine_test(${WIN32_TEST})
endif()

# No level's library, Windows halves included, calls into a level it does
# not use (tools/check-level-links.py, run natively on this build's libraries).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME level_links COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check-level-links.py
  ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_NM})

include(${CMAKE_SOURCE_DIR}/cmake/EditorHost.cmake)
