// The album browser's cover layout: where its slots sit, how many there
// are and which of their parts show, from one "*.cov" file of the skin.
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "player/form1.h"
#include "player/skin/skin_loader.h"

namespace player {

namespace {

constexpr int kSlots = 51;        // slots 0 to 50
constexpr int kReflections = 12;  // only the designed slots have one

struct Box {
  float width = 0, height = 0, left = 0, top = 0;
};

// Width, Height, Left, Top, as the layout stores a slot part.
bool read_box(skin::ItemReader& in, Box& b) {
  return in.single(b.width) && in.single(b.height) && in.single(b.left) && in.single(b.top);
}

void place(ui::Control& c, const Box& b) { c.Move(b.left, b.top, b.width, b.height); }

}  // namespace

// Values take effect as they are read: a file that breaks off leaves the controls and flags set so
// far as they are, while a missing file changes nothing but the screen's scale mode.
void Form1::load_cover_layout(const std::string& skin_relative_path) {
  auto& screen = Picture1[album_screen];
  screen.set_ScaleMode(ui::vbPixels);

  auto file = platform::resolve_existing(skins_root(), skin_relative_path);
  if (!file || !platform::file_exists(*file)) return;

  auto each_slot = [](int last, auto&& f) {
    for (int i = 0; i <= last; ++i) f(i);
  };
  // Run before the slot count is known and over all 51 indexes, so each part is tested for
  // existence first.
  auto hide_slot_parts = [&](int i) {
    if (Image1.exists(i)) Image1[i].set_Visible(false);
    if (Image18.exists(i)) Image18[i].set_Visible(false);
    if (Picture4.exists(i)) Picture4[i].set_Visible(false);
    if (Label1.exists(i)) Label1[i].set_Visible(false);
    if (Label2.exists(i)) Label2[i].set_Visible(false);
  };

  read_skin_values(file->parent_path(), file->filename().string(), [&](skin::ItemReader& in, std::string& why) {
    int16_t text_only;
    if (!in.int16(text_only)) return false;
    st.cover_text_only_flag = text_only;
    // Any value but 0 makes a text-only layout; its cover and frame boxes are still in the file
    // and are read to keep the later values in step.
    const bool covers = text_only == 0;
    each_slot(kSlots - 1, hide_slot_parts);

    // This is the highest slot index, not a count: 11 means twelve slots, and 51 is refused as a
    // layout of 52 slots.
    int16_t last;
    if (!in.int16(last)) return false;
    if (last < 0 || last >= kSlots) {
      why = "a layout of " + std::to_string(last + 1) + " slots";
      return false;
    }
    // Slots beyond the designed twelve exist once start-up has added them.
    for (int i = 0; i <= last; ++i) {
      // Tested for all slots before the first one is placed, so the loops below can index these
      // arrays directly.
      if (!Image1.exists(i) || !Image18.exists(i) || !Label1.exists(i) || !Label2.exists(i) || !Picture4.exists(i)) {
        why = "slot " + std::to_string(i) + " is not there";
        return false;
      }
    }
    if (!in.skip()) return false;

    Box b;
    for (int i = 0; i <= last; ++i) {
      if (!read_box(in, b)) return false;
      if (covers) {
        place(Image1[i], b);
        Image1[i].set_Visible(true);
      } else {
        Image1[i].set_Visible(false);
      }
      if (i < kReflections) {
        // Under the cover as it now stands, a quarter of its height.
        const auto& cover = Image1[i];
        auto& r = reflection1[i];
        // A cover at top 100 and 200 high gets its reflection at top 300, 50 high.
        r.Move(cover.Left(), cover.Top() + cover.Height(), cover.Width(), cover.Height() / 4);
        r.set_Opacity(20);
        r.set_Mirror(2);
        r.set_Visible(true);
      }
      Label1[i].ZOrder(ui::vbBringToFront);
    }

    if (!in.skip()) return false;
    for (int i = 0; i <= last; ++i) {
      if (!read_box(in, b)) return false;
      if (covers) {
        place(Image18[i], b);
        Image18[i].set_Visible(true);
      } else {
        Image18[i].set_Visible(false);
      }
    }

    const bool names = Check2.Value() == ui::vbChecked;
    const bool new_marks = covers && Check18[0].Value() == ui::vbChecked;
    if (!in.skip()) return false;
    for (int i = 0; i <= last; ++i) {
      if (!read_box(in, b)) return false;
      place(Label1[i], b);
      Label1[i].set_Visible(names);
      // Only switched on here, since the marks were hidden above. The move below is made either
      // way: a title at 300 and a mark 20 high give 280.
      if (new_marks) Picture4[i].set_Visible(true);
      // The mark stands on the title.
      Picture4[i].Move(b.left, b.top - Picture4[i].Height());
    }

    if (!in.skip()) return false;
    for (int i = 0; i <= last; ++i) {
      if (!read_box(in, b)) return false;
      place(Label2[i], b);
      Label2[i].set_Visible(names);
      Label2[i].ZOrder(ui::vbBringToFront);
    }

    // Older layouts end here; then transparency and both flags stay.
    if (!in.at_end()) {
      // All three are read before one is applied, so a tail that breaks off changes none of them.
      int16_t transparent, reflections, frames;
      if (!in.int16(transparent) || !in.int16(reflections) || !in.int16(frames)) return false;
      for (int i = 0; i <= last; ++i) {
        int style = transparent == 1 ? ui::vbTransparent : ui::vbOpaque;
        Label1[i].set_BackStyle(style);
        Label2[i].set_BackStyle(style);
      }
      st.cover_reflections_flag = reflections;
      for (int i = 0; i <= last && i < kReflections; ++i) reflection1[i].set_Visible(reflections != 0);
      st.cover_frames_flag = frames;
      // Overrides what the text-only value chose when the frames were placed.
      for (int i = 0; i <= last; ++i) Image18[i].set_Visible(frames != 0);
    }

    // A layout of eight slots clears slots 8 to 11 here; the reflections need this, as
    // hide_slot_parts leaves them alone.
    for (int i = last + 1; i < kReflections; ++i) {
      Label1[i].set_Visible(false);
      Label2[i].set_Visible(false);
      Image1[i].set_Visible(false);
      reflection1[i].set_Visible(false);
      Image18[i].set_Visible(false);
      Picture4[i].set_Visible(false);
    }

    // At least 1, so the divisions hold. With 12 a page, a start of 30 gives 30 / 12 + 1, cut to
    // page 3.
    const long per_page = last + 1;
    Label14.set_Caption("Current Page : " + platform::str((long long)(st.dir_page_start / per_page + 1)) + "/" +
                        platform::str((long long)(st.page_slot / per_page + 1)));
    // Stored last, so a layout that fails keeps the former page size.
    st.covers_per_page = int(per_page);
    return true;
  });
}

}  // namespace player
