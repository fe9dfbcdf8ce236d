#pragma once
// The preview form: every screen of the player mocked up with the same
// kinds of controls. Its controls are the skin being edited; the skin-file
// readers put a skin into them and the writers print them back.
//
// Every container measures in pixels (the layout is written in twips and
// then switched), so every place and size a skin file holds is pixels of
// the element's container.
#include <string_view>
#include <vector>

#include "controls/button/button.h"
#include "platform/ui/ui.h"
#include "preview/button_groups.h"
#include "preview/element_groups.h"

namespace restyler {

struct Restyler;

namespace ui = platform::ui;
using Button = controls::nxButtons_H;
using Buttons = ui::ControlArray<controls::nxButtons_H>;
using Labels = ui::ControlArray<ui::Label>;
using Pictures = ui::ControlArray<ui::PictureBox>;
using Images = ui::ControlArray<ui::Image>;

// Screen panels, in the order of the Tools window's "Edit Section" list.
enum Screen {
  main_screen = 0, history_screen, top20_screen, search_screen, queue_screen, options_screen,
  decades_screen, carousel_screen, now_playing_screen, album_view, track_list_screen,
  search_results_screen, jump_screen, genre_screen, search_choice_screen, play_options_screen,
  pin_screen, decades_year_screen, decades_chart_screen, decades_month_screen,
  screen_count
};

inline constexpr int kCoverSlots = 51;     // slots 0 to 50
inline constexpr int kDesignedSlots = 12;  // 0 to 11 exist on the form

class Form1 : public ui::Form {
 public:
  explicit Form1(Restyler& app);
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

  Restyler& app;

  // ---- on the form itself ----
  Pictures Picture1{this, screen_count};  // the screen panels
  Pictures Picture2{this, 8};             // the bars: 0 menu, 1 player, 6 hidden
  Pictures Picture12{this, 1};            // the genre selection bar
  ui::PictureBox Picture18{this};         // the progress bar
  Labels Label4{this, 5};
  Labels Label27{this, 2};
  ui::Label Label41{this};
  ui::CommonDialog CommonDialog1;

  // ---- menu bar and player bar ----
  Buttons nxButtons_H1{&Picture2[0], 9};
  Buttons nxButtons_H2{&Picture2[1], 5};
  ui::PictureBox Picture6{&Picture2[1]};

  // ---- history ----
  Pictures Picture5{&Picture1[history_screen], 9};
  Labels Label11{&Picture1[history_screen], 9};
  ui::Label Label12{&Picture1[history_screen]};
  Buttons nxButtons_H24{&Picture1[history_screen], 5};

  // ---- Top 20 ----
  Pictures Picture11{&Picture1[top20_screen], 10};
  Labels Label8{&Picture1[top20_screen], 10};
  Labels Label35{&Picture1[top20_screen], 10};
  Labels Label36{&Picture1[top20_screen], 10};
  Labels Label37{&Picture1[top20_screen], 10};
  Buttons nxButtons_H13{&Picture1[top20_screen], 2};
  Button nxButtons_H19{&Picture1[top20_screen], "nxButtons_H19"};
  Buttons nxButtons_H29{&Picture1[top20_screen], 3};

  // ---- search ----
  Labels Label19{&Picture1[search_screen], 4};
  ui::Label Label32{&Picture1[search_screen]};
  Buttons nxButtons_H6{&Picture1[search_screen], 28};
  Buttons nxButtons_H7{&Picture1[search_screen], 4};
  Button nxButtons_H9{&Picture1[search_screen], "Back"};
  Buttons nxButtons_H36{&Picture1[search_screen], 10};
  Buttons nxButtons_H20{&Picture1[search_screen], 4};  // no handlers at all

  // ---- queue ----
  Pictures Picture10{&Picture1[queue_screen], 5};
  Labels Label21{&Picture1[queue_screen], 4};
  Labels Label22{&Picture1[queue_screen], 2};
  Labels Label23{&Picture1[queue_screen], 5};
  Labels Label24{&Picture1[queue_screen], 5};
  Labels Label25{&Picture1[queue_screen], 5};
  Labels Label26{&Picture1[queue_screen], 5};
  ui::Label Label13{&Picture1[queue_screen]};
  Buttons nxButtons_H18{&Picture1[queue_screen], 2};
  Buttons nxButtons_H37{&Picture1[queue_screen], 8};

  // ---- options ----
  ui::PictureBox Picture9{&Picture1[options_screen]};
  ui::Label Label29{&Picture1[options_screen]};
  Buttons nxButtons_H30{&Picture1[options_screen], 8};
  Button nxButtons_H31{&Picture1[options_screen], "nxButtons_H31"};
  Button nxButtons_H32{&Picture1[options_screen], "nxButtons_H32"};
  Button nxButtons_H33{&Picture1[options_screen], "nxButtons_H33"};

  // ---- decades chart ----
  Pictures Picture15{&Picture1[decades_screen], 10};
  ui::Label Label42{&Picture1[decades_screen]};
  Labels Label28{&Picture1[decades_screen], 2};
  Labels Label30{&Picture1[decades_screen], 10};
  Labels Label31{&Picture1[decades_screen], 10};
  Buttons nxButtons_H16{&Picture1[decades_screen], 2};
  Buttons nxButtons_H17{&Picture1[decades_screen], 2};
  Button nxButtons_H40{&Picture1[decades_screen], "BACK"};

