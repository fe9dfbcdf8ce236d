#include "coin/form1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files/binary_file.h"
#include "platform/files/kept_file.h"
#include "platform/files/log_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/secrets/pin_digest.h"
#include "platform/ui/text_fit.h"

namespace coin {

namespace {

constexpr const char* kReceiverCaption = "Invisible Window to Receive a String";
constexpr const char* kCaption = "Coin Watch";

std::string pin_advice() {
  return "No admin PIN is set: write a PIN on the second line of keycredit.dat and start Coin Watch again";
}

// The character of a key box entry: code n in Windows-1252 (none for 0).
std::string key_entry(int n) {
  std::string s = "CHR" + platform::str((long long)n) + " - ";
  if (n > 0) s += char(n);
  return s;
}

// The smallest size a key or value box's text is drawn at: the operator reads the
// window from the cabinet's service position, nearer than a patron.
constexpr double kKeyBoxFloorPoints = 6;
// What a line edit keeps from its field besides its frame: two pixels each
// side and the cursor's.
constexpr int kLineEditMargins = 2 * 2 + 1;

// A box's entries and its text shown whole in its edit field, as the
// one fitting rule draws a text: at the box's font, else smaller, each at
// the size its widest text needs.
void fit_entries_to_box(ui::ComboBox& box) {
  auto* combo = qobject_cast<QComboBox*>(box.widget());
  if (!combo) return;
  QStyleOptionComboBox opt;
  opt.initFrom(combo);
  opt.rect = QRect(QPoint(0, 0), combo->size());
  opt.editable = true;
  opt.frame = true;
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                     QStyle::SC_ComboBoxEditField, combo);
  const QSize room(field.width() - kLineEditMargins, field.height());
  const QFont font = ui::qfont_of(box.font());
  double points = font.pointSizeF();
  auto need = [&](const std::string& text) {
    const ui::FittedText t = ui::fit_text(ui::to_qstring(text), font, room, kKeyBoxFloorPoints);
    // One line: a box has no room for a second.
    points = std::min(points, t.text.contains('\n') ? kKeyBoxFloorPoints : t.points);
  };
  need(box.Text());
  for (int i = 0; i < box.ListCount(); ++i) need(box.List(i));
  if (points < font.pointSizeF()) box.set_FontSize(float(points));
}

std::filesystem::path in_program_folder(std::string_view name) {
  auto p = platform::resolve(platform::program_folder(), name);
  return p ? *p : platform::program_folder() / std::string(name.substr(1));
}

}  // namespace

HandOver send_to_player(const HandOverText& text) {
  auto window = platform::find_window(kReceiverCaption);
  if (!window) return HandOver::WindowNotFound;
  auto box = platform::first_child_text_box(*window);
  if (!box) return HandOver::TextboxNotFound;
  return platform::send_text(*box, text(), 100) ? HandOver::Taken : HandOver::NotAnswered;
}

