# One static library per layer and folder. The layer decides which Qt modules
# a library may see, so a model file that reaches for a widget header does not compile.
#   kwb_layer_library(<target> <folder> <layer> [DEPENDS <targets>...])
#   layer: model (Qt Core), render (adds Qt Gui), widgets (adds Widgets, PrintSupport, Network)
function(kwb_layer_library target folder layer)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT sources)
    # An empty layer still gets a target, so dependents can name it.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(layer STREQUAL "model")
    target_link_libraries(${target} PUBLIC Qt6::Core)
  elseif(layer STREQUAL "render")
    target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui)
  elseif(layer STREQUAL "widgets")
    target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network)
  else()
    message(FATAL_ERROR "unknown layer ${layer}")
  endif()
  if(ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()
