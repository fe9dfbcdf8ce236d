/*
 * Wraps a progress bar, a slider and a month calendar whose state lives in the control's own
 * fields. The range setters bring those fields into order first, then apply() pushes them to the
 * Qt widget. Input travels the other way: lambdas on Qt's signals call user_move and user_pick,
 * which store the new value before they raise events. While apply() writes to a slider or
 * calendar, setting_ is up, so the widget's signals are not taken for the user's.
 */
#include "platform/ui/common_controls.h"

#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QProgressBar>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace platform::ui {

// ---- ProgressBar ---------------------------------------------------------

ProgressBar::ProgressBar(Container* parent) : Control(parent) {
  auto* p = new QProgressBar;
  p->setRange(0, 10000);
  p->setTextVisible(false);
  attach(p, true);
  apply();
}
// Maps Min..Max onto the widget's fixed 0..10000 steps, as QProgressBar holds integers: 12.5 in
// 0..100 gives 1250. An empty range shows an empty bar instead of dividing by zero.
void ProgressBar::apply() {
  double span = max_ - min_;
  int v = span > 0 ? int(std::lround((value_ - min_) / span * 10000)) : 0;
  static_cast<QProgressBar*>(widget_)->setValue(std::clamp(v, 0, 10000));
}
void ProgressBar::set_Min(float v) {
  min_ = v;
  // The newer bound drags the other along, because std::clamp is undefined for a reversed range.
  // Min 150 on a bar of 0..100 leaves 150..150.
  if (max_ < min_) max_ = min_;
  value_ = std::clamp(value_, min_, max_);
  apply();
}
void ProgressBar::set_Max(float v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  value_ = std::clamp(value_, min_, max_);
  apply();
}
void ProgressBar::set_Value(float v) {
  value_ = std::clamp(v, min_, max_);
  apply();
}
void ProgressBar::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const ProgressBar*>(&other)) {
    // Copied as a set, so nothing is clamped against this bar's old range on the way.
    min_ = o->min_;
    max_ = o->max_;
    value_ = o->value_;
    apply();
  }
}

// ---- CommonSlider --------------------------------------------------------

CommonSlider::CommonSlider(Container* parent) : Control(parent) {
  auto* s = new QSlider(Qt::Horizontal);
  s->setTickPosition(QSlider::TicksBelow);
  attach(s, false);
  QObject::connect(s, &QSlider::valueChanged, s, [this, s](int v) {
    if (!setting_) user_move(v, s->isSliderDown());
  });
  // The steps of a drag raise Scroll only; Change comes once, here, when the handle is let go.
  QObject::connect(s, &QSlider::sliderReleased, s, [this] {
    if (Change) Change();
  });
  apply();
}
void CommonSlider::apply() {
  auto* s = static_cast<QSlider*>(widget_);
  // Setting a new range can move the widget's value by itself, so the whole push runs under
  // setting_.
  setting_ = true;
  s->setOrientation(orientation_ == ccOrientationVertical ? Qt::Vertical : Qt::Horizontal);
  s->setRange(min_, max_);
  s->setSingleStep(small_change_);
  s->setPageStep(large_change_);
  s->setTickInterval(tick_frequency_);
  s->setValue(value_);
  setting_ = false;
}
void CommonSlider::set_Min(int v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  value_ = std::clamp(value_, min_, max_);
  apply();
}
void CommonSlider::set_Max(int v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  value_ = std::clamp(value_, min_, max_);
  apply();
}
void CommonSlider::set_Value(int v) {
  value_ = std::clamp(v, min_, max_);
  apply();
}
void CommonSlider::set_SmallChange(int v) { small_change_ = v; apply(); }
void CommonSlider::set_LargeChange(int v) { large_change_ = v; apply(); }
void CommonSlider::set_TickFrequency(int v) { tick_frequency_ = v; apply(); }
void CommonSlider::set_Orientation(int v) { orientation_ = v; apply(); }

