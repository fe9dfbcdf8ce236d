#pragma once
// A top-level window. A window class derives from Form, holds its controls
// as members and overrides the Form_* events it handles.
#include "platform/ui/core.h"

namespace platform::ui {

enum FormBorderStyles {
  vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3,
  vbFixedToolWindow = 4, vbSizableToolWindow = 5
};
enum ShowModes { vbModeless = 0, vbModal = 1 };
enum WindowStates { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum StartUpPositions { vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2, vbStartUpWindowsDefault = 3 };
enum UnloadModes { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };

class Form : public Container {
 public:
  Form();
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // ---- life ----
  // Runs Form_Load once until the next unload. Controls exist from construction.
  void Load();
  bool Loaded() const { return loaded_; }
  // Asks Form_QueryUnload then Form_Unload; either may cancel. Returns true
  // when the form was unloaded (hidden, Form_Load will run again on the next Load).
  bool Unload(int unload_mode = vbFormCode);
  // Loads when needed and shows. vbModal runs a nested loop until the form is
  // hidden or unloaded (when modal loops are enabled).
  void Show(int modal = vbModeless);
  void Hide();
  bool Visible() const;
  void set_Visible(bool v);
  bool Enabled() const;
  void set_Enabled(bool v);

  // ---- window ----
  const std::string& Caption() const { return caption_; }
  void set_Caption(const std::string& v);
  int BorderStyle() const { return border_style_; }
  void set_BorderStyle(int v);  // vbBSNone is a frameless window
  bool ShowInTaskbar() const { return show_in_taskbar_; }
  void set_ShowInTaskbar(bool v);
  bool TopMost() const { return top_most_; }
  void set_TopMost(bool v);
  bool ControlBox() const { return control_box_; }
  void set_ControlBox(bool v);
  bool MaxButton() const { return max_button_; }
  void set_MaxButton(bool v);
  bool MinButton() const { return min_button_; }
  void set_MinButton(bool v);
  int WindowState() const;
  void set_WindowState(int v);
  int StartUpPosition() const { return startup_position_; }
  void set_StartUpPosition(int v);  // vbStartUpScreen centres it at each first show
  void CenterOnScreen();
  // A form whose outer size is larger than the screen's free area is shown
  // through a scrolling frame that fits that area; its own size, the places
  // of its controls and its mouse coordinates stay what they are.
  bool ScrollsToFitScreen() const { return frame_ != nullptr; }
  void set_ScrollsToFitScreen(bool v);
  // An owned form is kept above its owner by the window manager (a
  // transient window), so a click on the owner does not cover it.
  void set_Owner(Form* owner);

  // Outer place and size in twips, stored as set. The inside size follows
  // Width and Height (the window manager adds its frame outside).
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void set_Left(float v);
  void set_Top(float v);
  void set_Width(float v);
  void set_Height(float v);
  void Move(float left);
  void Move(float left, float top);
  void Move(float left, float top, float width);
  void Move(float left, float top, float width, float height);

  int32_t BackColor() const { return back_color_; }
  void set_BackColor(int32_t c);
  int32_t ForeColor() const { return fore_color_; }
  void set_ForeColor(int32_t c);
  const Font& font() const { return font_; }
  void set_font(const Font& f);
  // The background picture, drawn at the top-left corner, unscaled.
  const QImage& Picture() const { return picture_; }
  void set_Picture(const QImage& p);
  const QImage& Icon() const { return icon_; }
  void set_Icon(const QImage& p);

  int MousePointer() const { return mouse_pointer_; }
  void set_MousePointer(int p);
  const QImage& MouseIcon() const { return mouse_icon_; }
  void set_MouseIcon(const QImage& icon);
  // The form sees key events of its controls first.
  bool KeyPreview() const { return key_preview_; }
  void set_KeyPreview(bool v) { key_preview_ = v; }
  const std::string& Tag() const { return tag_; }
  void set_Tag(const std::string& v) { tag_ = v; }

  void Refresh();
  void ZOrder(int position = vbBringToFront);
  void SetFocus();
  WId hWnd() const;
  void set_region(const QRegion& pixels);
  void clear_region();

  // ---- events (override what the window handles) ----
  virtual void Form_Load() {}
  virtual void Form_QueryUnload(int& cancel, int unload_mode) { (void)cancel; (void)unload_mode; }
  virtual void Form_Unload(int& cancel) { (void)cancel; }
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Resize() {}
  virtual void Form_Paint() {}
  virtual void Form_Click() {}
  virtual void Form_DblClick() {}
  virtual void Form_MouseDown(int button, int shift, float x, float y) { (void)button; (void)shift; (void)x; (void)y; }
  virtual void Form_MouseMove(int button, int shift, float x, float y) { (void)button; (void)shift; (void)x; (void)y; }
  virtual void Form_MouseUp(int button, int shift, float x, float y) { (void)button; (void)shift; (void)x; (void)y; }
  virtual void Form_KeyDown(int& key_code, int shift) { (void)key_code; (void)shift; }
  virtual void Form_KeyPress(int& key_ascii) { (void)key_ascii; }
  virtual void Form_KeyUp(int& key_code, int shift) { (void)key_code; (void)shift; }

  // ---- platform ----
  QWidget* client_widget() const override;
  Form* owner_form() override { return this; }
  QWidget* window() const;
  // The window the window manager sees: the scrolling frame when there is one.
  QWidget* top_level() const;

 private:
  friend class FormWindow;
  friend class FormFrame;
  void fit_frame();
  void apply_owner();
  void relink_owned_once_exposed();
  void apply_flags();
  void apply_geometry();
  void apply_pointer();
  void apply_palette();
  bool user_close();  // the close box: returns true when the window may close

  bool placed_ = false;  // a position was given: until then the window manager places it
  QWidget* window_ = nullptr;
  QWidget* frame_ = nullptr;  // the scrolling frame, when the form has one
  Form* owner_ = nullptr;
  std::vector<Form*> owned_;
  bool loaded_ = false, in_unload_ = false, centred_ = false;
  std::string caption_, tag_;
  int border_style_ = vbSizable;
  bool show_in_taskbar_ = true, top_most_ = false, control_box_ = true;
  bool max_button_ = true, min_button_ = true, key_preview_ = false;
  int startup_position_ = vbStartUpWindowsDefault;
  float left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
  int32_t back_color_ = vbButtonFace, fore_color_ = vbButtonText;
  Font font_;
  QImage picture_, icon_, mouse_icon_;
  int mouse_pointer_ = vbDefault;
};

}  // namespace platform::ui
