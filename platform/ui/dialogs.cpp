/*
 * Asks the user questions and reports back through one replaceable Responder. The free functions
 * and CommonDialog pack their arguments into a request, hand it to responder(), and turn an empty
 * optional into an empty string or false, except choose_colour, which passes it on. An installed
 * responder wins; without one, the choice between Qt dialogs and logged default answers is made
 * afresh at each call. A responder must therefore be installed before the call it is meant to
 * answer.
 */
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <iostream>

#include "platform/files/ansi.h"
#include "platform/files/paths.h"
#include "platform/ui/core.h"

namespace platform::ui {

// The column comes from bits 8 and 9 of style, the row from the low three bits. vbYesNo +
// vbDefaultButton2 is 260: row 4, column 1, so vbNo. Rows with fewer than three buttons are padded
// with their first answer, so vbOKCancel + vbDefaultButton3 gives vbOK.
int MessageBoxRequest::default_answer() const {
  static const int answers[6][3] = {
      {vbOK, vbOK, vbOK},          {vbOK, vbCancel, vbOK},    {vbAbort, vbRetry, vbIgnore},
      {vbYes, vbNo, vbCancel},     {vbYes, vbNo, vbYes},      {vbRetry, vbCancel, vbRetry}};
  // The mask lets 6 and 7 through, which have no row; they count as vbOKOnly, as in the default
  // case of QtResponder::message_box. The two must agree, or the default answer would name a
  // button the box lacks.
  int b = buttons() <= 5 ? buttons() : 0;
  int d = (style >> 8) & 3;
  if (d > 2) d = 0;
  return answers[b][d];
}

namespace {

// Holds the installed responder; null means the default choice. Being a local static, it exists
// from the first call, whatever the order in which other statics are set up.
std::unique_ptr<Responder>& slot() {
  static std::unique_ptr<Responder> r;
  return r;
}

// Filters are written "Name|*.a;*.b|Name|*.c"; Qt wants "Name (*.a *.b);;Name (*.c)".
QString qt_filter(const std::string& filter, int index, QString* selected) {
  QStringList parts = QString::fromStdString(platform::display_text(filter)).split('|');
  QStringList out;
  // Parts go in pairs, so a trailing name without a pattern is dropped, and an empty filter gives
  // an empty string.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pats = parts[i + 1];
    pats.replace(';', ' ');
    QString entry = parts[i] + " (" + pats + ")";
    out << entry;
    // index is 1-based while i steps by two: for index 2 the match is at i = 2, since 2 / 2 + 1 =
    // 2. An index out of range leaves *selected as it was.
    if (i / 2 + 1 == index && selected) *selected = entry;
  }
  return out.join(";;");
}

// The window a box belongs to: the one with the keyboard, else the
// frontmost one shown (a full-screen window that was never given the focus).
QWidget* owner_window() {
  if (QWidget* w = QApplication::activeWindow()) return w;
  QWidget* found = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->isMinimized() || !w->isWindow()) continue;
    Qt::WindowType type = w->windowType();
    // Passes over tool windows and popups, such as the label notice() puts up.
    if (type != Qt::Window && type != Qt::Dialog) continue;
    // The first candidate stands unless a later one is flagged to stay on top; of several such
    // windows the last wins.
    if (!found || (w->windowFlags() & Qt::WindowStaysOnTopHint)) found = w;
  }
  return found;
}

// A box stands above the window it belongs to, even one kept on top, and
// takes the keyboard, with a window manager or without one; afterwards the
// keyboard goes back to that window.
class BoxOnTop {
 public:
  explicit BoxOnTop(QDialog& box) : box_(box), owner_(owner_window()) {
    // Read before setParent, which replaces the window flags with the ones it is given.
    Qt::WindowFlags flags = box.windowFlags();
    if (owner_) {
      box.setParent(owner_, Qt::Dialog);
      box.setWindowModality(Qt::ApplicationModal);
    }
    // The frame of a dialog: a title and a close box, no minimise or
    // maximise (a window manager given no hints offers them all).
    flags &= ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint);
    box.setWindowFlags(flags | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::WindowStaysOnTopHint);
    // Raising and activating need a shown window, and the box is not shown yet. A zero timer fires
    // once exec() has shown it and runs its event loop. With the box as context, the call is
    // dropped if the box goes first.
    QTimer::singleShot(0, &box_, [b = &box_] {
      b->raise();
      b->activateWindow();
    });
  }
  ~BoxOnTop() {
    // The QPointer turns null if the owner was destroyed while the box was open; a hidden owner is
    // left alone.
    if (owner_ && owner_->isVisible()) {
      owner_->raise();
      owner_->activateWindow();
    }
  }

 private:
  QDialog& box_;
  QPointer<QWidget> owner_;
};

