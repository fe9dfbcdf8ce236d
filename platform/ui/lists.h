#pragma once
// The drive, folder and file lists and the report-style list view.
#include "platform/ui/core.h"

#include <memory>
#include <string_view>

namespace platform::ui {

// On Linux the "drives" are the mount points of real file systems ("/" first).
class DriveListBox : public Control {
 public:
  explicit DriveListBox(Container* parent);
  // The selected mount point. Setting a path selects the mount point that
  // holds it and raises Change when that differs.
  std::string Drive() const;
  void set_Drive(const std::string& path);
  int ListCount() const { return int(drives_.size()); }
  std::string List(int index) const;
  int ListIndex() const { return list_index_; }
  void set_ListIndex(int v);
  // Reads the mount table again.
  void Refresh();
  std::function<void()> Change;

 private:
  std::vector<std::string> drives_;
  int list_index_ = -1;
};

// The sub-folders of Path, sorted without regard to case.
// List(i) is the full path of sub-folder i; List(-1) is Path itself.
class DirListBox : public Control {
 public:
  explicit DirListBox(Container* parent);
  const std::string& Path() const { return path_; }
  // A folder that does not exist is refused: the path stays, false returned.
  bool set_Path(const std::string& path);
  int ListCount() const { return int(subfolders_.size()); }
  std::string List(int index) const;
  // -1 while the current folder itself is selected.
  int ListIndex() const { return list_index_; }
  void set_ListIndex(int v);
  void Refresh();
  std::function<void()> Change;  // Path changed

 private:
  void fill();
  std::string path_;
  std::vector<std::string> subfolders_;
  int list_index_ = -1;
};

// The files of Path matching Pattern ("*.mp3;*.wma"), in name order without case.
class FileListBox : public Control {
 public:
  explicit FileListBox(Container* parent);
  const std::string& Path() const { return path_; }
  bool set_Path(const std::string& path);  // refused (false) when not a folder
  const std::string& Pattern() const { return pattern_; }
  void set_Pattern(const std::string& p);
  int ListCount() const { return int(files_.size()); }
  std::string List(int index) const;  // the file name, "" out of range
  int ListIndex() const { return list_index_; }
  void set_ListIndex(int v);  // raises Click when it changes
  // The selected file's name ("" for none).
  std::string FileName() const { return List(list_index_); }
  // Reads the folder again (the selection is cleared).
  void Refresh();
  std::function<void()> PathChange;
  std::function<void()> PatternChange;

 private:
  void fill();
  std::string path_, pattern_ = "*.*";
  std::vector<std::string> files_;
  int list_index_ = -1;
};

class ListView;

// One row of a list view. Indexes are 1-based, as the list view counts them.
class ListItem {
 public:
  const std::string& Text() const { return text_; }
  void set_Text(const std::string& v);
  // SubItems(1) is the second column. "" when never set.
  std::string SubItems(int column) const;
  void set_SubItems(int column, const std::string& v);
  const std::string& Tag() const { return tag_; }
  void set_Tag(const std::string& v) { tag_ = v; }
  const std::string& Key() const { return key_; }
  bool Selected() const;
  void set_Selected(bool v);
  // The row's place in the current order, from 1.
  int Index() const;
  // Scrolls the list so that the row is in view.
  void EnsureVisible();

 private:
  friend class ListView;
  ListView* view_ = nullptr;
  std::string text_, tag_, key_;
  std::vector<std::string> sub_;
  bool selected_ = false;
};

enum ListSortOrders { lvwAscending = 0, lvwDescending = 1 };
enum ListViewViews { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };

// A report-style list view. With Sorted on, rows are kept in the order of
// column SortKey (0 the row text), compared as text without regard to case.
class ListView : public Control {
 public:
  explicit ListView(Container* parent);
  ~ListView() override;

  // Columns ("ColumnHeaders").
  void ColumnHeaders_Add(const std::string& text, float width = -1);
  void ColumnHeaders_Clear();
  int ColumnHeaders_Count() const { return int(columns_.size()); }
  std::string ColumnHeader(int index) const;  // 1-based

