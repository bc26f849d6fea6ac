# Sets `result` to the source files in and below a folder.
function(drc_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A layer is one folder and the target drc_<folder>. It is built ON the layers below it; the third-party
# libraries that it USES stay hidden from the layers above.
function(drc_layer folder kind)
    cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "ON;USES")
    drc_sources(sources ${folder})
    add_library(drc_${folder} ${kind} ${sources})
    target_link_libraries(drc_${folder} PUBLIC ${layer_ON} PRIVATE ${layer_USES})
endfunction()
