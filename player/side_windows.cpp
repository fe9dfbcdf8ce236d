#include "player/side_windows.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>

#include "handover/hand_over.h"
#include "handover/kill_point.h"
#include "platform/files/binary_file.h"
#include "platform/files/kept_file.h"
#include "platform/files/line_file.h"
#include "platform/files/money_check.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/system/window_messages.h"
#include "player/debug_log.h"

namespace player {

namespace {
const char* kVersion = "Version 3.0.24";

// The name the player's money files are marked with.
constexpr const char* kProgram = "corvane";

using handover::Batch;
using handover::kMostWaiting;
using handover::kill_point;
using handover::parse_batch_name;

// A batch of the series last taken, numbered no higher, was taken already.
bool taken_before(const PlayerState& st, const Batch& b) {
  auto last = parse_batch_name(st.credit_batch);
  return last && last->series == b.series && b.number <= last->number;
}

// A received text as a log line can show it: one line, short.
std::string shown(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 32)) {
    unsigned char u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > 32) out += "...";
  return out;
}

}  // namespace

bool keep_credits(const PlayerState& st) {
  platform::LineWriter w;
  w.number((long long)st.credit_count);
  if (st.credits_waiting > 0 || !st.credit_batch.empty()) w.number((long long)st.credits_waiting);
  if (!st.credit_batch.empty()) w.text(st.credit_batch);
  auto path = platform::resolve(kCreditsFile);
  if (!path) {
    platform::note_write("credits_left.dat", ENOENT);
    return false;
  }
  return platform::write_money_file(*path, w.contents(), kProgram);
}

void load_kept_credits(PlayerState& st) {
  auto path = platform::resolve(kCreditsFile);
  if (!path) return;
  // Count, credits waiting, last batch taken, its check: four lines at most.
  auto kept = platform::read_kept_file(*path, {.lines = 4, .line_bytes = 4096});
  // A count the programs did not write is no count: nothing else holds the
  // credits not yet spent, so none is taken and counting starts from 0.
  auto text = platform::checked_money_text(*path, kept, kProgram, "counting starts from 0");
  if (!text) return;
  auto lines = platform::split_lines(*text);
  // Each good line is taken up to the first that is not: a damaged tail
  // costs what it held, never the count before it.
  std::optional<long long> n, waiting;
  std::string batch;
  size_t good = 0;
  // Counts as the file holds them: blanks around them, nothing but digits.
  if (lines.size() > 0 && (n = platform::whole_number(lines[0], {.lo = 0, .hi = INT16_MAX, .sign = false}))) ++good;
  if (good == 1 && lines.size() > 1 &&
      (waiting = platform::whole_number(lines[1], {.lo = 0, .hi = kMostWaiting, .sign = false})))
    ++good;
  if (good == 2 && lines.size() > 2 && parse_batch_name(platform::trim(lines[2]))) {
    batch = platform::trim(lines[2]);
    ++good;
  }
  if (n) {
    st.credit_count = int16_t(*n);
    st.credits_waiting = waiting.value_or(0);
    st.credit_batch = batch;
  }
  if (good == lines.size() && good > 0 && !kept.cut) return;
  if (!n) {
    platform::set_aside_damaged(*path, "counting starts from 0");
    return;
  }
  platform::LineWriter w;
  w.number(*n);
  if (good > 1) w.number(*waiting);
  if (good > 2) w.text(batch);
  // Only a file from before checks gets here: what it read is kept, checked.
  platform::set_aside_damaged(*path, "the " + std::to_string(*n) + " credits of its first line are kept",
                              platform::with_check(w.contents()));
  platform::money_checks_written(kProgram);
}

void set_credit_count(PlayerState& st, long long value) {
  if (value < INT16_MIN) value = INT16_MIN;
  long long waiting = st.credits_waiting;
  if (value > INT16_MAX) {
    waiting += value - INT16_MAX;
    value = INT16_MAX;
  } else if (waiting > 0) {
    long long room = std::min<long long>(waiting, INT16_MAX - value);
    value += room;
    waiting -= room;
  }
  if (st.credit_count == value && st.credits_waiting == waiting) return;
  st.credit_count = int16_t(value);
  st.credits_waiting = waiting;
  keep_credits(st);
}

