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
  PRIVATE PkgConfig::CORVANE_DEVICES_X PkgConfig::CORVANE_DEVICES_ALSA)

set(_devices_tests ${CMAKE_CURRENT_LIST_DIR}/tests)
set(_devices_test_sources "")
foreach(t devices_test_main devices_keys_test devices_hook_test devices_screen_test
          devices_services_test devices_serial_test)
  if(EXISTS ${_devices_tests}/${t}.cpp)
    list(APPEND _devices_test_sources ${_devices_tests}/${t}.cpp)
  endif()
endforeach()
find_package(Qt6 QUIET COMPONENTS Test)
if(_devices_test_sources MATCHES "devices_test_main" AND TARGET Qt6::Test)
  corvane_add_test(devices_tests SOURCES ${_devices_test_sources}
    LIBS platform_system_devices testing_support Qt6::Test
         PkgConfig::CORVANE_DEVICES_X PkgConfig::CORVANE_DEVICES_XTST)
endif()