Form1::Form1() {
  // exit(), not quit(): quit() would ask this very window to close again.
  end_program = [] { QCoreApplication::exit(0); };
  set_Caption(kCaption);
  set_BorderStyle(ui::vbFixedSingle);
  set_MaxButton(false);
  set_MinButton(false);
  set_StartUpPosition(ui::vbStartUpScreen);
  // The status line sits below the buttons, so the window is one line taller.
  Move(0, 0, 8040, 4440);

  Frame5.set_Caption("Credit Mappings");
  Frame5.Move(120, 960, 3735, 2295);
  for (int i = 0; i < kSlots; ++i) {
    float top = 360 + 360 * i;
    Label4[i].set_Caption("Coin" + platform::str((long long)(i + 1)));
    Label4[i].Move(120, top, 615, 255);
    // Starts clear of its row title, which the designed left of 600 would
    // cover; its width is the designed one.
    Combo9[i].Move(780, top, 1215, 315);
    Combo9[i].set_Text("Combo9");
    Combo9[i].set_Locked(true);
    Label4[kSlots + i].set_Caption("Value");
    Label4[kSlots + i].Move(2160, top, 615, 255);
    Combo10[i].Move(2640, top, 975, 315);
    Combo10[i].set_Text("Combo10");
    Combo10[i].set_Locked(true);
  }

  Frame2.set_Caption("Coin Meters");
  Frame2.Move(3960, 120, 3975, 3135);
  Frame3.set_Caption("Total Coins");
  Frame3.Move(120, 240, 1815, 2055);
  Frame4.set_Caption("Since Last Reset");
  Frame4.Move(2040, 240, 1815, 2055);
  for (int i = 0; i < kSlots; ++i) {
    Label2.add(i, &Frame3).Move(120, 240 + 360 * i, 1455, 255);
    Label2.add(kSlots + i, &Frame4).Move(120, 240 + 360 * i, 1455, 255);
  }
  Command1.set_Caption("Reset Meter");
  Command1.Move(2280, 2400, 1575, 615);
  Command4.set_Caption("ADMIN MODE");
  Command4.Move(120, 3360, 5415, 615);
  Command5.set_Caption("Save");
  Command5.Move(6120, 3360, 1815, 615);
  Command5.set_Enabled(false);
  Label5.Move(120, 4020, 7815, 255);

  Picture1.Move(2160, 360, 3855, 3135);
  Picture1.set_Visible(false);
  Label3.set_Caption("ENTER PIN");
  Label3.set_Alignment(ui::vbCenter);
  Label3.Move(480, 120, 2895, 375);
  Text1.set_Alignment(ui::vbCenter);
  Text1.set_PasswordChar("*");
  Text1.Move(960, 480, 1935, 285);
  for (int k = 0; k < 9; ++k) {
    Command2[k].set_Caption(platform::number_text((long long)(k + 1)));
    Command2[k].Move(360 + 720 * (k % 3), 840 + 720 * (k / 3), 615, 615);
  }
  Command3.set_Caption("Enter");
  Command3.Move(2640, 840, 735, 2055);

  Timer1.set_Interval(10);
  Timer1.set_Enabled(false);
  Timer2.set_Interval(1000);
  Timer2.set_Enabled(false);

  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this](int k) { Command2_Click(k); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Timer1.Tick = [this] { Timer1_Timer(); };
  Timer2.Tick = [this] { Timer2_Timer(); };

  // Every file of this program holds money, counts or its settings: a write
  // the disk refused is shown until it is written again.
  // The money files are written again in the order a coin writes them:
  // the journal first, so a kill among the writes after it is finished at
  // the next start, not left half counted. The settings are written again
  // by the next Save.
  unsaved_.keep("coin_journal.dat", [this] { write_journal_again(); });
  for (int i = 0; i < kSlots; ++i) {
    unsaved_.keep(total_meter_name(i).substr(1), [this, i] { write_meter(total_meter_name(i), total_meters_[i]); });
    unsaved_.keep(current_meter_name(i).substr(1),
                  [this, i] { write_meter(current_meter_name(i), current_meters_[i]); });
  }
  unsaved_.keep("coin_pending.dat", [this] { write_pending_again(); });
  for (const char* name : {"keycredit.dat", "credits.dat", "keycredit.dat.last-good", "credits.dat.last-good"})
    unsaved_.keep(name);
  unsaved_.on_failed = [this](const platform::UnsavedFiles::Failure&) { show_unsaved(); };
  unsaved_.on_written = [this](const std::string&) { show_unsaved(); };
}

Form1::~Form1() { platform::set_kept_file_log({}); }

