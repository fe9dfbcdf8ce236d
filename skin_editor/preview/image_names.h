#pragma once
// The picture names the skin files carry for the preview's buttons and
// screens: one global per button group (an entry per member, or one text
// for a single button) and one per screen whose background its own file
// names. A name is "\" folder "\" file, relative to the skin's folder;
// empty means no picture. Readers set them whether or not the file is
// there, the pickers set them, the writers print them unchanged.
#include <array>
#include <string>

namespace restyler {

struct ButtonImageNames {
  std::array<std::string, 9> image_names_H1;
  std::array<std::string, 5> image_names_H2;
  std::array<std::string, 3> image_names_H3;
  std::array<std::string, 6> image_names_H4;  // 5: the spin button (spin.ini)
  std::array<std::string, 2> image_names_H5;
  std::array<std::string, 28> image_names_H6;
  std::array<std::string, 4> image_names_H7;
  std::array<std::string, 2> image_names_H8;
  std::string image_names_H9;
  std::array<std::string, 2> image_names_H10;
  std::string image_names_H11;
  std::array<std::string, 5> image_names_H12;
  std::array<std::string, 3> image_names_H13;  // 2: nxButtons_H19
  std::string image_names_H14;
  std::string image_names_H15;
  std::array<std::string, 2> image_names_H16;
  std::array<std::string, 2> image_names_H17;
  std::array<std::string, 2> image_names_H18;
  std::string image_names_H21;
  std::array<std::string, 28> image_names_H22;  // 26, 27: nxButtons_H23
  std::array<std::string, 5> image_names_H24;
  std::array<std::string, 3> image_names_H25;
  std::array<std::string, 5> image_names_H26;
  std::string image_names_H27;
  std::array<std::string, 2> image_names_H28;
  std::array<std::string, 3> image_names_H29;
  std::array<std::string, 8> image_names_H30;
  std::string image_names_H31;
  std::string image_names_H32;
  std::string image_names_H33;
  std::array<std::string, 2> image_names_H34;
  std::array<std::string, 3> image_names_H35;
  std::array<std::string, 10> image_names_H36;
  std::array<std::string, 8> image_names_H37;
  std::array<std::string, 27> image_names_H38;
  std::array<std::string, 10> image_names_H39;
  std::string image_names_H40;
  std::array<std::string, 5> image_names_H41;
  std::array<std::string, 3> image_names_H42;
  std::array<std::string, 10> image_names_H43;
  std::array<std::string, 57> image_names_H44;
  std::string image_names_H45;
  std::array<std::string, 3> image_names_H46;
  std::string image_names_H47;
  std::array<std::string, 12> image_names_H48;
};

struct ScreenBackgroundNames {
  std::string background_search_res;
  std::string background_jumptoletter;
  std::string background_genre;
  std::string background_search_choice;
  std::string background_play_options;
  std::string background_pin_screen;
  std::string background_decades_year;
  std::string background_decades_selector;
  std::string background_decades_month;
  std::string image_name_Picture17;  // the now-playing picture frame
};

}  // namespace restyler