frmSplash::frmSplash() {
  set_BorderStyle(ui::vbFixedDialog);
  set_Caption("");
  set_ControlBox(false);
  set_ShowInTaskbar(false);
  set_StartUpPosition(ui::vbStartUpScreen);
  Move(0, 0, 7320, 4230);
  lblProductName.Move(300, 300, 6700, 600);
  lblProductName.set_FontSize(24);
  lblProductName.set_FontBold(true);
  lblPlatform.Move(300, 1000, 6700, 400);
  lblPlatform.set_Caption("MP3 Jukebox");
  lblPlatform.set_FontSize(14);
  lblVersion.Move(300, 1450, 6700, 300);
  lblWarning.Move(300, 3400, 6700, 300);
  lblWarning.set_Caption("Warning: This program is used at your own risk.");
  lblMaker.Move(300, 1850, 6700, 500);
  lblMaker.set_FontSize(16);
  lblCompany.Move(300, 2400, 6700, 300);
  lblAuthor.Move(300, 2700, 6700, 300);
  lblArtwork.Move(300, 3000, 6700, 300);
  imgLogo.Move(6000, 1850, 900, 900);
  ProgressBar1.Move(0, 3900, 7200, 220);
}

void frmSplash::Form_Load() {
  lblProductName.set_Caption("Corvane");
  lblVersion.set_Caption(kVersion);
  lblMaker.set_Caption("Corvane");
  lblCompany.set_Caption("A coin-operated jukebox");
  lblAuthor.set_Caption("Built by the Corvane developers");
  lblArtwork.set_Caption("Skin artwork by the skin's own authors");
  // The skin is not known yet: only a splash.bmp lying in the skins folder.
  if (auto p = platform::resolve_existing(platform::program_folder(), "\\skins\\splash.bmp")) {
    QImage pic(QString::fromStdString(p->string()));
    if (!pic.isNull()) set_Picture(pic);
  }
}

Form2::Form2() {
  set_Caption("Form2");
  File2.add(4);
  File2.add(5);
  lay_out_card();
}

Form4::Form4(PlayerState& state) : st(state) {
  set_Caption("Invisible Window to Receive a String");
  set_ShowInTaskbar(false);
  Text1.set_Text("Text1");
  Text1.Change = [this] { Text1_Change(); };
}

Form4::~Form4() = default;

void Form4::Form_Load() {
  // The window layer serves only this user's processes.
  registration_ = platform::register_window(Caption(), {
      .on_set_text = [this](const std::string& text) {
        // Every text sent is heard, even one the box already holds.
        if (text == Text1.Text()) Text1_Change();
        else Text1.set_Text(text);
        return true;
      },
      .on_close = {},
  });
  if (auto why = platform::runtime_folder_warning(); !why.empty()) debug_log(why);
  if (!registration_) debug_log("Credit window could not be registered");
}

void Form4::Form_Unload(int& cancel) {
  (void)cancel;
  registration_.reset();
}

void Form4::Text1_Change() {
  if (clearing_) return;  // the box emptied below
  std::string text = Text1.Text();
  auto got = handover::parse_hand_over(text);
  bool again = got && got->batch && taken_before(st, *got->batch);
  bool added = got && got->credits > 0 && !again;
  if (again) {
    // Resent by a coin program killed before it saw this taken.
    debug_log("Credits already taken: batch " + handover::batch_name(*got->batch));
  } else if (added) {
    kill_point("credits_received");
    long long sum = (long long)st.credit_count + got->credits;
    if (sum > INT16_MAX)
      debug_log("Credit count at its limit: " + std::to_string(sum - INT16_MAX) + " kept until credits are spent");
    // The batch goes to the file in the same write as its credits.
    if (got->batch) st.credit_batch = handover::batch_name(*got->batch);
    set_credit_count(st, sum);
    kill_point("credits_kept");
  } else {
    debug_log("Credit text ignored: \"" + shown(text) + "\"");
  }
  clearing_ = true;
  Text1.set_Text("");
  clearing_ = false;
  if (added && credits_added) credits_added();
}

Form5::Form5() { set_Caption("Form5"); }

}  // namespace player
