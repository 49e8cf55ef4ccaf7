# sailrace_library(NAME FLOOR N [DEPS ...] [PCH ...])
#
# Makes the library NAME from every .cpp below the calling folder, so adding a file needs no list edit.
# FLOOR is recorded for the floor check in .ci/check-floors; DEPS are linked publicly.
function(sailrace_library name)
    cmake_parse_arguments(ARG "" "FLOOR" "DEPS;PRIVATE_DEPS;PCH;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_compile_options(${name} PRIVATE ${SAILRACE_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
        if(ARG_PCH)
            target_precompile_headers(${name} PRIVATE ${ARG_PCH})
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# sailrace_program(NAME [DEPS ...]) builds one executable from every .cpp below the calling folder.
function(sailrace_program name)
    cmake_parse_arguments(ARG "" "" "DEPS;PCH" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${SAILRACE_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    if(ARG_PCH)
        target_precompile_headers(${name} PRIVATE ${ARG_PCH})
    endif()
endfunction()

# sailrace_tests(NAME [DEPS ...]) builds one test program from every *_test.cpp below the calling folder
# and registers each test case with CTest, so that each runs in a process of its own.
function(sailrace_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${SAILRACE_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} sailrace_test_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # Test properties cannot carry a list through discovery, so the environment comes with the launch command.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
        "${CMAKE_COMMAND};-E;env;SAILRACE_ASSETS=${PROJECT_BINARY_DIR}/assets;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# Adds every folder below the calling one that has a CMakeLists.txt, so a new folder needs no edit of its parent.
function(sailrace_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child IN LISTS children)
        if(EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
