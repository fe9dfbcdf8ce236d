# Program starts, single instance and window messages between programs.
add_library(platform_system_ipc STATIC
  ${CMAKE_CURRENT_LIST_DIR}/process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/single_instance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_messages.cpp)
target_include_directories(platform_system_ipc PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_system_ipc PUBLIC platform_files Qt6::Core)

# A second program for the tests that need two processes.
add_executable(ipc_helper ${CMAKE_CURRENT_LIST_DIR}/tests/ipc_helper.cpp)
target_link_libraries(ipc_helper PRIVATE platform_system_ipc)
corvane_add_test(ipc_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ipc_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/ipc_window_messages_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/ipc_single_instance_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/ipc_process_test.cpp
  LIBS platform_system_ipc testing_support)
target_compile_definitions(ipc_tests PRIVATE IPC_HELPER="$<TARGET_FILE:ipc_helper>")
add_dependencies(ipc_tests ipc_helper)
