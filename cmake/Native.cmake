# Native products: the corvelle tool and the unit and protocol tests.
find_package(GTest REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
# TIFF and WebP through Debian's libtiff and libwebp (with the demuxer, for
# animations, and the muxer, for the chunks beside the image).
find_package(PkgConfig REQUIRED)
pkg_check_modules(TIFF REQUIRED IMPORTED_TARGET libtiff-4)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp libwebpdemux libwebpmux)
# Exiv2 reads and writes the photos' metadata (EXIF, XMP, IPTC, ICC).
pkg_check_modules(EXIV2 REQUIRED IMPORTED_TARGET exiv2)

find_package(Threads REQUIRED)

# The tool: its commands in a library (the fuzz targets link its readers),
# with the factory styles embedded as its built-in library, and its main.
# The table of the styles is written again on every build, but replaces the
# old one only when the styles changed.
file(GLOB CLI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cli/*.cpp)
list(FILTER CLI_SOURCES EXCLUDE REGEX "/Main\\.cpp$")
set(FACTORY_STYLE_TABLE ${GEN_DIR}/FactoryStyleTable.cpp)
add_custom_target(factory_style_table
  COMMAND ${CMAKE_COMMAND} -DSTYLES_DIR=${GEN_DIR}/styles -DOUTPUT=${FACTORY_STYLE_TABLE}
    -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFactoryStyles.cmake
  BYPRODUCTS ${FACTORY_STYLE_TABLE}
  VERBATIM)
add_dependencies(factory_style_table generated_resources)
add_library(corvelle_cli STATIC ${CLI_SOURCES} ${FACTORY_STYLE_TABLE})
# The PNG encoder's passes over the rows' bytes are vectorised by GCC only
# from -O3; they are what its time goes to besides zlib.
set_source_files_properties(${CMAKE_SOURCE_DIR}/cli/PngEncoder.cpp PROPERTIES COMPILE_OPTIONS -O3)
target_link_libraries(corvelle_cli PUBLIC corvelle_core corvelle_filterhost PNG::PNG JPEG::JPEG
  PkgConfig::TIFF PkgConfig::WEBP PkgConfig::EXIV2 Threads::Threads)
add_dependencies(corvelle_cli factory_style_table)
add_executable(corvelle ${CMAKE_SOURCE_DIR}/cli/Main.cpp)
target_link_libraries(corvelle PRIVATE corvelle_cli)

file(GLOB_RECURSE UNIT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/equivalence/*.cpp ${CMAKE_SOURCE_DIR}/tests/tool/*.cpp)
file(GLOB PROTOCOL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/protocol/*.cpp)
file(GLOB SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
list(FILTER SUPPORT_SOURCES EXCLUDE REGEX "_win32\\.cpp$")
list(FILTER PROTOCOL_TEST_SOURCES EXCLUDE REGEX "_win32\\.cpp$")
add_executable(corvelle_tests ${UNIT_TEST_SOURCES} ${PROTOCOL_TEST_SOURCES} ${SUPPORT_SOURCES})
# The tool's tests make their pictures with libpng, libjpeg, libtiff and
# libwebp (and their metadata with Exiv2), and drive the tool on a
# pseudo-terminal (libutil).
target_link_libraries(corvelle_tests PRIVATE corvelle_cli corvelle_core corvelle_filterhost GTest::gtest GTest::gtest_main
  PNG::PNG JPEG::JPEG PkgConfig::TIFF PkgConfig::WEBP PkgConfig::EXIV2 util)
target_compile_definitions(corvelle_tests PRIVATE
  CORVELLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CORVELLE_GEN_DIR="${GEN_DIR}" CORVELLE_TOOL_PATH="$<TARGET_FILE:corvelle>")
add_dependencies(corvelle_tests corvelle)
# The failing workers' tests run on their own with a short timeout: a fault
# there hangs rather than fails.
set(WORKER_FAILURE_TESTS "WorkerPool.*:WorkerFailure*")
add_test(NAME native_tests COMMAND corvelle_tests --gtest_brief=1 --gtest_filter=-${WORKER_FAILURE_TESTS})
set_tests_properties(native_tests PROPERTIES TIMEOUT 900)
add_test(NAME worker_failures COMMAND corvelle_tests --gtest_brief=1 --gtest_filter=${WORKER_FAILURE_TESTS})
set_tests_properties(worker_failures PROPERTIES TIMEOUT 120)

file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
find_package(benchmark QUIET)
if(BENCH_SOURCES AND benchmark_FOUND)
  foreach(source ${BENCH_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE corvelle_core corvelle_filterhost benchmark::benchmark PNG::PNG)
    target_compile_definitions(${name} PRIVATE CORVELLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CORVELLE_GEN_DIR="${GEN_DIR}")
  endforeach()
  # The PNG encoder's and the batch's benchmarks time the tool's own code.
  target_link_libraries(PngEncodeBench PRIVATE corvelle_cli)
  target_link_libraries(BatchBench PRIVATE corvelle_cli)
endif()
include(${CMAKE_SOURCE_DIR}/cmake/Installer.cmake)

# The levels keep their order: no include goes up or sideways, no Win32 code
# outside a win32/ folder; and the check itself fails on a tree that breaks it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME levels COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check-levels.py ${CMAKE_SOURCE_DIR})
add_test(NAME levels_check COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/levels/CheckLevelsTest.py)
# Nor does a level's library call into a level it does not use (what an
# include check cannot see: a function declared low and defined high).
add_test(NAME level_links COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check-level-links.py
  ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_NM})
add_test(NAME level_links_check COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/levels/CheckLevelLinksTest.py)
set_tests_properties(level_links_check PROPERTIES
  ENVIRONMENT "CXX=${CMAKE_CXX_COMPILER};AR=${CMAKE_AR};NM=${CMAKE_NM}")

# Paintings own their state: the engine's library holds constants only.
add_test(NAME engine_state COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check-engine-state.py
         ${CMAKE_OBJDUMP} $<TARGET_FILE:corvelle_engine>)
