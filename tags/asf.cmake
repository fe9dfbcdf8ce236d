# The ASF (WMA) header reader, its byte conversions and the InfoTag facade.
add_library(tags_asf STATIC
  ${CMAKE_CURRENT_LIST_DIR}/conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asf_input.cpp
)
target_include_directories(tags_asf PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tags_asf PUBLIC platform_files platform_runtime)
