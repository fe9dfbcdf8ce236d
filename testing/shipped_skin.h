#pragma once
// The shipped skin as the default-skin generator writes it, for tests that
// need a real skin; the generator's path comes from the test's build.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

// Writes the skin `name` into home's "skins" folder, with the generator's
// options ("--size 800x600"). Empty when it did, else what the generator
// printed.
inline std::string write_shipped_skin(const std::string& generator, const std::filesystem::path& home,
                                      const std::string& name, const std::string& options = "") {
  const std::filesystem::path out = home / (name + ".generator.out");
  const std::string command = "CORVANE_HOME='" + home.string() + "' QT_QPA_PLATFORM=offscreen '" + generator + "' " +
                              options + " --name " + name + " > '" + out.string() + "' 2>&1";
  if (std::system(command.c_str()) == 0) return "";
  std::ifstream in(out, std::ios::binary);
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return printed.empty() ? "the generator failed" : printed;
}

}  // namespace testing_support
