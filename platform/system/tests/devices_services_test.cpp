// Shutdown commands and the mixer. The real session control is never
// asked to act here: only the commands it would run are checked, and
// programs are run through the same runner with harmless ones.
#include "platform/system/mixer.h"
#include "platform/system/shutdown.h"

#include <gtest/gtest.h>

#include <alsa/asoundlib.h>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

using Args = std::vector<std::string>;

TEST(Shutdown, CommandsForEachAction) {
  const char* saved = std::getenv("XDG_SESSION_ID");
  std::string session = saved ? saved : "";

  EXPECT_EQ(power_command(PowerAction::shut_down), (Args{"systemctl", "poweroff"}));
  EXPECT_EQ(power_command(PowerAction::power_off), (Args{"systemctl", "poweroff"}));
  EXPECT_EQ(power_command(PowerAction::restart), (Args{"systemctl", "reboot"}));
  setenv("XDG_SESSION_ID", "c7", 1);
  EXPECT_EQ(power_command(PowerAction::log_off), (Args{"loginctl", "terminate-session", "c7"}));
  unsetenv("XDG_SESSION_ID");
  EXPECT_EQ(power_command(PowerAction::log_off),
            (Args{"loginctl", "terminate-user", std::to_string(getuid())}));

  if (saved) setenv("XDG_SESSION_ID", session.c_str(), 1);
}

TEST(Shutdown, RunnerReportsExitStatusAndMissingPrograms) {
  EXPECT_TRUE(run_program({"true"}));
  EXPECT_FALSE(run_program({"false"}));
  EXPECT_FALSE(run_program({"/nonexistent/program"}));
  EXPECT_FALSE(run_program({}));
  // Arguments reach the program as they are, with no shell between.
  EXPECT_TRUE(run_program({"test", "a;b", "=", "a;b"}));
  EXPECT_FALSE(
      run_program({"test", "$HOME", "=", std::getenv("HOME") ? std::getenv("HOME") : "x"}));
}

TEST(Shutdown, TestsInstallARecorderInPlaceOfSystemd) {
  auto fake = std::make_unique<RecordingSessionControl>();
  auto* rec = fake.get();
  auto previous = set_session_control(std::move(fake));
  EXPECT_TRUE(session_control().request(PowerAction::restart));
  rec->accept = false;
  EXPECT_FALSE(session_control().request(PowerAction::log_off));
  EXPECT_EQ(rec->requests, (std::vector<PowerAction>{PowerAction::restart, PowerAction::log_off}));

  // Taking the recorder out again brings back the systemd one.
  auto mine = set_session_control(std::move(previous));
  EXPECT_EQ(mine.get(), rec);
  auto current = set_session_control(nullptr);
  EXPECT_NE(dynamic_cast<SystemdSessionControl*>(&session_control()), nullptr);
  set_session_control(std::move(current));
}

TEST(Mixer, NoSuchCardReportsFalse) {
  AlsaMixer missing("hw:99");
  EXPECT_FALSE(missing.set_muted(MixerSource::line_in, true));
  EXPECT_FALSE(missing.set_muted(MixerSource::microphone, false));
}

TEST(Mixer, FirstCardMissingReportsFalse) {
  int card = -1;
  if (snd_card_next(&card) == 0 && card >= 0)
    GTEST_SKIP() << "this machine has a sound card; its mixer is not touched";
  AlsaMixer first;
  EXPECT_FALSE(first.set_muted(MixerSource::line_in, true));
  EXPECT_FALSE(first.set_muted(MixerSource::microphone, true));
}

}  // namespace
