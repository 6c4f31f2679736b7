# Helpers that keep the tree's libraries, and the rules of what may depend on what, in one place.
# Sources are found by folder, so that a new file needs no edit here.

function(cumulor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(CUMULOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# cumulor_library(NAME DIRS dir... DEPS target... [EXCLUDE file...])
# A static library of every .cpp/.h under the given folders (relative to src/), but the files
# named in EXCLUDE (relative to src/).
function(cumulor_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${file})
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    # A library whose folder is still empty: keep the target so the link lines stand.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "namespace { [[maybe_unused]] int ${name}_empty = 0; }\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  cumulor_warnings(${name})
endfunction()

# The sanitizer build looks for leaks in every test and in the programs the tests start; what
# the system's libraries leave behind is named, entry by entry, in the suppressions file.
# gtest_discover_tests (CMake 3.25) splits a list-valued property into separate arguments, so
# that only its first element takes: ENVIRONMENT and ENVIRONMENT_MODIFICATION hold one each.
set(CUMULOR_LEAK_CHECK_ENV "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")

# Seconds one test may take; the sanitizer build runs about three times slower.
if(CUMULOR_SANITIZE)
  set(CUMULOR_TEST_TIMEOUT 360)
else()
  set(CUMULOR_TEST_TIMEOUT 120)
endif()

# Tests that time against the wall clock on a shared machine (a desktop's window manager, the
# real program, the real clock): the only ones that get a second attempt, and each such attempt
# is named (tests/support/run_tests.sh). Every other test asserts nothing about elapsed time or
# timer counts.
set(CUMULOR_RETRY_LABEL wall-clock)

# The tests that load every core on purpose (the real program beside busy cores) run apart from
# every other wall-clock test: they require this fixture (tests/CMakeLists.txt), whose closing
# entry every other wall-clock test waits for (DEPENDS).
set(CUMULOR_LOADED_FIXTURE cores-loaded)
set(CUMULOR_LOADED_END LoadedCoresEnd)

# cumulor_test_folder(DIR tests-subfolder LIBS target... [WIDGETS] [WINDOW_MANAGER])
# One test program per folder of tests/, linked only with what it tests; each case is a ctest
# entry of its own. WINDOW_MANAGER runs each case on a private Xvfb server under openbox
# (skipped without them). The cases that the variable wall_clock_cases_<folder> names (a gtest
# filter, "Suite.*:Other.Case"; tests/CMakeLists.txt) are those whose point is time on the real
# clock: they are labelled wall-clock.
function(cumulor_test_folder)
  cmake_parse_arguments(ARG "WIDGETS;WINDOW_MANAGER" "DIR" "LIBS" ${ARGN})
  set(wall_clock "${wall_clock_cases_${ARG_DIR}}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe ${ARG_DIR})
  set(exe "test_${exe}")
  add_executable(${exe} ${sources})
  if(ARG_WIDGETS)
    target_link_libraries(${exe} PRIVATE test_main_widgets)
  else()
    target_link_libraries(${exe} PRIVATE test_main_gui)
  endif()
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} test_support)
  target_compile_definitions(${exe} PRIVATE
    CUMULOR_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/fixtures"
    CUMULOR_SHIPPED_DATA="${CUMULOR_DATA_DIR}"
    CUMULOR_BUILD_DIR="${CMAKE_BINARY_DIR}")
  # Tests may read the shipped data files and start the radar server stand-in.
  add_dependencies(${exe} cumulor_data)
  if(TARGET cumulor-radar-server)
    add_dependencies(${exe} cumulor-radar-server)
  endif()
  cumulor_warnings(${exe})
  if(ARG_WINDOW_MANAGER)
    # Listing the cases needs no desktop; running one starts its own.
    set_target_properties(${exe} PROPERTIES CROSSCOMPILING_EMULATOR
                          "bash;${PROJECT_SOURCE_DIR}/tests/support/run_under_openbox.sh")
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${CUMULOR_LEAK_CHECK_ENV}"
                 SKIP_RETURN_CODE 77 TIMEOUT 240
                 LABELS "${CUMULOR_RETRY_LABEL}" DEPENDS ${CUMULOR_LOADED_END})
    return()
  endif()
  set(others "*")
  if(wall_clock)
    set(others "*-${wall_clock}")
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${wall_clock}"
      PROPERTIES ENVIRONMENT "${CUMULOR_LEAK_CHECK_ENV}"
                 ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen"
                 TIMEOUT ${CUMULOR_TEST_TIMEOUT}
                 LABELS "${CUMULOR_RETRY_LABEL}" DEPENDS ${CUMULOR_LOADED_END})
  endif()
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_FILTER "${others}"
    PROPERTIES ENVIRONMENT "${CUMULOR_LEAK_CHECK_ENV}"
               ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen"
               TIMEOUT ${CUMULOR_TEST_TIMEOUT})
endfunction()
