# Warnings are errors on the project's own targets.
function(fragdeck_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# fragdeck_library(NAME SOURCES... [LINKS libs...]): one library per layer; includes name
# their folder from src/.
function(fragdeck_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  fragdeck_warnings(${name})
endfunction()

# Tests built for Windows carry "windows." in their ctest names, so a run shows which ran.
if(WIN32)
  set(FRAGDECK_TEST_PREFIX "windows.")
else()
  set(FRAGDECK_TEST_PREFIX "")
endif()

# fragdeck_test(NAME SOURCES... LINKS libs... [GUI]): a GoogleTest executable run by ctest.
# GUI tests run on the offscreen platform.
function(fragdeck_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
  fragdeck_warnings(${name})
  # A parameterised case is named by its suite's name generator alone, never by the printed
  # value, which for a struct is its bytes.
  if(ARG_GUI)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      DISCOVERY_MODE PRE_TEST)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
      TEST_PREFIX "${FRAGDECK_TEST_PREFIX}")
  endif()
endfunction()
