/*
 * Builds, for a given skin file name, a list of elements that can each be filled with test values
 * and read back as text. screen_elements_of picks the records of the file and appends them in file
 * order; dress then writes values derived from a seed into them, and looks reads them back in the
 * same order, so two readings can be compared entry by entry. The elements hold references to the
 * controls and picture names of the Restyler they were built from, which must outlive them.
 * Dressing with another seed between a save and a load makes values that the load did not restore
 * visible.
 */
#pragma once
// The controls and values each of the genre, genre bar, search choice,
// queue, play options, PIN pad and decades chooser files holds, as the
// tests dress them with values of their own for a seed and look at what
// the file carries of them.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/record_bindings.h"
#include "files/tests/skin_file_tests.h"
#include "shell/restyler.h"

namespace restyler::testing {

// A pair of closures over the same control: look reads back each value that dress sets, so a value
// lost on the way changes the text. what names the element for messages.
struct Element {
  std::string what;
  std::function<void(int seed)> dress;
  std::function<std::string()> look;
};


// The adding methods number the records as they come, and that number k goes into the values, so
// two records of one file differ even under the same seed. Reordering the calls changes the
// values.
class Elements {
 public:
  std::vector<Element> v;

  // A button record: caption, style values, place and size, picture name.
  void button(const std::string& what, Button& b, std::string& name) {
    // Taken when the element is added and captured by value, so later dressings reuse it. With
    // seed 1, k = 1 gives the caption "Play, now 1" with a comma, k = 2 gives "  spaced 1" with
    // leading spaces, and k = 3 gives the plain "B31".
    const int k = next();
    v.push_back({what,
                 [&b, &name, k](int seed) {
                   // Captions that only read back whole because they are quoted.
                   b.set_Caption(k % 4 == 1   ? "Play, now " + num(seed)
                                 : k % 4 == 2 ? "  spaced " + num(seed)
                                              : "B" + num(k * 10 + seed));
                   // The remainder keeps shapes within 0 to 6. Shape 7 takes its outline only with
                   // a picture, and dressing sets a picture name but no picture.
                   b.set_ButtonShape((k + seed) % 7);
                   b.set_ButtonStyle((k + seed) % 8);
                   b.set_BackColor(0x010203 * k + seed);
                   // Seed 1 gives a negative 32-bit value with the high bit set; other seeds give
                   // a positive one that depends on k alone.
                   b.set_ForeColor(seed == 1 ? int32_t(0x8000000F) : 0x203040 + k);
                   b.set_GradientColor(0x00FF0000 + k * 7 + seed);
                   b.set_GradientMode((k + seed) % 5);
                   ButtonRecord r(b);
                   r.set_Height(20.5f + float(seed));
                   r.set_Width(40 + float(k + seed));
                   // The remainders keep positions small, and quarters are exact in a float. For k
                   // = 3 and seed 1, Top is 9 + 1 + .25 = 10.25 and Left is 15 + 2 = 17.
                   r.set_Top(3 * float(k % 200) + float(seed) + .25f);
                   r.set_Left(5 * float(k % 150) + 2 * float(seed));
                   name = "\\images\\b" + num(k) + "_" + num(seed) + ".bmp";
                 },
                 [&b, &name] {
                   // Place and size are read through the same record type that set them, so both
                   // closures speak of the same measures.
                   ButtonRecord r(b);
                   return b.Caption() + "|" + num(b.ButtonShape()) + "|" + num(b.ButtonStyle()) + "|" +
                          num(b.BackColor()) + "|" + num(b.ForeColor()) + "|" + num(b.GradientColor()) + "|" +
                          num(b.GradientMode()) + "|" + num(r.Top()) + "," + num(r.Left()) + "," +
                          num(r.Height()) + "," + num(r.Width()) + "|" + name;
                 }});
  }
  // count may be less than N when a file stores the rest of a group elsewhere, as genre.ini does
  // with nxButtons_H35. It must not exceed N, since names is indexed without a check.
  template <size_t N>
  void buttons(const std::string& what, Buttons& group, std::array<std::string, N>& names, int count = int(N)) {
    for (int i = 0; i < count; ++i) button(what + "(" + num(i) + ")", group[i], names[size_t(i)]);
  }
  // Colours, place and size, the font's name and size.
  void label(const std::string& what, platform::ui::Control& c) {
    const int k = next();
    v.push_back({what,
                 [&c, k](int seed) {
                   c.set_BackColor(0x000100 * k + seed);
                   // Labels turn negative at seed 2 where buttons do so at seed 1, so either of
                   // these seeds gives a file with both labels and buttons colours of both signs.
                   c.set_ForeColor(seed == 2 ? int32_t(0x80000012) : 0x123456 + k);
                   ControlRecord r(c);
                   r.set_Top(2 * float(k % 200) + float(seed));
                   r.set_Left(float(k) + 10 * float(seed) + .5f);
                   r.set_Height(15 + float(seed));
                   // Shrinks as the seed grows while the other measures grow: k = 4 and seed 1
                   // give Left 14.5 and Width 103.
                   r.set_Width(100 + float(k) - float(seed));
                   c.set_FontName(seed == 1 ? "Arial" : "Courier New");
                   // Sizes step through 0, .25 and .5 above a whole number; k = 4 and seed 1 give
                   // 9.25.
                   c.set_FontSize(8 + float(seed) + float(k % 3) * .25f);
                 },
                 [&c] {
                   ControlRecord r(c);
                   return num(c.BackColor()) + "|" + num(c.ForeColor()) + "|" + num(r.Top()) + "," + num(r.Left()) +
                          "," + num(r.Height()) + "," + num(r.Width()) + "|" + c.FontName() + "|" +
                          num(c.FontSize());
                 }});
  }
  void labels(const std::string& what, Labels& group, int count) {
    for (int i = 0; i < count; ++i) label(what + "(" + num(i) + ")", group[i]);
  }
  // Top, Left, Height, Width alone.
  void geometry(const std::string& what, platform::ui::Control& c) {
    // For k = 5 and seed 1 the place is Top 6, Left 11.5, Height 31 and Width 66.
    const int k = next();
    v.push_back({what,
                 [&c, k](int seed) {
                   ControlRecord r(c);
                   r.set_Top(float(k) + float(seed));
                   r.set_Left(2 * float(k) + float(seed) + .5f);
                   r.set_Height(30 + float(seed));
                   r.set_Width(60 + float(k + seed));
                 },
                 [&c] {
                   ControlRecord r(c);
                   return num(r.Top()) + "," + num(r.Left()) + "," + num(r.Height()) + "," + num(r.Width());
                 }});
  }
  void name(const std::string& what, std::string& n) {
    // what is part of the file name, so backgrounds differ without taking a number from next(),
    // and adding one leaves the values of the other records alone. what is copied into the
    // closure; n is a reference.
    v.push_back({what, [&n, what](int seed) { n = "\\images\\" + what + num(seed) + ".jpg"; }, [&n] { return n; }});
  }
  void list_index(const std::string& what, platform::ui::ComboBox& combo) {
    // Alternates between the first two entries: seeds 1 and 2 differ, seeds 1 and 3 do not. The
    // box needs at least two entries.
    v.push_back({what, [&combo](int seed) { combo.set_ListIndex(seed % 2); },
                 [&combo] { return num(combo.ListIndex()); }});
  }

