#pragma once
// The coin program's one window: the coin slots' key and value boxes, the
// coin meters, the admin keypad, and the coin loop that turns releases of
// mapped keys into credits handed to the player.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coin/coin_files.h"
#include "platform/files/unsaved_files.h"
#include "platform/system/keyboard_hook.h"
#include "platform/system/virtual_keys.h"
#include "platform/system/window_messages.h"
#include "platform/ui/ui.h"

namespace coin {

namespace ui = platform::ui;

// How one try at handing credits to the player went.
enum class HandOver { Taken, WindowNotFound, TextboxNotFound, NotAnswered };

// The text of a hand-over, asked for once the receiver has been found.
using HandOverText = std::function<std::string()>;
// The player's receiver, found by its caption, answered within 100 ms.
HandOver send_to_player(const HandOverText& text);

class Form1 : public ui::Form {
 public:
  ui::Frame Frame5{this};
  ui::ControlArray<ui::Label> Label4{&Frame5, kSlots * 2};
  ui::ControlArray<ui::ComboBox> Combo9{&Frame5, kSlots};
  ui::ControlArray<ui::ComboBox> Combo10{&Frame5, kSlots};
  ui::Frame Frame2{this};
  ui::Frame Frame3{&Frame2};
  ui::Frame Frame4{&Frame2};
  ui::ControlArray<ui::Label> Label2{&Frame3, 0};
  ui::CommandButton Command1{&Frame2};
  ui::CommandButton Command4{this};
  ui::CommandButton Command5{this};
  ui::Label Label5{this};  // the status line: hand-over failures, file errors, PIN advice
  ui::PictureBox Picture1{this};
  ui::Label Label3{&Picture1};
  ui::TextBox Text1{&Picture1};
  ui::ControlArray<ui::CommandButton> Command2{&Picture1, 9};
  ui::CommandButton Command3{&Picture1};
  ui::Timer Timer1{this};
  ui::Timer Timer2{this};  // retries a failed hand-over and renames coin_temp.bak

  Form1();
  ~Form1() override;

  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void Command1_Click();
  void Command2_Click(int index);
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Timer1_Timer();
  void Timer2_Timer();

  // The keyboard hook's procedure: a release of a mapped key is counted at
  // once, on the meters and in what is owed, before anything else runs; the
  // event then starts the loop that hands credits over.
  void coin_key_hook(const platform::HookEvent& e);
  // After key events: hands waiting credits over.
  void get_key();
  void add_coin(int slot);
  // Hands whole waiting credits to the player; false when some still wait.
  bool outputtext();

  bool admin_mode() const { return Command5.Enabled(); }
  int64_t pending_credits() const { return pending_.credits; }
  // Millionths of a credit counted beyond the whole credits.
  int64_t pending_fraction() const { return pending_.fraction; }
  const Pending& pending() const { return pending_; }
  int64_t total_meter(int slot) const { return total_meters_[slot]; }
  int64_t current_meter(int slot) const { return current_meters_[slot]; }
  bool pin_stored() const { return !pin_digest_.empty(); }

  // Replaceable for tests: the hand-over and what ends the program.
  std::function<HandOver(const HandOverText&)> send = send_to_player;
  std::function<void()> end_program;
  // False keeps the platform hook out (tests feed coin_key_hook directly).
  bool install_hook = true;

 private:
  void set_mode(bool admin);
  void set_status(const std::string& text);
  void show_meters(int slot);
  void coin_temp_step();
  // Writes what is owed when it changed.
  void keep_pending();
  // A coin of `slot`: its value and its meters.
  void count_coin(int slot);
  void delete_coin_temp();
  // Completes the writes of a coin that a kill interrupted.
  void finish_coin_step();
  // What is said of a kept file (damaged, refused, set aside): in the
  // window until the program ends, and in debug.log.
  void file_notice(const std::string& line);
  // What the status line says of a value box set past what a coin can give.
  std::string too_much(int slot);
  // The window's line of the files whose last write failed.
  void show_unsaved();
  // Writes again, from what is counted here, every meter and what is owed
  // whose last write failed; the next start finishes a kill among them.
  void write_again();
  // The book's routines: the last coin's journal while what is owed is not
  // kept, and what is owed (the journal goes once it is kept).
  void write_journal_again();
  void write_pending_again();
  void show_status();

  std::array<int64_t, kSlots> total_meters_{};
  std::array<int64_t, kSlots> current_meters_{};
  Pending pending_;
  Pending kept_;  // what coin_pending.dat holds
  std::string pin_line_;    // what Save writes on the PIN line (a digest)
  std::string pin_digest_;  // empty: no PIN, admin mode refused
  std::string status_;
  // The files whose last write failed, written again at every tick of
  // Timer2 and at exit, and what Label5 says of them.
  platform::UnsavedFiles unsaved_;
  std::string unsaved_shown_;
  int last_slot_ = -1;  // the slot of the last coin counted
  std::optional<CoinStep> unfinished_;  // a killed run's coin not yet written whole
  bool handing_over_ = false;
  std::unique_ptr<platform::KeyboardHook> hook_;
  std::unique_ptr<platform::RegisteredWindow> registration_;
};

}  // namespace coin
