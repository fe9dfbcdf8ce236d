#pragma once
// The progress bar, the common slider and the month calendar.
#include "platform/runtime/clock.h"
#include "platform/ui/core.h"

class QCalendarWidget;

namespace platform::ui {

class ProgressBar : public Control {
 public:
  explicit ProgressBar(Container* parent);
  float Min() const { return min_; }
  void set_Min(float v);
  float Max() const { return max_; }
  void set_Max(float v);
  // Kept within Min..Max.
  float Value() const { return value_; }
  void set_Value(float v);
  void copy_properties_from(const Control& other) override;

 private:
  void apply();
  float min_ = 0, max_ = 100, value_ = 0;
};

enum Orientations { ccOrientationHorizontal = 0, ccOrientationVertical = 1 };

// The common controls' slider (not the skinned one). Value set in code
// raises nothing; a user's move raises Scroll while dragging and Change.
class CommonSlider : public Control {
 public:
  explicit CommonSlider(Container* parent);
  int Min() const { return min_; }
  void set_Min(int v);
  int Max() const { return max_; }
  void set_Max(int v);
  int Value() const { return value_; }
  void set_Value(int v);
  int SmallChange() const { return small_change_; }
  void set_SmallChange(int v);
  int LargeChange() const { return large_change_; }
  void set_LargeChange(int v);
  int TickFrequency() const { return tick_frequency_; }
  void set_TickFrequency(int v);
  int Orientation() const { return orientation_; }
  void set_Orientation(int v);
  void copy_properties_from(const Control& other) override;

  std::function<void()> Scroll;
  std::function<void()> Change;

  void user_move(int value, bool dragging = false);

 private:
  void apply();
  int min_ = 0, max_ = 10, value_ = 0, small_change_ = 1, large_change_ = 5, tick_frequency_ = 1;
  int orientation_ = ccOrientationHorizontal;
  bool setting_ = false;
};

// A month calendar. Setting the date in code raises nothing; a user's pick
// raises Click (and NewMonth/NewYear when those change).
class Calendar : public Control {
 public:
  explicit Calendar(Container* parent);
  platform::DateTime Value() const { return value_; }
  void set_Value(const platform::DateTime& d);  // the time of day is dropped
  int Year() const { return value_.year; }
  void set_Year(int v);
  int Month() const { return value_.month; }
  void set_Month(int v);
  int Day() const { return value_.day; }
  void set_Day(int v);
  void Today();

  std::function<void()> AfterUpdate;
  std::function<void()> NewMonth;
  std::function<void()> NewYear;

  void user_pick(const platform::DateTime& d);

 private:
  void apply();
  // The month view, made when the calendar is first shown.
  void make_view();
  QCalendarWidget* view_ = nullptr;
  platform::DateTime value_;
  bool setting_ = false;
};

}  // namespace platform::ui