void CommonSlider::user_move(int value, bool dragging) {
  value = std::clamp(value, min_, max_);
  bool changed = value != value_;
  value_ = value;
  // The widget differs when this is called directly rather than from its signal.
  if (value != static_cast<QSlider*>(widget_)->value()) apply();
  if (dragging) {
    if (Scroll) Scroll();
  } else if (changed && Change) {
    Change();
  }
}

void CommonSlider::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const CommonSlider*>(&other)) {
    min_ = o->min_;
    max_ = o->max_;
    value_ = o->value_;
    small_change_ = o->small_change_;
    large_change_ = o->large_change_;
    tick_frequency_ = o->tick_frequency_;
    orientation_ = o->orientation_;
    apply();
  }
}

// ---- Calendar ------------------------------------------------------------

namespace {
// Holds the month view, which is made when the calendar is first shown:
// making it looks its arrows up in the icon themes, most of the cost of a
// calendar on a screen nobody has opened yet.
class CalendarHost : public QWidget {
 public:
  explicit CalendarHost(std::function<void()> first_shown) : first_shown_(std::move(first_shown)) {}
 protected:
  bool event(QEvent* e) override {
    // The callback is taken out of the member before it runs, so no later show event can make a
    // second view.
    if (e->type() == QEvent::Show && first_shown_) std::exchange(first_shown_, nullptr)();
    return QWidget::event(e);
  }
  void resizeEvent(QResizeEvent*) override {
    for (QObject* o : children())
      if (auto* w = qobject_cast<QCalendarWidget*>(o)) w->setGeometry(rect());
  }
 private:
  std::function<void()> first_shown_;
};
}  // namespace

Calendar::Calendar(Container* parent) : Control(parent) {
  attach(new CalendarHost([this] { make_view(); }), false);
  Today();
}

void Calendar::make_view() {
  auto* c = new QCalendarWidget(widget_);
  c->setGridVisible(true);
  // The host may have been sized before there was a view to pass the size on to.
  c->setGeometry(widget_->rect());
  widget_->setFocusProxy(c);
  QObject::connect(c, &QCalendarWidget::clicked, c, [this](const QDate& d) {
    if (!setting_) user_pick(platform::DateTime{d.year(), d.month(), d.day()});
  });
  QObject::connect(c, &QCalendarWidget::activated, c, [this](const QDate&) { raise_DblClick(); });
  // Must be set before apply(), which does nothing without a view; the date stored so far then
  // appears.
  view_ = c;
  apply();
  c->show();
}

void Calendar::apply() {
  if (!view_) return;
  setting_ = true;
  view_->setSelectedDate(QDate(value_.year, value_.month, value_.day));
  setting_ = false;
}

void Calendar::set_Value(const platform::DateTime& d) {
  // An impossible date such as 31 April leaves the old one in place.
  if (!QDate::isValid(d.year, d.month, d.day)) return;
  value_ = platform::DateTime{d.year, d.month, d.day};
  apply();
}
void Calendar::set_Year(int v) {
  QDate q(v, value_.month, 1);
  if (!q.isValid()) return;
  // The day is cut to the target month's length: 29 February 2024 moved to 2023 becomes the 28th.
  set_Value({v, value_.month, std::min(value_.day, q.daysInMonth())});
}
void Calendar::set_Month(int v) {
  QDate q(value_.year, v, 1);
  if (!q.isValid()) return;
  set_Value({value_.year, v, std::min(value_.day, q.daysInMonth())});
}
void Calendar::set_Day(int v) { set_Value({value_.year, value_.month, v}); }
void Calendar::Today() { set_Value(platform::today()); }

// Click comes even when the same date is picked again; the other events need a change. NewMonth
// also follows a change of year alone, as from March 2023 to March 2024.
void Calendar::user_pick(const platform::DateTime& d) {
  if (!QDate::isValid(d.year, d.month, d.day)) return;
  platform::DateTime old = value_;
  set_Value(d);
  raise_Click();
  if (value_ != old && AfterUpdate) AfterUpdate();
  if (value_.year != old.year && NewYear) NewYear();
  if ((value_.month != old.month || value_.year != old.year) && NewMonth) NewMonth();
}

}  // namespace platform::ui