void Form1::Form_Load() {
  // What the reader of kept files says goes to this window and debug.log.
  platform::clear_kept_file_notices();
  platform::set_kept_file_log([this](const std::string& line) { file_notice(line); });
  for (int i = 0; i < kSlots; ++i)
    for (const char* v : {"0.5", "1", "2", "3", "4", "5", "6", "7", "8"}) Combo10[i].AddItem(v);
  for (int n = 0; n < kKeyCodes; ++n)
    for (int i = 0; i < kSlots; ++i) Combo9[i].AddItem(key_entry(n));
  for (int i = 0; i < kSlots; ++i) {
    fit_entries_to_box(Combo9[i]);
    fit_entries_to_box(Combo10[i]);
  }

  // What a killed run left: its temporary files, and a coin whose meters
  // and credits were not all written.
  platform::remove_stale_temp_files(platform::program_folder(), written_files());
  finish_coin_step();

  for (int i = 0; i < kSlots; ++i) {
    if (auto n = read_meter(total_meter_name(i))) total_meters_[i] = *n;
    if (auto n = read_meter(current_meter_name(i))) current_meters_[i] = *n;
    show_meters(i);
  }

  if (auto k = load_keycredit()) {
    pin_line_ = k->pin_line;
    if (!pin_line_.empty() && pin_line_[0] != '$') {
      // A PIN the operator wrote in clear: it is the PIN, and its digest
      // takes its place in the file at once.
      std::string digest = platform::make_pin_digest(pin_line_);
      if (digest.empty()) {
        std::fprintf(stderr, "coinwatch: the admin PIN could not be turned into a digest\n");
      } else {
        pin_line_ = digest;
        pin_digest_ = digest;
        KeyCredit stored = *k;
        stored.pin_line = digest;
        if (!save_keycredit(stored))
          set_status("The admin PIN could not be replaced by its digest in keycredit.dat");
      }
    } else {
      pin_digest_ = pin_line_;
    }
    for (int i = 0; i < kSlots; ++i) Combo9[i].set_ListIndex(k->keys[i]);
  }
  if (pin_digest_.empty()) set_status(pin_advice());

  // Credits a close or a crash left undelivered go to the player first.
  Pending left = read_pending();
  kept_ = left;
  pending_ = left;
  if (unfinished_) {
    const CoinStep& step = *unfinished_;
    total_meters_[step.slot] = step.total;
    current_meters_[step.slot] = step.current;
    show_meters(step.slot);
    pending_ = step.pending;
    last_slot_ = step.slot;
    unfinished_.reset();
  }
  // Batches are numbered anew in a series of their own.
  if (pending_.series.empty()) {
    pending_.series = new_series();
    pending_.batch = 1;
    pending_.in_flight = 0;
  }

  if (auto values = load_credits())
    for (int i = 0; i < kSlots; ++i) Combo10[i].set_Text((*values)[i]);

  // Listening starts once the mappings and what is owed are known; no event
  // is delivered before start-up ends in any case.
  if (install_hook)
    hook_ = std::make_unique<platform::KeyboardHook>(
        [this](const platform::HookEvent& e) { coin_key_hook(e); });

  // Found by the player as "Coin Watch" whatever the caption shows, so that
  // its close reaches this program in admin mode too.
  registration_ = platform::register_window(kCaption, {
      .on_set_text = {},
      .on_close = [this] { Unload(ui::vbAppWindows); },
  });
  Timer2.set_Enabled(true);
}

void Form1::Form_Unload(int& cancel) {
  (void)cancel;
  hook_.reset();
  Timer1.set_Enabled(false);
  Timer2.set_Enabled(false);
  write_again();
  if (!unsaved_.empty())
    std::fprintf(stderr, "coinwatch: closing with files not written: %s\n", unsaved_shown_.c_str());
  platform::set_kept_file_log({});
  // Nothing that can be delivered is left behind.
  if (pending_.credits > 0 && !outputtext())
    std::fprintf(stderr, "coinwatch: closing with %lld credits kept for the player\n",
                 (long long)pending_.credits);
  delete_coin_temp();
  // The registration goes with the window object: this may run inside its
  // own close handler.
  if (end_program) end_program();
}

void Form1::Command4_Click() {
  Text1.set_Text("");
  Picture1.set_Visible(true);
  Picture1.ZOrder();
}

void Form1::Command2_Click(int index) { Text1.set_Text(Text1.Text() + platform::number_text((long long)(index + 1))); }

void Form1::Command3_Click() {
  Picture1.set_Visible(false);
  std::string entry = Text1.Text();
  Text1.set_Text("");
  if (!admin_mode() && pin_digest_.empty()) {
    set_status(pin_advice());
    set_mode(false);
    return;
  }
  set_mode(!admin_mode() && platform::pin_matches(entry, pin_digest_));
}

void Form1::set_mode(bool admin) {
  Command5.set_Enabled(admin);
  for (int i = 0; i < kSlots; ++i) {
    Combo9[i].set_Locked(!admin);
    Combo10[i].set_Locked(!admin);
  }
  set_Caption(admin ? "Coin Watch (ADMIN MODE)" : kCaption);
  Command4.set_Caption(admin ? "SWITCH TO NORMAL MODE" : "SWITCH TO ADMIN MODE");
}

void Form1::Command5_Click() {
  CoinValues values;
  KeyCredit k;
  k.pin_line = pin_line_;
  for (int i = 0; i < kSlots; ++i) {
    values[i] = Combo10[i].Text();
    k.keys[i] = Combo9[i].ListIndex();
  }
  // A value no coin could have would not read at the next start.
  for (int i = 0; i < kSlots; ++i)
    if (!allowed_value(values[i])) {
      set_status(too_much(i) + ": nothing was saved");
      return;
    }
  bool ok = save_credits(values);
  ok = save_keycredit(k) && ok;
  if (!ok) set_status("The settings could not be saved in " + platform::program_folder().string());
}

