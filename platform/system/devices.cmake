# Keys, the keyboard hook, monitors, display modes, window toggles,
# shutdown, serial ports and the mixer.
pkg_check_modules(CORVANE_DEVICES_X REQUIRED IMPORTED_TARGET x11 xi xrandr)
pkg_check_modules(CORVANE_DEVICES_ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(CORVANE_DEVICES_XTST REQUIRED IMPORTED_TARGET xtst)

add_library(platform_system_devices STATIC
  ${CMAKE_CURRENT_LIST_DIR}/virtual_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard_hook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/monitors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_mode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_flags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shutdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/serial_port.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mixer.cpp)
target_include_directories(platform_system_devices PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_system_devices
  PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets
  PRIVATE platform_runtime PkgConfig::CORVANE_DEVICES_X PkgConfig::CORVANE_DEVICES_ALSA)

set(_devices_tests ${CMAKE_CURRENT_LIST_DIR}/tests)
find_package(Qt6 REQUIRED COMPONENTS Test)
corvane_add_test(devices_tests
  SOURCES ${_devices_tests}/devices_test_main.cpp ${_devices_tests}/devices_screen_test.cpp
          ${_devices_tests}/devices_services_test.cpp ${_devices_tests}/devices_serial_test.cpp
  LIBS platform_system_devices testing_support Qt6::Test
       PkgConfig::CORVANE_DEVICES_X PkgConfig::CORVANE_DEVICES_ALSA)

# These press keys on the shared X server with XTest, so no two of them
# may run at once; other tests that press keys can take the same lock.
add_executable(devices_key_tests ${_devices_tests}/devices_test_main.cpp
  ${_devices_tests}/devices_keys_test.cpp ${_devices_tests}/devices_hook_test.cpp)
target_link_libraries(devices_key_tests PRIVATE platform_system_devices Qt6::Test
  PkgConfig::CORVANE_DEVICES_X PkgConfig::CORVANE_DEVICES_XTST GTest::gtest GTest::gmock)
gtest_discover_tests(devices_key_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "${CORVANE_TEST_ENV}" TIMEOUT 300 RESOURCE_LOCK x11_keyboard)