// The exec() calls block in a nested event loop, so timers and paints of other windows still run
// meanwhile. BoxOnTop keeps a reference to its dialog, so it must be declared after it and is then
// destroyed first.
class QtResponder : public Responder {
 public:
  int message_box(const MessageBoxRequest& r) override {
    QMessageBox box;
    BoxOnTop on_top(box);
    // A box given no title bears the program's name.
    box.setWindowTitle(r.title.empty() ? QGuiApplication::applicationDisplayName()
                                       : to_qstring(r.title));
    box.setText(to_qstring(r.prompt));
    switch (r.icon()) {
      case vbCritical: box.setIcon(QMessageBox::Critical); break;
      case vbQuestion: box.setIcon(QMessageBox::Question); break;
      case vbExclamation: box.setIcon(QMessageBox::Warning); break;
      case vbInformation: box.setIcon(QMessageBox::Information); break;
      default: break;
    }
    // Pairs each Qt button with the answer it stands for, so the same list serves to add the
    // buttons, pick the default and translate the result.
    struct B { QMessageBox::StandardButton qt; int answer; };
    std::vector<B> buttons;
    switch (r.buttons()) {
      case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
      case vbAbortRetryIgnore:
        buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
      case vbYesNoCancel:
        buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
      case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
      case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
      default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    for (auto& b : buttons) box.addButton(b.qt);
    int def = r.default_answer();
    for (auto& b : buttons)
      if (b.answer == def) box.setDefaultButton(b.qt);
    int chosen = box.exec();
    for (auto& b : buttons)
      if (b.qt == chosen) return b.answer;
    // Closed without a button: Cancel where there is one, else the default.
    for (auto& b : buttons)
      if (b.answer == vbCancel) return vbCancel;
    return def;
  }
  std::optional<std::string> input_box(const InputBoxRequest& r) override {
    QInputDialog dlg;
    BoxOnTop on_top(dlg);
    dlg.setWindowTitle(to_qstring(r.title));
    dlg.setLabelText(to_qstring(r.prompt));
    dlg.setTextValue(to_qstring(r.default_text));
    // Cancel gives nullopt, while OK on an emptied field gives an empty string; InputBox later
    // merges the two.
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return from_qstring(dlg.textValue());
  }
  std::optional<std::string> file_dialog(const FileDialogRequest& r) override {
    QString selected;
    QString filter = qt_filter(r.filter, r.filter_index, &selected);
    // A file name takes precedence over the initial folder as the starting point.
    QString start = QString::fromStdString(r.file_name.empty() ? r.initial_folder : r.file_name);
    QString f = r.save ? QFileDialog::getSaveFileName(owner_window(), to_qstring(r.title), start, filter, &selected)
                       : QFileDialog::getOpenFileName(owner_window(), to_qstring(r.title), start, filter, &selected);
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
  }
  std::optional<std::string> folder_dialog(const FolderRequest& r) override {
    QString f = QFileDialog::getExistingDirectory(owner_window(), to_qstring(r.title), QString::fromStdString(r.start_folder));
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
  }
  std::optional<int32_t> colour_dialog(const ColourRequest& r) override {
    QColorDialog dlg(qcolor_of(r.initial));
    BoxOnTop on_top(dlg);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    QColor c = dlg.selectedColor();
    // Packs the channels as 0x00BBGGRR: red 255, green 128, blue 0 becomes 0x000080FF.
    return RGB(c.red(), c.green(), c.blue());
  }
  void notice(const std::string& text) override {
    auto* label = new QLabel(to_qstring(text));
    label->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Nobody keeps a pointer to the label; closing it frees it, and the timer below closes it
    // after 8 seconds if it is still there.
    label->setAttribute(Qt::WA_DeleteOnClose);
    // Keeps the keyboard with the window the user is working in.
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setMargin(16);
    label->setStyleSheet("background: #ffffe0; color: black; border: 1px solid black;");
    label->show();
    QTimer::singleShot(8000, label, &QWidget::close);
  }
};

std::string shown(const std::string& title, const std::string& prompt) {
  std::string t = platform::display_text(title), p = platform::display_text(prompt);
  return t.empty() ? p : t + ": " + p;
}

// No box is shown: the text goes to stderr and the default is taken.
class UnattendedResponder : public Responder {
 public:
  int message_box(const MessageBoxRequest& r) override {
    int a = r.default_answer();
    std::cerr << shown(r.title, r.prompt) << " [answered " << a << "]\n";
    return a;
  }
  std::optional<std::string> input_box(const InputBoxRequest& r) override {
    std::cerr << shown(r.title, r.prompt) << " [answered \"" << platform::display_text(r.default_text) << "\"]\n";
    return r.default_text;
  }
  std::optional<std::string> file_dialog(const FileDialogRequest& r) override {
    std::cerr << "file dialog " << r.title << " [cancelled]\n";
    return std::nullopt;
  }
  std::optional<std::string> folder_dialog(const FolderRequest& r) override {
    std::cerr << "folder dialog " << r.title << " [cancelled]\n";
    return std::nullopt;
  }
  std::optional<int32_t> colour_dialog(const ColourRequest&) override {
    std::cerr << "colour dialog [cancelled]\n";
    return std::nullopt;
  }
  void notice(const std::string& text) override { std::cerr << platform::display_text(text) << "\n"; }
};

bool has_screen() {
  // Without an application object, or with one that is not a QApplication, widgets cannot be
  // created, so this counts as no screen.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  QString p = QGuiApplication::platformName();
  return p != "offscreen" && p != "minimal";
}

}  // namespace