void Form1::Command1_Click() {
  for (int i = 0; i < kSlots; ++i) {
    current_meters_[i] = 0;
    write_meter(current_meter_name(i), 0);
    show_meters(i);
  }
}

void Form1::show_meters(int slot) {
  Label2[slot].set_Caption(meter_caption(slot, total_meters_[slot]));
  Label2[slot + kSlots].set_Caption(meter_caption(slot, current_meters_[slot]));
}

void Form1::set_status(const std::string& text) {
  if (text == status_) return;
  status_ = text;
  if (!text.empty()) std::fprintf(stderr, "coinwatch: %s\n", text.c_str());
  show_status();
}

std::string Form1::too_much(int slot) {
  return "Coin" + platform::str((long long)(slot + 1)) + " is set to " + Combo10[slot].Text() +
         ", more than the " + platform::number_text((long long)(kMostCoinUnits / kCreditUnit)) +
         " credits a coin can give";
}

void Form1::show_status() {
  // Files not written come first: what they hold is counted only here
  // until they are. Then what was said of the kept files, for the owner.
  std::string shown = unsaved_shown_;
  for (const auto& n : platform::kept_file_notices()) shown += (shown.empty() ? "" : "; ") + n;
  if (!status_.empty()) shown += (shown.empty() ? "" : "; ") + status_;
  Label5.set_Caption(shown);
}

void Form1::file_notice(const std::string& line) {
  std::fprintf(stderr, "coinwatch: %s\n", line.c_str());
  platform::append_to_log("coinwatch: " + line);
  show_status();
}

void Form1::show_unsaved() {
  std::string text;
  for (const auto& f : unsaved_.failures()) text += (text.empty() ? "" : ", ") + f.file.filename().string();
  if (!text.empty()) text += " could not be saved: " + platform::write_failure_reason(unsaved_.failures().back().error);
  if (text == unsaved_shown_) return;
  if (!text.empty()) std::fprintf(stderr, "coinwatch: %s\n", text.c_str());
  else std::fprintf(stderr, "coinwatch: every file written again\n");
  unsaved_shown_ = text;
  show_status();
}

void Form1::write_again() {
  unsaved_.retry();
  // What is owed changed with no write refused (a series begun anew at
  // start, a killed run's coin taken up): kept now, the journal first.
  if (kept_ != pending_ && !unsaved_.unsaved("coin_pending.dat")) {
    write_journal_again();
    write_pending_again();
  }
}

void Form1::write_journal_again() {
  if (kept_ != pending_ && last_slot_ >= 0)
    write_coin_step({last_slot_, total_meters_[last_slot_], current_meters_[last_slot_], pending_});
}

void Form1::write_pending_again() {
  keep_pending();
  if (kept_ == pending_) {
    remove_coin_step();
    unsaved_.note("coin_journal.dat", 0);
  } else if (unsaved_.unsaved("coin_journal.dat") && last_slot_ >= 0) {
    // One left by an earlier coin would bring back older counts.
    remove_coin_step();
  }
}

void Form1::coin_key_hook(const platform::HookEvent& e) {
  // Ctrl+Esc never counts; keys held with Alt but not Ctrl, and F10, come
  // as system keys and never count either.
  if (e.vk == platform::vk::Escape && e.ctrl) return;
  if ((e.alt && !e.ctrl) || (e.vk == platform::vk::F1 + 9 && !e.ctrl)) return;
  // Counted here, not when the loop runs: a kill in between would lose it.
  if (!e.down)
    for (int i = 0; i < kSlots; ++i)
      if (Combo9[i].ListIndex() >= 0 && Combo9[i].ListIndex() == e.vk) count_coin(i);
  Timer1.set_Enabled(true);
}

void Form1::Timer1_Timer() {
  kill_point("key_timer");
  Timer1.set_Enabled(false);
  get_key();
}

void Form1::Timer2_Timer() {
  write_again();
  if (pending_.credits > 0) outputtext();
  coin_temp_step();
}

void Form1::get_key() {
  if (pending_.credits > 0) outputtext();
  coin_temp_step();
}

