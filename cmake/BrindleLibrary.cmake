# brindle_library(<name> DEPENDS <targets...>)
#
# Makes the static library of one subsystem folder from every .cpp and .h in the
# folder and its sub-folders. A sub-folder with a CMakeLists.txt of its own is a
# separate target and is left out. The library exports only the source root:
# its users include its headers with the folder's name ("model/Card.h").
function(brindle_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS own_lists)
    get_filename_component(sub_dir ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub_dir}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  target_compile_options(${name} PRIVATE -Werror=return-type)
endfunction()

# brindle_test_suite(<name> LABEL <label> TIMEOUT <seconds> DEPENDS <targets...>
#                    [EXCLUDE <files...>] [ENVIRONMENT <VAR=value...>])
#
# One test program per folder of tests/, every .cpp in it (but those excluded,
# which a library of the folder holds), run through CTest with
# each GoogleTest case its own test, carrying the label (so that "ctest -L unit"
# runs the quick loop) and failing when it runs past the timeout. The test
# programs' own main() sets up the offscreen platform and the sandbox
# (tests/support/TestMain.cpp).
function(brindle_test_suite name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "DEPENDS;EXCLUDE;ENVIRONMENT" ${ARGN})
  if(NOT ARG_LABEL OR NOT ARG_TIMEOUT)
    message(FATAL_ERROR "brindle_test_suite(${name}) needs a LABEL and a TIMEOUT")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE brindle_testsupport ${ARG_DEPENDS})
  set(properties LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT})
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()
