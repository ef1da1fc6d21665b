# Native products: the corvelle tool and the unit and protocol tests.
find_package(GTest REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

file(GLOB CLI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cli/*.cpp)
add_executable(corvelle ${CLI_SOURCES})
target_link_libraries(corvelle PRIVATE corvelle_core corvelle_filterhost PNG::PNG JPEG::JPEG)

file(GLOB_RECURSE UNIT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/equivalence/*.cpp ${CMAKE_SOURCE_DIR}/tests/tool/*.cpp)
file(GLOB PROTOCOL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/protocol/*.cpp)
file(GLOB SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
list(FILTER SUPPORT_SOURCES EXCLUDE REGEX "_win32\\.cpp$")
list(FILTER PROTOCOL_TEST_SOURCES EXCLUDE REGEX "_win32\\.cpp$")
add_executable(corvelle_tests ${UNIT_TEST_SOURCES} ${PROTOCOL_TEST_SOURCES} ${SUPPORT_SOURCES})
target_link_libraries(corvelle_tests PRIVATE corvelle_core corvelle_filterhost GTest::gtest GTest::gtest_main)
target_compile_definitions(corvelle_tests PRIVATE
  CORVELLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CORVELLE_GEN_DIR="${GEN_DIR}" CORVELLE_TOOL_PATH="$<TARGET_FILE:corvelle>")
add_dependencies(corvelle_tests corvelle)
add_test(NAME native_tests COMMAND corvelle_tests --gtest_brief=1)
set_tests_properties(native_tests PROPERTIES TIMEOUT 900)

file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
find_package(benchmark QUIET)
if(BENCH_SOURCES AND benchmark_FOUND)
  foreach(source ${BENCH_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE corvelle_core corvelle_filterhost benchmark::benchmark PNG::PNG)
    target_compile_definitions(${name} PRIVATE CORVELLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CORVELLE_GEN_DIR="${GEN_DIR}")
  endforeach()
endif()
include(${CMAKE_SOURCE_DIR}/cmake/Installer.cmake)

# The levels keep their order: no include goes up or sideways, no Win32 code
# outside a win32/ folder; and the check itself fails on a tree that breaks it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME levels COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check-levels.py ${CMAKE_SOURCE_DIR})
add_test(NAME levels_check COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/levels/CheckLevelsTest.py)