  // ---- now playing ----
  ui::PictureBox Picture17{&Picture1[now_playing_screen]};  // the picture frame
  Pictures Picture3{&Picture1[now_playing_screen], 0};      // member 2 inside Picture17
  Labels Label7{&Picture17, 3};
  Labels Label6{&Picture1[now_playing_screen], 2};
  Button nxButtons_H21{&Picture1[now_playing_screen], "nxButtons_H21"};

  // ---- album view ----
  Images Image2{&Picture1[album_view], kDesignedSlots};  // covers
  Images Image1{&Picture1[album_view], kDesignedSlots};  // frames
  Labels Label9{&Picture1[album_view], kDesignedSlots};  // album titles
  Labels Label10{&Picture1[album_view], kDesignedSlots};  // artist titles
  ui::Label Label5{&Picture1[album_view]};                 // current position
  Pictures Picture13{&Picture1[album_view], 2};            // slider panels
  Buttons nxButtons_H5{&Picture1[album_view], 0};          // member i on Picture13(i)
  Buttons nxButtons_H3{&Picture1[album_view], 3};
  Buttons nxButtons_H4{&Picture1[album_view], 6};          // 5: the spin button
  Buttons nxButtons_H38{&Picture1[album_view], 27};        // the letter bar

  // ---- track listing ----
  ui::PictureBox Picture8{&Picture1[track_list_screen]};
  Pictures Picture14{&Picture1[track_list_screen], 4};
  Labels Label1{&Picture1[track_list_screen], 13};
  Labels Label3{&Picture1[track_list_screen], 13};
  Labels Label2{&Picture1[track_list_screen], 3};
  Buttons nxButtons_H8{&Picture1[track_list_screen], 2};
  Buttons nxButtons_H10{&Picture1[track_list_screen], 2};
  Button nxButtons_H11{&Picture1[track_list_screen], "nxButtons_H11"};
  Buttons nxButtons_H12{&Picture1[track_list_screen], 5};
  Buttons nxButtons_H34{&Picture1[track_list_screen], 2};

  // ---- search results ----
  Pictures Picture7{&Picture1[search_results_screen], 7};
  Labels Label14{&Picture1[search_results_screen], 7};
  Labels Label15{&Picture1[search_results_screen], 7};
  Labels Label16{&Picture1[search_results_screen], 7};
  Labels Label17{&Picture1[search_results_screen], 7};
  ui::Label Label18{&Picture1[search_results_screen]};
  Buttons nxButtons_H26{&Picture1[search_results_screen], 5};
  Button nxButtons_H27{&Picture1[search_results_screen], "nxButtons_H27"};
  Buttons nxButtons_H28{&Picture1[search_results_screen], 2};
  Buttons nxButtons_H42{&Picture1[search_results_screen], 3};

  // ---- jump to letter ----
  Buttons nxButtons_H22{&Picture1[jump_screen], 26};
  Buttons nxButtons_H23{&Picture1[jump_screen], 2};

  // ---- genre selection ----
  Labels Label20{&Picture1[genre_screen], 28};
  Buttons nxButtons_H35{&Picture1[genre_screen], 3};
  Buttons nxButtons_H46{&Picture1[genre_screen], 3};

  // ---- search choice ----
  ui::Label Label39{&Picture1[search_choice_screen]};
  Buttons nxButtons_H25{&Picture1[search_choice_screen], 3};
  Button nxButtons_H14{&Picture1[search_choice_screen], "nxButtons_H14"};

  // ---- play options ----
  ui::PictureBox Picture4{&Picture1[play_options_screen]};
  Labels Label33{&Picture1[play_options_screen], 4};
  Labels Label34{&Picture1[play_options_screen], 3};
  Buttons nxButtons_H41{&Picture1[play_options_screen], 5};

  // ---- PIN entry ----
  ui::Label Label38{&Picture1[pin_screen]};
  Buttons nxButtons_H43{&Picture1[pin_screen], 10};

  // ---- decades year, chart and month selection ----
  Labels Label40{&Picture1[decades_year_screen], 6};
  Buttons nxButtons_H44{&Picture1[decades_year_screen], 57};
  Button nxButtons_H45{&Picture1[decades_year_screen], "nxButtons_H45"};
  Pictures Picture16{&Picture1[decades_chart_screen], 6};
  Labels Label43{&Picture1[decades_chart_screen], 6};
  Button nxButtons_H15{&Picture1[decades_chart_screen], "nxButtons_H15"};
  Buttons nxButtons_H48{&Picture1[decades_month_screen], 12};
  Button nxButtons_H47{&Picture1[decades_month_screen], "nxButtons_H47"};

  // ---- genre bar ----
  Buttons nxButtons_H39{&Picture12[0], 10};

  // The editable button groups with their handlers' parameters.
  std::vector<ButtonGroup> button_groups;
  const ButtonGroup* button_group(std::string_view name) const;
  // The other elements' groups: panels, bars, pictures, covers, labels.
  std::vector<ElementGroup> element_groups;
  const ElementGroup* element_group(std::string_view name) const;

  // Shows the one section of the preview that the "Edit Section" entry p
  // names: screen panel p, or the genre bar for 20.
  void show_section(int p);

 private:
  void lay_out();
  // Selection, grab point, pictures and drags of the elements.
  void wire_handlers();
};

}  // namespace restyler
