# One static library per source folder. Sources are globbed (with
# CONFIGURE_DEPENDS) so that adding a file never means editing a list that
# several people touch at once.
function(tavro_add_library name folder)
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
        ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    add_library(${name} STATIC ${_srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One test executable per source folder, mirroring it under tests/.
function(tavro_add_test_suite name folder)
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT _srcs)
        return()
    endif()
    add_executable(${name} ${_srcs})
    target_link_libraries(${name} PRIVATE ${ARGN} tavro_test_support GTest::gtest GTest::gmock)
    tavro_link_global_new(${name})
    tavro_add_test_suites(${name})
endfunction()

# Registers one ctest entry per test suite of a test program (cmake/AddTestSuites.cmake), written when the program is
# built; until then the program's entry reports that it is not built. The suites listed in the program's
# TAVRO_WORLD_SUITES property read the world built into its TAVRO_WORLD_DIR (tests/CMakeLists.txt); those its
# TAVRO_SUITE_COSTS property lists ("<Suite>=<cost>") carry that ctest COST, so that the long ones start first.
function(tavro_add_test_suites name)
    set(_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DNAME=${name} -DOUTPUT=${_file} -DTIMEOUT=300
                "-DWORLD_SUITES=$<JOIN:$<TARGET_PROPERTY:${name},TAVRO_WORLD_SUITES>,|>"
                "-DWORLD=$<TARGET_PROPERTY:${name},TAVRO_WORLD_DIR>"
                "-DSUITE_COSTS=$<JOIN:$<TARGET_PROPERTY:${name},TAVRO_SUITE_COSTS>,|>"
                -P ${CMAKE_SOURCE_DIR}/cmake/AddTestSuites.cmake
        VERBATIM)
    set(_include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
    file(WRITE ${_include}
        "if(EXISTS [=[${_file}]=])\n  include([=[${_file}]=])\nelse()\n"
        "  add_test([=[${name}_NOT_BUILT]=] [=[${name}_NOT_BUILT]=])\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()

# Executables that want global new/delete routed through the memory manager
# link the object library that replaces the operators (static libraries would
# drop it, nothing references it by name).
function(tavro_link_global_new target)
    if(TAVRO_ROUTE_GLOBAL_NEW AND TARGET engine_core_newdelete)
        target_link_libraries(${target} PRIVATE engine_core_newdelete)
    endif()
endfunction()

# Libraries that hold script classes reached only by name (creation by class name, messages): linked whole, so the
# static registrars of their classes are kept even when nothing references their object files.
function(tavro_link_whole_archive target)
    foreach(_lib ${ARGN})
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_lib}>")
    endforeach()
endfunction()

# The same by linker options, with a plain link item for the dependencies: for a library that other libraries on the
# link line also name as a plain item (a library may appear only one way as a link item). Each library's flags are
# one SHELL: group, since CMake drops repeated link options ("--whole-archive" would stay only once).
function(tavro_link_whole_by_options target)
    foreach(_lib ${ARGN})
        target_link_libraries(${target} PRIVATE ${_lib})
        target_link_options(${target} PRIVATE
                            "SHELL:-Wl,--whole-archive $<TARGET_FILE:${_lib}> -Wl,--no-whole-archive")
    endforeach()
endfunction()
