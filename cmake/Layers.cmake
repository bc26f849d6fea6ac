# Sets `result` to the source files in and below a folder.
function(drc_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Gives `target` an include root that holds `folder` alone, so that `#include "<folder>/..."` reaches it and
# nothing beside it: a folder of this tree is no root, since it would show every folder in it. The root holds a link
# to the folder, and includes are spelled from `base` (the current folder unless given). A target and those built on
# it see the root; `__FILE__` still names the file as it is in the tree.
function(drc_include_root target scope folder)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "BASE" "")
    if(NOT arg_BASE)
        set(arg_BASE ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    file(RELATIVE_PATH spelling ${arg_BASE} ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    file(RELATIVE_PATH base ${PROJECT_SOURCE_DIR} ${arg_BASE})
    if(base)
        string(APPEND base /)
    endif()
    set(root ${PROJECT_BINARY_DIR}/roots/${base}${spelling})
    get_filename_component(parent ${root}/${spelling} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${root}/${spelling} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
    target_compile_options(${target} ${scope} -fmacro-prefix-map=${root}/=${base})
endfunction()

# A layer is one folder and the target drc_<folder>, which sees its own folder and the layers that it is built ON,
# and no other folder of this tree. The third-party libraries that it USES stay hidden from the layers above.
function(drc_layer folder kind)
    cmake_parse_arguments(PARSE_ARGV 2 layer "" "BASE" "ON;USES")
    drc_sources(sources ${folder})
    add_library(drc_${folder} ${kind} ${sources})
    target_link_libraries(drc_${folder} PUBLIC ${layer_ON} PRIVATE ${layer_USES})
    drc_include_root(drc_${folder} PUBLIC ${folder} BASE ${layer_BASE})
endfunction()

# The test Layers.<name> holds that the layer cannot include `forbidden`: a file that tries does not build. The
# probe first includes `allowed`, which the layer may use, so that the test fails on a probe that can include nothing.
function(drc_unreachable name layer allowed forbidden)
    set(probe ${CMAKE_CURRENT_BINARY_DIR}/layers/${name}.cpp)
    file(CONFIGURE OUTPUT ${probe} CONTENT "#include \"${allowed}\"\n#include \"${forbidden}\"\n")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${probe})
    target_link_libraries(${name} PRIVATE ${layer})
    add_test(NAME Layers.${name} COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${name})
    string(REPLACE "." "\\." header ${forbidden})
    set_tests_properties(Layers.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${header}(: No such file|' file not found)"
                                                   RESOURCE_LOCK build_folder)
endfunction()

# Every build checks that no include in the folders climbs out of its own folder, past the include roots above, and
# checks again whenever a file changes.
function(drc_include_check)
    set(sources)
    foreach(folder ${ARGN})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h
             ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    set(script ${PROJECT_SOURCE_DIR}/scripts/includes)
    set(stamp ${PROJECT_BINARY_DIR}/includes.checked)
    add_custom_command(OUTPUT ${stamp}
                       COMMAND ${script} --stamp ${stamp} ${ARGN}
                       DEPENDS ${script} ${sources}
                       COMMENT "Checking the includes"
                       VERBATIM)
    add_custom_target(drc_includes ALL DEPENDS ${stamp})
endfunction()
