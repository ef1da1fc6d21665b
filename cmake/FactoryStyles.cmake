# The factory styles: readable descriptions in resources/styles become the
# real style files (${GEN_DIR}/styles/<folder>/<name>) and the string-table
# entries that name them (FACTORY_STRINGS, read by GenerateStrings).
# tools/install-styles.sh copies the style folders into a plug-in folder.
file(GLOB_RECURSE FACTORY_STYLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/styles/*.style)
add_executable(GenerateFactoryStyles tools/styles/GenerateFactoryStyles.cpp
  engine/StyleRecord.cpp engine/EngineValues.cpp engine/ParameterBlock.cpp)
target_include_directories(GenerateFactoryStyles PRIVATE ${CMAKE_SOURCE_DIR})

set(FACTORY_STRINGS ${GEN_DIR}/factory-strings.txt)
add_custom_command(
  OUTPUT ${FACTORY_STRINGS}
  COMMAND GenerateFactoryStyles ${GEN_DIR} ${FACTORY_STYLE_SOURCES}
  DEPENDS GenerateFactoryStyles ${FACTORY_STYLE_SOURCES}
  COMMENT "Generating the factory styles"
  VERBATIM)
# The string table's generation depends on FACTORY_STRINGS, so the styles are
# made with the other generated resources (one rule, no second target that
# could run the generator twice at once).
