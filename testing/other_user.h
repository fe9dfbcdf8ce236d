#pragma once
// Another local user, for the tests of files someone else put in a program
// folder: a child process that has given up this user for "nobody" (uid
// 65534) does the planting. Only a process running as root can become
// another user; elsewhere the tests that need one skip, saying why.
#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

inline constexpr unsigned kOtherUser = 65534;

// Empty when `as_other_user` can run; otherwise why it cannot.
std::string other_user_unavailable();

// Runs plant in a child process as the other user, with folder opened to
// every user first (as a program folder under umask 000 is); true when it
// returned true there.
bool as_other_user(const std::filesystem::path& folder, const std::function<bool()>& plant);

// What another user does to a kept file: writes its own file beside it and
// renames that over it.
bool plant_as_other_user(const std::filesystem::path& folder, const std::string& name, const std::string& bytes);

}  // namespace testing_support