void Form1::count_coin(int slot) {
  const std::string value = Combo10[slot].Text();
  if (!allowed_value(value)) {
    // No setting an operator can save: the coin is on the meters, and the
    // window says at once that it gave nothing.
    set_status(too_much(slot) + ": its coin gave none");
    add_coin(slot);
    return;
  }
  pending_.fraction += coin_value_units(value);
  pending_.credits += pending_.fraction / kCreditUnit;
  pending_.fraction %= kCreditUnit;
  add_coin(slot);
}

void Form1::add_coin(int slot) {
  ++total_meters_[slot];
  ++current_meters_[slot];
  last_slot_ = slot;
  // The coin's whole outcome goes down first: a kill between the writes
  // below is finished at the next start, not left half counted.
  const bool journal = write_coin_step({slot, total_meters_[slot], current_meters_[slot], pending_});
  kill_point("coin_journal");
  write_meter(total_meter_name(slot), total_meters_[slot]);
  kill_point("meter_total");
  write_meter(current_meter_name(slot), current_meters_[slot]);
  kill_point("meter_current");
  keep_pending();
  kill_point("coin_pending");
  // Once what is owed is kept the journal goes, even when a meter could
  // not be written (it is written again from here): left behind, the
  // journal would bring back an older count of what is owed after later
  // hand-overs.
  if (kept_ == pending_) {
    remove_coin_step();
    unsaved_.note("coin_journal.dat", 0);
  } else if (!journal) {
    // One left by an earlier coin would bring back older counts.
    remove_coin_step();
  }
  show_meters(slot);
}

void Form1::finish_coin_step() {
  auto step = read_coin_step();
  if (!step) return;
  bool ok = write_meter(total_meter_name(step->slot), step->total);
  ok = write_meter(current_meter_name(step->slot), step->current) && ok;
  ok = write_pending(step->pending) && ok;
  if (ok) remove_coin_step();
  // Counted from the journal's outcome, and written again until it holds.
  else unfinished_ = step;
}

bool Form1::outputtext() {
  // The send may run the event loop; a nested try would send twice.
  if (handing_over_) return false;
  handing_over_ = true;
  HandOver result = HandOver::Taken;
  while (pending_.credits > 0) {
    // A batch is formed once the player is found, so that what waited for
    // it goes over in one; once formed it is resent as it is, under its
    // number, until the player has taken it, and coins counted meanwhile
    // wait for the next.
    result = send ? send([this] {
      if (pending_.in_flight == 0) {
        pending_.in_flight = std::min(pending_.credits, kMostPerHandOver);
        keep_pending();
        kill_point("batch_kept");
      }
      return batch_text(pending_);
    }) : HandOver::NotAnswered;
    if (result != HandOver::Taken) break;
    kill_point("batch_taken");
    pending_.credits -= pending_.in_flight;
    pending_.in_flight = 0;
    ++pending_.batch;
    keep_pending();
  }
  handing_over_ = false;
  std::string waiting = platform::str((long long)pending_.credits);
  switch (result) {
    case HandOver::Taken:
      if (status_.rfind("Error Finding Window", 0) == 0 || status_.rfind("The player", 0) == 0)
        set_status(pin_digest_.empty() ? pin_advice() : "");
      return true;
    case HandOver::WindowNotFound:
      set_status("Error Finding Window: Window not found;" + waiting + " credits waiting");
      break;
    case HandOver::TextboxNotFound:
      set_status("Error Finding Window: Textbox not found;" + waiting + " credits waiting");
      break;
    case HandOver::NotAnswered:
      set_status("The player did not take the credits;" + waiting + " credits waiting");
      break;
  }
  return false;
}

void Form1::keep_pending() {
  if (pending_ == kept_) return;
  if (write_pending(pending_)) kept_ = pending_;
}

void Form1::coin_temp_step() {
  auto bak = in_program_folder("\\coin_temp.bak");
  auto dat = in_program_folder("\\coin_temp.dat");
  std::error_code ec;
  if (platform::file_exists(bak) && !std::filesystem::exists(dat, ec))
    std::filesystem::rename(bak, dat, ec);
}

void Form1::delete_coin_temp() {
  std::error_code ec;
  std::filesystem::remove(in_program_folder("\\coin_temp.bak"), ec);
  std::filesystem::remove(in_program_folder("\\coin_temp.dat"), ec);
}

}  // namespace coin
