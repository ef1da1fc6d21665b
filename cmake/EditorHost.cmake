# The editor on the Windows side: the editor tests learn where the source
# tree (the sample photographs) and the native build's generated files (the
# factory styles they install) are, and EditorHost, a small interactive host
# of the filter interface, lets a person try Corvelle with its editor under
# Wine (make editor IMAGE=photo.jpg). Included by Windows.cmake.
file(GLOB EDITOR_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/editor/*.cpp)
set_source_files_properties(${EDITOR_TEST_SOURCES} PROPERTIES COMPILE_DEFINITIONS
  "CORVELLE_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\";CORVELLE_GEN_DIR=\"${GEN_DIR}\"")

if(EXISTS ${CMAKE_SOURCE_DIR}/tools/editor-host/win32/EditorHost_win32.cpp)
  add_executable(EditorHost WIN32
    ${CMAKE_SOURCE_DIR}/tools/editor-host/win32/EditorHost_win32.cpp
    ${CMAKE_SOURCE_DIR}/tests/win32/editor/WicImage.cpp)
  target_include_directories(EditorHost PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(EditorHost PRIVATE CORVELLE_PLUGIN_FILE="${PLUGIN_NAME}.8bf")
  target_link_libraries(EditorHost PRIVATE corvelle_filterhost comctl32 shell32 user32 gdi32 kernel32)
  target_link_options(EditorHost PRIVATE -static)
  add_dependencies(EditorHost ${PLUGIN_NAME})
endif()