 private:
  int next() { return k_++; }
  // Starts at 1 so that the products with k in the colours and places are not zero for the first
  // record.
  int k_ = 1;
};

// What each file holds, in its order.
inline Elements screen_elements_of(Restyler& app, const std::string& file) {
  auto& f = app.form1;
  auto& n = app.st.names;
  auto& bg = app.st.backgrounds;
  Elements e;
  if (file == "genre.ini") {
    // Line 1, the navigation style, is nav.ini's: written, never read.
    e.name("background_genre", bg.background_genre);
    e.labels("Label20", f.Label20, 28);
    // Only the first two of the three; the third stands after the nxButtons_H46 group in the file
    // and is added below.
    e.buttons("nxButtons_H35", f.nxButtons_H35, n.image_names_H35, 2);
    e.buttons("nxButtons_H46", f.nxButtons_H46, n.image_names_H46);
    e.button("nxButtons_H35(2)", f.nxButtons_H35[2], n.image_names_H35[2]);
  } else if (file == "genre_bar.ini") {
    e.list_index("genre style", app.form4.Combo5);
    e.geometry("Picture12(0)", f.Picture12[0]);
    e.buttons("nxButtons_H39", f.nxButtons_H39, n.image_names_H39);
  } else if (file == "search_choice.ini") {
    e.name("background_search_choice", bg.background_search_choice);
    e.geometry("Picture1(14)", f.Picture1[search_choice_screen]);
    e.buttons("nxButtons_H25", f.nxButtons_H25, n.image_names_H25);
    e.label("Label39", f.Label39);
    e.button("nxButtons_H14", f.nxButtons_H14, n.image_names_H14);
  } else if (file == "queue.ini") {
    e.buttons("nxButtons_H18", f.nxButtons_H18, n.image_names_H18);
    e.buttons("nxButtons_H37", f.nxButtons_H37, n.image_names_H37);
    e.label("Label13", f.Label13);
    for (int i = 0; i < 5; ++i) e.geometry("Picture10(" + num(i) + ")", f.Picture10[i]);
    e.labels("Label21", f.Label21, 4);
    e.labels("Label22", f.Label22, 2);
    e.labels("Label23", f.Label23, 5);
    e.labels("Label24", f.Label24, 5);
    e.labels("Label25", f.Label25, 5);
    e.labels("Label26", f.Label26, 5);
  } else if (file == "play_options.ini") {
    e.geometry("Picture4", f.Picture4);
    e.labels("Label33", f.Label33, 4);
    e.buttons("nxButtons_H41", f.nxButtons_H41, n.image_names_H41);
    e.labels("Label34", f.Label34, 3);
    // Unlike the other files with a background here, this one keeps its background and its
    // screen's place at the end.
    e.name("background_play_options", bg.background_play_options);
    e.geometry("Picture1(15)", f.Picture1[play_options_screen]);
  } else if (file == "pin_screen.ini") {
    e.name("background_pin_screen", bg.background_pin_screen);
    e.geometry("Picture1(16)", f.Picture1[pin_screen]);
    e.label("Label38", f.Label38);
    e.buttons("nxButtons_H43", f.nxButtons_H43, n.image_names_H43);
  } else if (file == "decades_year.ini") {
    e.name("background_decades_year", bg.background_decades_year);
    e.buttons("nxButtons_H44", f.nxButtons_H44, n.image_names_H44);
    e.labels("Label40", f.Label40, 6);
    e.geometry("Picture1(17)", f.Picture1[decades_year_screen]);
    e.button("nxButtons_H45", f.nxButtons_H45, n.image_names_H45);
  } else if (file == "decades_month.ini") {
    e.name("background_decades_month", bg.background_decades_month);
    e.buttons("nxButtons_H48", f.nxButtons_H48, n.image_names_H48);
    e.geometry("Picture1(19)", f.Picture1[decades_month_screen]);
    e.button("nxButtons_H47", f.nxButtons_H47, n.image_names_H47);
  } else if (file == "decades_selector.ini") {
    e.name("background_decades_selector", bg.background_decades_selector);
    e.geometry("Picture1(18)", f.Picture1[decades_chart_screen]);
    for (int i = 0; i < 6; ++i) e.geometry("Picture16(" + num(i) + ")", f.Picture16[i]);
    e.labels("Label43", f.Label43, 6);
    e.button("nxButtons_H15", f.nxButtons_H15, n.image_names_H15);
  }
  return e;
}

// Entry i belongs to e.v[i], so a difference at i can be reported with that element's name.
inline std::vector<std::string> looks(const Elements& e) {
  std::vector<std::string> out;
  for (const auto& el : e.v) out.push_back(el.look());
  return out;
}
// The list can be const because the closures write through their references to the controls, not
// into the list.
inline void dress(const Elements& e, int seed) {
  for (const auto& el : e.v) el.dress(seed);
}

}  // namespace restyler::testing