  // Rows ("ListItems"), 1-based.
  ListItem& ListItems_Add(const std::string& text, const std::string& key = "");
  // Adds at a 1-based place (ignored while Sorted).
  ListItem& ListItems_Add(int index, const std::string& text, const std::string& key = "");
  // Rows added at the end in one pass, each given as its text and then the
  // texts of columns 1, 2, ...: a list of thousands of rows filled cell by
  // cell redraws the row at every cell. While Sorted each row goes to its
  // place, as ListItems_Add puts it.
  void ListItems_AddRows(std::vector<std::vector<std::string>> rows);
  // The same rows gathered apart from any list, on any thread (no widget
  // is touched), and taken in by ListItems_TakeRows. Their texts lie one
  // after another in one buffer: gathering many thousands of rows costs a
  // few allocations rather than several a row (which a worker gathering
  // them would contend for with the list's own thread), and the rows a
  // list takes in unsorted are made only when they are first reached.
  class PreparedRows {
   public:
    // The row's text, then the texts of columns 1, 2, ..., then end_row.
    void add_cell(std::string_view text);
    void end_row();
    void reserve(size_t rows, size_t cells, size_t text_bytes);
    size_t size() const { return row_ends_.size(); }
    bool empty() const { return row_ends_.empty(); }

   private:
    friend class ListView;
    std::string texts_;
    std::vector<size_t> cell_ends_;  // in texts_
    std::vector<size_t> row_ends_;   // in cell_ends_
  };
  static PreparedRows PrepareRows(const std::vector<std::vector<std::string>>& rows);
  void ListItems_TakeRows(PreparedRows rows);
  void ListItems_Remove(int index);
  void ListItems_Clear();
  int ListItems_Count() const { return int(rows_.size() + pending_.size()); }
  ListItem& ListItems(int index);
  const ListItem& ListItems(int index) const;
  // The row with this key, or nullptr.
  ListItem* ListItems_Key(const std::string& key);

  bool Sorted() const { return sorted_; }
  void set_Sorted(bool v);
  int SortKey() const { return sort_key_; }
  void set_SortKey(int v);
  int SortOrder() const { return sort_order_; }
  void set_SortOrder(int v);
  int View() const { return view_; }
  void set_View(int v) { view_ = v; }
  bool FullRowSelect() const { return full_row_select_; }
  void set_FullRowSelect(bool v);
  bool GridLines() const { return grid_lines_; }
  void set_GridLines(bool v) { grid_lines_ = v; }
  // The first row whose text (or, with a column above 0, that column's
  // text) begins with text, without regard to case (whole text unless
  // partial); nullptr when none.
  ListItem* FindItem(const std::string& text, bool partial = true, int column = 0);
  ListItem* SelectedItem();

  std::function<void(ListItem& item)> ItemClick;
  std::function<void(int column)> ColumnClick;

 private:
  friend class ListItem;
  // Puts the row at its place (its sorted place while Sorted, else at the
  // 1-based index, or at the end when out of range).
  ListItem& insert_row(std::unique_ptr<ListItem> row, int index);
  void changed(ListItem* item);
  void sort_rows();
  void rebuild();
  void rebuild_now();
  // While the list is not on screen its rows are kept here only and the
  // widget is filled when it is shown: a hidden list of thousands of rows
  // (the play counts of a long history) costs no widget rows at start-up.
  bool widget_follows();
  bool widget_behind_ = false;
  int index_of(const ListItem* item) const;
  // Makes the rows taken in and not yet reached, after the rows made.
  void make_pending_rows();
  static std::unique_ptr<ListItem> made_row(const PreparedRows& rows, size_t row);
  std::vector<std::unique_ptr<ListItem>> rows_;
  PreparedRows pending_;
  mutable size_t last_found_ = 0;
  std::vector<std::pair<std::string, float>> columns_;
  bool sorted_ = false, full_row_select_ = true, grid_lines_ = false, setting_ = false;
  int sort_key_ = 0, sort_order_ = lvwAscending, view_ = lvwReport;
};

}  // namespace platform::ui
