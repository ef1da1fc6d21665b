# The module's pictures: a generator (tools/artwork/, drawing with cairo and a
# Debian font) draws the 45 built-in brushes, every editor picture, the icons
# and the cursors into ${GEN_DIR}/artwork/, and writes
#   ${GEN_DIR}/artwork.rc       the BITMAP, ICON and CURSOR statements that the
#                               Windows resource script includes;
#   ${GEN_DIR}/BitmapTable.cpp  the brush bitmaps for the native build.
# The Windows builds read this same ${GEN_DIR}, so every build paints with
# byte-identical brushes. Included by the native build only.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ARTWORK_CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft freetype2)

file(GLOB ARTWORK_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/artwork/*.cpp)
list(FILTER ARTWORK_TOOL_SOURCES EXCLUDE REGEX "ContactSheet\\.cpp$")
add_executable(GenerateArtwork ${ARTWORK_TOOL_SOURCES} ${CMAKE_SOURCE_DIR}/bitmaps/brush/BuiltInBrushes.cpp)
target_include_directories(GenerateArtwork PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(GenerateArtwork PRIVATE PkgConfig::ARTWORK_CAIRO)

set(ARTWORK_OUTPUTS ${GEN_DIR}/artwork.rc ${GEN_DIR}/BitmapTable.cpp ${GEN_DIR}/artwork/manifest.txt)
# The generator rewrites only files whose contents changed; the touch marks
# the run as done for the build tool.
add_custom_command(
  OUTPUT ${ARTWORK_OUTPUTS}
  COMMAND GenerateArtwork ${GEN_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${ARTWORK_OUTPUTS}
  DEPENDS GenerateArtwork
  COMMENT "Drawing the brushes, pictures, icons and cursors"
  VERBATIM)
add_custom_target(artwork ALL DEPENDS ${ARTWORK_OUTPUTS})
add_dependencies(generated_resources artwork)
set(ARTWORK_EMBEDDED_SOURCES ${GEN_DIR}/BitmapTable.cpp)

# make contact-sheet: PNG sheets of all the artwork under build/artifacts/.
add_executable(ContactSheet EXCLUDE_FROM_ALL
  ${CMAKE_SOURCE_DIR}/tools/artwork/ContactSheet.cpp ${CMAKE_SOURCE_DIR}/tools/artwork/Drawing.cpp)
target_link_libraries(ContactSheet PRIVATE PkgConfig::ARTWORK_CAIRO)
add_custom_target(contact-sheet
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/build/artifacts
  COMMAND ContactSheet ${GEN_DIR}/artwork ${CMAKE_SOURCE_DIR}/build/artifacts/contact-sheet.png
  DEPENDS ContactSheet artwork
  COMMENT "Making the contact sheets of the artwork"
  VERBATIM)
