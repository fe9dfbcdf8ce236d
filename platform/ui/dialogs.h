#pragma once
// Message boxes, input boxes and the file, folder and colour dialogs, all
// answered by one replaceable responder: Qt dialogs on screen, a script in
// tests, the default answer (logged to stderr) in unattended runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

// Buttons, icons and default button, added together as the second argument of MsgBox.
enum MsgBoxStyles {
  vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
  vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
  vbSystemModal = 4096
};
enum MsgBoxResults { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageBoxRequest {
  std::string prompt, title;  // bytes, shown through display_text
  int style = vbOKOnly;
  int buttons() const { return style & 7; }
  int icon() const { return style & 0x70; }
  // The answer of the default button.
  int default_answer() const;
};
struct InputBoxRequest {
  std::string prompt, title, default_text;
};
struct FileDialogRequest {
  std::string title, filter, initial_folder, file_name;  // filter "Pictures|*.bmp;*.jpg|All|*.*"
  int filter_index = 1;  // 1-based
  bool save = false;
};
struct FolderRequest {
  std::string title, start_folder;
};
struct ColourRequest {
  int32_t initial = 0;
  int flags = 0;
};

class Responder {
 public:
  virtual ~Responder() = default;
  virtual int message_box(const MessageBoxRequest& r) = 0;
  // nullopt for Cancel.
  virtual std::optional<std::string> input_box(const InputBoxRequest& r) = 0;
  // The chosen path, nullopt for Cancel.
  virtual std::optional<std::string> file_dialog(const FileDialogRequest& r) = 0;
  virtual std::optional<std::string> folder_dialog(const FolderRequest& r) = 0;
  virtual std::optional<int32_t> colour_dialog(const ColourRequest& r) = 0;
  // A message that waits for no answer and goes away by itself, for what an
  // unattended start must report without stopping. Not shown by default.
  virtual void notice(const std::string& text) { (void)text; }
};

// The responder in force. Without one set: Qt dialogs when a screen is
// there, the unattended responder when the platform is offscreen or minimal.
Responder& responder();
// Installs r (owned); nullptr goes back to the default choice.
void set_responder(std::unique_ptr<Responder> r);
// Puts the unattended responder in force (command-line runs).
void set_unattended();

std::unique_ptr<Responder> make_qt_responder();
std::unique_ptr<Responder> make_unattended_responder();

// The calls the windows make.
// Shows text without blocking; it closes itself after a few seconds.
void Notice(const std::string& text);
int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");
// "" on Cancel, as the runtime gives it.
std::string InputBox(const std::string& prompt, const std::string& title = "",
                     const std::string& default_text = "");
// A folder chosen by the user, "" on Cancel.
std::string browse_folder(const std::string& title, const std::string& start_folder = "");
// The colour chosen (0x00BBGGRR), nullopt on Cancel.
std::optional<int32_t> choose_colour(int32_t initial, int flags = 0);
enum ColourFlags { cdlCCRGBInit = 1, cdlCCFullOpen = 2 };

// The common dialog control of a form: set Filter, FilterIndex, FileName,
// then ShowOpen; FileName keeps its last value (it is not emptied on Cancel).
class CommonDialog {
 public:
  std::string Filter, FileName, InitDir, DialogTitle;
  int FilterIndex = 1;
  int Flags = 0;
  int32_t Color = 0;
  // When true, Cancel makes the Show call return false; it always does here.
  bool CancelError = false;
  // true when the user chose; FileName/Color then hold the choice.
  bool ShowOpen();
  bool ShowSave();
  bool ShowColor();
  // The name part of FileName.
  std::string FileTitle() const;
};

}  // namespace platform::ui
