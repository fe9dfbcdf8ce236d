# The settings file, the option lists it stores by index, the PIN records,
# and the permissions and master/terminal files.
target_sources(player_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/kept_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/option_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pin_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/small_files.cpp)
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form1_settings.cpp)
endif()

corvane_add_test(player_files_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/settings_file_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/small_files_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/option_lists_test.cpp
  LIBS player_lib testing_support)