std::unique_ptr<Responder> make_qt_responder() { return std::make_unique<QtResponder>(); }
std::unique_ptr<Responder> make_unattended_responder() { return std::make_unique<UnattendedResponder>(); }

// The reference to an installed responder lasts until the next set_responder or set_unattended,
// which destroys it; do not keep it across those calls.
Responder& responder() {
  if (slot()) return *slot();
  static QtResponder qt;
  static UnattendedResponder unattended;
  if (has_screen()) return qt;
  return unattended;
}

void set_responder(std::unique_ptr<Responder> r) { slot() = std::move(r); }
// Overrides the default choice even where a screen is present, until another responder is set.
void set_unattended() { slot() = make_unattended_responder(); }

void Notice(const std::string& text) { responder().notice(text); }

int MsgBox(const std::string& prompt, int style, const std::string& title) {
  // The request takes title before style, the reverse of this function's parameters.
  return responder().message_box(MessageBoxRequest{prompt, title, style});
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& default_text) {
  return responder().input_box(InputBoxRequest{prompt, title, default_text}).value_or(std::string());
}

std::string browse_folder(const std::string& title, const std::string& start_folder) {
  return responder().folder_dialog(FolderRequest{title, start_folder}).value_or(std::string());
}

std::optional<int32_t> choose_colour(int32_t initial, int flags) {
  return responder().colour_dialog(ColourRequest{initial, flags});
}

// FileName goes in as the starting point and is overwritten on success alone, so a second call
// starts from the last choice. The closing false asks for an open dialog; ShowSave passes true.
bool CommonDialog::ShowOpen() {
  auto r = responder().file_dialog(FileDialogRequest{DialogTitle, Filter, InitDir, FileName, FilterIndex, false});
  if (!r) return false;
  FileName = *r;
  return true;
}
bool CommonDialog::ShowSave() {
  auto r = responder().file_dialog(FileDialogRequest{DialogTitle, Filter, InitDir, FileName, FilterIndex, true});
  if (!r) return false;
  FileName = *r;
  return true;
}
// Color is both the initial colour and the result, and keeps its value on Cancel.
bool CommonDialog::ShowColor() {
  auto r = responder().colour_dialog(ColourRequest{Color, Flags});
  if (!r) return false;
  Color = *r;
  return true;
}
std::string CommonDialog::FileTitle() const { return platform::name_part(FileName); }

}  // namespace platform::ui
