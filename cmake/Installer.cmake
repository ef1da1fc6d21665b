# The Windows installer's test, in the native build: it builds the installer
# from the two plug-ins of the Windows builds and the factory styles and
# artwork generated here, installs and uninstalls it silently under Wine in a
# throwaway prefix and checks the files after each step. Skipped while the
# plug-ins have not been built (make win32 win64 builds them; make test does).
find_program(MAKENSIS_PROGRAM makensis)
set(CORVELLE_INSTALLER_PLUGIN32 ${CMAKE_SOURCE_DIR}/build/win32/Corvelle.8bf CACHE FILEPATH
  "Corvelle.8bf for the installer test")
set(CORVELLE_INSTALLER_PLUGIN64 ${CMAKE_SOURCE_DIR}/build/win64/Corvelle64.8bf CACHE FILEPATH
  "Corvelle64.8bf for the installer test")
if(MAKENSIS_PROGRAM)
  add_test(NAME installer
    COMMAND ${CMAKE_SOURCE_DIR}/tests/installer/InstallerTest.sh
      ${CORVELLE_INSTALLER_PLUGIN32} ${CORVELLE_INSTALLER_PLUGIN64}
      ${GEN_DIR}/styles ${GEN_DIR}/artwork ${CMAKE_BINARY_DIR}/installer-test)
  set_tests_properties(installer PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77)
endif()
