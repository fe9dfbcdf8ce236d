/*
 * Backs the drive, folder, file and row lists with Qt widgets, each class keeping its own entries
 * and selection, which the widget mirrors. The first three read the mount table or a folder into a
 * vector, refill the widget from it and report through callbacks. ListView owns its rows and
 * treats the tree widget as a copy: while the list is hidden a change only marks the copy as
 * behind, and the show event rebuilds it. Rows taken in bulk can wait as plain text in pending_,
 * so the methods that insert, remove, sort or search rows call make_pending_rows first.
 */
#include "platform/ui/lists.h"

#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QListWidget>
#include <QShowEvent>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "platform/files/ansi.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace fs = std::filesystem;

namespace platform::ui {

namespace {

// A folder as the lists keep it: absolute, without "." or "..", no trailing "/".
std::string normal_folder(const std::string& p) {
  std::error_code ec;
  fs::path a = fs::absolute(fs::path(p), ec);
  // If the path cannot be made absolute it is used as given, so the result may then be relative.
  if (ec) a = fs::path(p);
  // Works on the text alone: "/music/../a/" becomes "/a/" and, after the loop, "/a". Links are not
  // followed, and the size test in the loop keeps the root as "/".
  std::string s = a.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The root already ends in "/", so it gets no second one: "/" and "a" give "/a", "/m" and "a" give
// "/m/a".
std::string join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// Mount points of file systems that hold files (not proc, sys and the like).
std::vector<std::string> read_mounts() {
  static const std::set<std::string> real = {"ext2", "ext3", "ext4", "xfs", "btrfs", "vfat", "exfat", "ntfs",
                                             "ntfs3", "fuseblk", "nfs", "nfs4", "cifs", "smb3", "iso9660",
                                             "udf", "zfs", "f2fs", "hfsplus", "jfs", "reiserfs"};
  // The root goes in whatever its file system type is, so the result is not empty even when the
  // mount table cannot be opened.
  std::vector<std::string> out{"/"};
  std::ifstream in("/proc/mounts");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ss(line);
    std::string dev, mnt, type;
    if (!(ss >> dev >> mnt >> type)) continue;
    // "\040" is how the table writes a blank
    std::string decoded;
    for (size_t i = 0; i < mnt.size(); ++i) {
      // Needs three characters after the backslash; a shorter tail is copied as it stands.
      if (mnt[i] == '\\' && i + 3 < mnt.size()) {
        // Three octal digits: "\040" gives 0 * 64 + 4 * 8 + 0 = 32, the blank.
        int v = (mnt[i + 1] - '0') * 64 + (mnt[i + 2] - '0') * 8 + (mnt[i + 3] - '0');
        decoded.push_back(char(v));
        // Skips the three digits; the loop's own step passes the backslash.
        i += 3;
      } else {
        decoded.push_back(mnt[i]);
      }
    }
    if (real.count(type) && decoded != "/") out.push_back(decoded);
  }
  // Sorting puts a folder mounted twice side by side, which std::unique needs to drop the second.
  // The root stays out of the sort and keeps its first place.
  std::sort(out.begin() + 1, out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The character after the prefix must be "/", so "/mnt/ab" is not under "/mnt/a". The root is
// tested apart because it already ends in that "/".
bool under(const std::string& path, const std::string& mount) {
  if (mount == "/") return true;
  return path == mount || (path.size() > mount.size() && path.compare(0, mount.size(), mount) == 0 &&
                           path[mount.size()] == '/');
}

}  // namespace

// ---- DriveListBox --------------------------------------------------------

DriveListBox::DriveListBox(Container* parent) : Control(parent) {
  auto* c = new QComboBox;
  attach(c, false);
  set_BackColor(vbWindowBackground);
  set_ForeColor(vbWindowText);
  QObject::connect(c, &QComboBox::activated, c, [this](int i) {
    // Qt sends activated also when the user picks the entry already chosen; that is no change
    // here.
    if (i == list_index_) return;
    list_index_ = i;
    if (Change) Change();
  });
  Refresh();
}

// Keeps the selection by name, since a new mount can shift the indexes. If the mount point is
// gone, or on the first call from the constructor, entry 0 ("/") is selected. Change is not raised
// in either case.
void DriveListBox::Refresh() {
  std::string keep = Drive();
  drives_ = read_mounts();
  auto* c = static_cast<QComboBox*>(widget_);
  c->blockSignals(true);
  c->clear();
  for (auto& d : drives_) c->addItem(QString::fromStdString(d));
  list_index_ = 0;
  for (int i = 0; i < int(drives_.size()); ++i)
    if (drives_[size_t(i)] == keep) list_index_ = i;
  c->setCurrentIndex(list_index_);
  c->blockSignals(false);
}

std::string DriveListBox::Drive() const {
  return list_index_ >= 0 && list_index_ < ListCount() ? drives_[size_t(list_index_)] : std::string();
}
std::string DriveListBox::List(int i) const {
  return i >= 0 && i < ListCount() ? drives_[size_t(i)] : std::string();
}

// The longest mount point holding the path wins: "/mnt/usb/music" lies under both "/" and
// "/mnt/usb", and the second is taken. The path itself need not exist.
void DriveListBox::set_Drive(const std::string& path) {
  std::string p = normal_folder(path);
  int best = -1;
  for (int i = 0; i < ListCount(); ++i)
    if (under(p, drives_[size_t(i)]) && (best < 0 || drives_[size_t(i)].size() > drives_[size_t(best)].size()))
      best = i;
  if (best >= 0) set_ListIndex(best);
}

void DriveListBox::set_ListIndex(int v) {
  // An index out of range or already selected is ignored, without Change.
  if (v < 0 || v >= ListCount() || v == list_index_) return;
  // Stored before Change runs, so a handler that asks for Drive() gets the new one.
  list_index_ = v;
  auto* c = static_cast<QComboBox*>(widget_);
  c->blockSignals(true);
  c->setCurrentIndex(v);
  c->blockSignals(false);
  if (Change) Change();
}

// ---- DirListBox ----------------------------------------------------------

DirListBox::DirListBox(Container* parent) : Control(parent) {
  auto* l = new QListWidget;
  attach(l, false);
  set_BackColor(vbWindowBackground);
  set_ForeColor(vbWindowText);
  QObject::connect(l, &QListWidget::itemClicked, l, [this, l](QListWidgetItem* item) {
    int row = l->row(item);
    // Row 0 of the widget is the current folder, so list indexes run one behind the rows: row 0 is
    // -1, row 3 is 2.
    list_index_ = row - 1;
    raise_Click();
  });
  QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this, l](QListWidgetItem* item) {
    int row = l->row(item);
    // The first row leads to the parent folder, with an empty parent part taken as the root. A
    // successful move refills the list and deletes item, so item must not be used after set_Path.
    if (row == 0) set_Path(platform::folder_part(path_).empty() ? "/" : platform::folder_part(path_));
    else set_Path(List(row - 1));
  });
  std::error_code ec;
  path_ = normal_folder(fs::current_path(ec).string());
  // path_ is set directly and filled here rather than through set_Path, so construction raises no
  // Change.
  fill();
}

std::string DirListBox::List(int i) const {
  // -1 stands for the first row, so List(ListIndex()) gives a full path for that row too.
  if (i == -1) return path_;
  return i >= 0 && i < ListCount() ? join(path_, subfolders_[size_t(i)]) : std::string();
}

bool DirListBox::set_Path(const std::string& path) {
  if (path.empty() || !platform::folder_exists(path)) return false;
  std::string p = normal_folder(path);
  // Compared after normalising, so "/music/" counts as "/music". The same folder is accepted but
  // not read again; Refresh does that.
  if (p == path_) return true;
  path_ = p;
  fill();
  if (Change) Change();
  return true;
}

void DirListBox::fill() {
  subfolders_ = platform::list_folder(path_, "*", platform::ListKind::Folders);
  // Refilling drops the selection back to the folder itself, matching setCurrentRow(0) at the end.
  list_index_ = -1;
  auto* l = static_cast<QListWidget*>(widget_);
  l->clear();
  auto* top = new QListWidgetItem(QString::fromStdString(platform::display_text(path_)));
  QFont f = l->font();
  f.setBold(true);
  top->setFont(f);
  l->addItem(top);
  // The indent and display_text are for show only; subfolders_ keeps the plain names that List
  // joins into paths.
  for (auto& s : subfolders_) l->addItem("    " + QString::fromStdString(platform::display_text(s)));
  l->setCurrentRow(0);
}

void DirListBox::Refresh() { fill(); }

void DirListBox::set_ListIndex(int v) {
  if (v < -1 || v >= ListCount() || v == list_index_) return;
  list_index_ = v;
  // Moving the current row in code does not emit itemClicked, so Click is raised by hand below.
  static_cast<QListWidget*>(widget_)->setCurrentRow(v + 1);
  raise_Click();
}

// ---- FileListBox ---------------------------------------------------------

FileListBox::FileListBox(Container* parent) : Control(parent) {
  auto* l = new QListWidget;
  attach(l, false);
  set_BackColor(vbWindowBackground);
  set_ForeColor(vbWindowText);
  // This signal follows the keyboard and code as well as the mouse, which is why fill and
  // set_ListIndex block signals around their own changes.
  QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
    if (row == list_index_) return;
    list_index_ = row;
    raise_Click();
  });
  std::error_code ec;
  path_ = normal_folder(fs::current_path(ec).string());
  fill();
}

std::string FileListBox::List(int i) const {
  return i >= 0 && i < ListCount() ? files_[size_t(i)] : std::string();
}

bool FileListBox::set_Path(const std::string& path) {
  if (path.empty() || !platform::folder_exists(path)) return false;
  std::string p = normal_folder(path);
  bool changed = p != path_;
  path_ = p;
  // Unlike the folder list, the files are read again even when the path is the same; only
  // PathChange depends on a real change. It comes after the fill, so its handler sees the new
  // files.
  fill();
  if (changed && PathChange) PathChange();
  return true;
}

void FileListBox::set_Pattern(const std::string& p) {
  bool changed = p != pattern_;
  // The pattern is stored before fill, which reads it, and PatternChange follows once the new
  // files are in place.
  pattern_ = p;
  fill();
  if (changed && PatternChange) PatternChange();
}

void FileListBox::fill() {
  // The folder may have gone since the path was set; the list is then simply empty.
  files_ = platform::folder_exists(path_) ? platform::list_folder(path_, pattern_, platform::ListKind::Files)
                                          : std::vector<std::string>{};
  list_index_ = -1;
  auto* l = static_cast<QListWidget*>(widget_);
  // Keeps the row changes made while refilling from reaching the handler, so a refill raises no
  // Click.
  l->blockSignals(true);
  l->clear();
  for (auto& f : files_) l->addItem(QString::fromStdString(platform::display_text(f)));
  l->setCurrentRow(-1);
  l->blockSignals(false);
}

void FileListBox::Refresh() { fill(); }

void FileListBox::set_ListIndex(int v) {
  if (v < -1 || v >= ListCount() || v == list_index_) return;
  list_index_ = v;
  auto* l = static_cast<QListWidget*>(widget_);
  l->blockSignals(true);
  l->setCurrentRow(v);
  l->blockSignals(false);
  // The handler did not run for the blocked change, so this is the one Click for it.
  raise_Click();
}

// ---- ListItem ------------------------------------------------------------

void ListItem::set_Text(const std::string& v) {
  text_ = v;
  // A row has no view until insert_row gives it one; before that only the text is stored.
  if (view_) view_->changed(this);
}
std::string ListItem::SubItems(int column) const {
  // Column 0 is the row text and is not held in sub_, so column 1 is sub_[0].
  return column >= 1 && column <= int(sub_.size()) ? sub_[size_t(column - 1)] : std::string();
}
void ListItem::set_SubItems(int column, const std::string& v) {
  if (column < 1) return;
  // Columns skipped over are filled with "": setting column 3 of a fresh row makes three entries,
  // the first two blank.
  if (int(sub_.size()) < column) sub_.resize(size_t(column));
  sub_[size_t(column - 1)] = v;
  if (view_) view_->changed(this);
}
bool ListItem::Selected() const { return selected_; }
void ListItem::set_Selected(bool v) {
  // Other rows keep their flags, unlike a click, which clears them first. ItemClick is not raised.
  selected_ = v;
  if (view_) view_->changed(this);
}
int ListItem::Index() const { return view_ ? view_->index_of(this) : 0; }
void ListItem::EnsureVisible() {
  int i = Index();
  // 0 means the row is in no view, so view_ may be null here and must not be used.
  if (i == 0) return;
  // While the widget is behind, its row i - 1 may be missing or be another row, so it is brought
  // up to date even if hidden.
  if (view_->widget_behind_) view_->rebuild_now();
  auto* t = static_cast<QTreeWidget*>(view_->widget());
  if (QTreeWidgetItem* w = t->topLevelItem(i - 1)) t->scrollToItem(w);
}

// ---- ListView ------------------------------------------------------------

namespace {
std::string key_text(const ListItem& it, int key) { return key == 0 ? it.Text() : it.SubItems(key); }

// Calls shown before the base class handles the show event, so a list that fell behind while
// hidden has its rows when it appears.
class TreeWidget : public QTreeWidget {
 public:
  std::function<void()> shown;

 protected:
  void showEvent(QShowEvent* e) override {
    if (shown) shown();
    QTreeWidget::showEvent(e);
  }
};

// Gives one text for each column shown. Cells beyond the last column stay in the ListItem and
// appear once a column is added.
QStringList row_texts(const ListItem& it, int columns) {
  QStringList t;
  t << QString::fromStdString(platform::display_text(it.Text()));
  for (int c = 1; c < columns; ++c) t << QString::fromStdString(platform::display_text(it.SubItems(c)));
  return t;
}
}  // namespace

ListView::ListView(Container* parent) : Control(parent) {
  auto* t = new TreeWidget;
  t->shown = [this] {
    if (widget_behind_) rebuild_now();
  };
  t->setRootIsDecorated(false);
  // The order of rows_ is the only order: widget row i must stay rows_[i], which sorting by the
  // widget would break.
  t->setSortingEnabled(false);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setColumnCount(1);
  t->setHeaderLabels({""});
  attach(t, false);
  set_BackColor(vbWindowBackground);
  set_ForeColor(vbWindowText);
  QObject::connect(t, &QTreeWidget::itemClicked, t, [this, t](QTreeWidgetItem* item, int) {
    int i = t->indexOfTopLevelItem(item);
    make_pending_rows();
    if (i < 0 || i >= int(rows_.size())) return;
    // The clicked row becomes the only one flagged. The widget has already updated its own
    // selection, so changed is not called.
    for (auto& r : rows_) r->selected_ = false;
    rows_[size_t(i)]->selected_ = true;
    if (ItemClick) ItemClick(*rows_[size_t(i)]);
  });
  QObject::connect(t->header(), &QHeaderView::sectionClicked, t, [this](int section) {
    // Reported from 1, while SortKey counts the row text as 0: a click on column 2 matches SortKey
    // 1. No sorting happens here.
    if (ColumnClick) ColumnClick(section + 1);
  });
}
ListView::~ListView() {
  for (auto& r : rows_) r->view_ = nullptr;
}

void ListView::ColumnHeaders_Add(const std::string& text, float width) {
  const Container* s = event_scale_container();
  // A negative width means 100 pixels. Otherwise the container's scale is divided out, so 1500 at
  // 15 units per pixel gives 100; with no container the width is taken as pixels.
  float px = width < 0 ? 100.0f : float(width / (s ? s->units_per_pixel_x() : 1.0));
  columns_.emplace_back(text, px);
  auto* t = static_cast<QTreeWidget*>(widget_);
  QStringList labels;
  for (auto& [c, w] : columns_) labels << QString::fromStdString(platform::display_text(c));
  t->setColumnCount(int(columns_.size()));
  t->setHeaderLabels(labels);
  t->setColumnWidth(int(columns_.size()) - 1, int(std::lround(px)));
  rebuild();
}
void ListView::ColumnHeaders_Clear() {
  columns_.clear();
  auto* t = static_cast<QTreeWidget*>(widget_);
  // One column without a label remains, so the row texts still have a place.
  t->setColumnCount(1);
  t->setHeaderLabels({""});
  rebuild();
}
std::string ListView::ColumnHeader(int index) const {
  return index >= 1 && index <= int(columns_.size()) ? columns_[size_t(index - 1)].first : std::string();
}

int ListView::index_of(const ListItem* item) const {
  // A row is mostly changed right after it was added or found, so the last
  // row found and both ends are tried before a scan: filling a list of
  // 100,000 rows stays linear.
  size_t n = rows_.size();
  // Must come first: n - 1 below would wrap around for an empty list. Rows still pending need no
  // making here, as no ListItem exists for them yet.
  if (n == 0) return 0;
  // last_found_ may be out of date after a removal or a sort. It is only a guess, checked against
  // the size and the pointer before use.
  for (size_t i : {last_found_, n - 1, size_t(0)})
    if (i < n && rows_[i].get() == item) {
      last_found_ = i;
      return int(i) + 1;
    }
  for (size_t i = 0; i < n; ++i)
    if (rows_[i].get() == item) {
      last_found_ = i;
      return int(i) + 1;
    }
  return 0;
}

ListItem& ListView::ListItems_Add(const std::string& text, const std::string& key) {
  return ListItems_Add(-1, text, key);
}

ListItem& ListView::ListItems_Add(int index, const std::string& text, const std::string& key) {
  auto row = std::make_unique<ListItem>();
  row->text_ = text;
  row->key_ = key;
  return insert_row(std::move(row), index);
}

ListItem& ListView::insert_row(std::unique_ptr<ListItem> row, int index) {
  // Pending rows came earlier, so they must take their places before this row's place is worked
  // out.
  make_pending_rows();
  row->view_ = this;
  size_t at;
  if (sorted_) {
    // After equal keys, so rows of one key stay in the order they came.
    auto less = [this](const std::string& k, const std::unique_ptr<ListItem>& r) {
      int c = platform::icompare(k, key_text(*r, sort_key_));
      return sort_order_ == lvwDescending ? c > 0 : c < 0;
    };
    // Searches by halves, relying on rows_ being in key order. With keys a, b, b, c a new "B" goes
    // to place 3, just before c.
    at = size_t(std::upper_bound(rows_.begin(), rows_.end(), key_text(*row, sort_key_), less) - rows_.begin());
  } else {
    // With 3 rows, index 4 is the end; 0, -1 and 5 also go to the end.
    at = index >= 1 && index <= int(rows_.size()) + 1 ? size_t(index - 1) : rows_.size();
  }
  // The row lives on the heap and only its pointer moves, so the reference holds through later
  // inserts and sorts, until the row is removed.
  ListItem& ref = *row;
  rows_.insert(rows_.begin() + long(at), std::move(row));
  if (!widget_follows()) return ref;
  auto* t = static_cast<QTreeWidget*>(widget_);
  t->insertTopLevelItem(int(at), new QTreeWidgetItem(row_texts(ref, std::max(1, int(columns_.size())))));
  return ref;
}

// Only the end of each cell is kept, its start being the end of the one before. Rows {ab, c} and
// {d} give the text "abcd", cell ends 2, 3, 4 and row ends 2, 3.
void ListView::PreparedRows::add_cell(std::string_view text) {
  texts_.append(text);
  cell_ends_.push_back(texts_.size());
}

// A row with no cells repeats the previous end and later becomes a blank row.
void ListView::PreparedRows::end_row() { row_ends_.push_back(cell_ends_.size()); }

void ListView::PreparedRows::reserve(size_t rows, size_t cells, size_t text_bytes) {
  row_ends_.reserve(rows);
  cell_ends_.reserve(cells);
  texts_.reserve(text_bytes);
}

ListView::PreparedRows ListView::PrepareRows(const std::vector<std::vector<std::string>>& rows) {
  PreparedRows out;
  for (const auto& cells : rows) {
    for (const auto& c : cells) out.add_cell(c);
    out.end_row();
  }
  return out;
}

void ListView::ListItems_AddRows(std::vector<std::vector<std::string>> rows) {
  ListItems_TakeRows(PrepareRows(rows));
}

// Cuts one row out of the shared buffer. For row 1 of {ab, c}, {d}: cell is 2, end is 3, the text
// starts at cell_ends_[1] = 3 and is 1 long, giving "d".
std::unique_ptr<ListItem> ListView::made_row(const PreparedRows& rows, size_t row) {
  auto item = std::make_unique<ListItem>();
  size_t cell = row ? rows.row_ends_[row - 1] : 0;
  const size_t end = rows.row_ends_[row];
  size_t text = cell ? rows.cell_ends_[cell - 1] : 0;
  const std::string_view texts(rows.texts_);
  if (cell < end) {
    item->text_ = texts.substr(text, rows.cell_ends_[cell] - text);
    // The end of this cell is the start of the next, so text and cell move on together, here and
    // in the loop below.
    text = rows.cell_ends_[cell++];
  }
  item->sub_.reserve(end - cell);
  for (; cell < end; text = rows.cell_ends_[cell++])
    item->sub_.emplace_back(texts.substr(text, rows.cell_ends_[cell] - text));
  return item;
}

// Appends the waiting rows to rows_ without touching the widget. Rows are left waiting only after
// widget_follows has marked the widget as behind, so a later rebuild shows them.
void ListView::make_pending_rows() {
  if (pending_.empty()) return;
  const PreparedRows rows = std::exchange(pending_, PreparedRows{});
  rows_.reserve(rows_.size() + rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    rows_.push_back(made_row(rows, r));
    rows_.back()->view_ = this;
  }
}

void ListView::ListItems_TakeRows(PreparedRows rows) {
  if (rows.empty()) return;
  if (sorted_) {
    // Each row goes to its sorted place, as ListItems_Add puts it.
    for (size_t r = 0; r < rows.size(); ++r) insert_row(made_row(rows, r), -1);
    return;
  }
  // pending_ holds one batch; an earlier one is made into rows now, or the assignment below would
  // lose it.
  make_pending_rows();
  const size_t first = rows_.size();
  pending_ = std::move(rows);
  // A list on screen shows them at once; a hidden one makes them when
  // they are first reached.
  if (!widget_follows()) return;
  make_pending_rows();
  const int columns = std::max(1, int(columns_.size()));
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(rows_.size() - first));
  // Only the rows from first on are new to the widget, and they are handed over in one call.
  for (size_t i = first; i < rows_.size(); ++i) items << new QTreeWidgetItem(row_texts(*rows_[i], columns));
  static_cast<QTreeWidget*>(widget_)->addTopLevelItems(items);
}

void ListView::ListItems_Remove(int index) {
  make_pending_rows();
  if (index < 1 || index > int(rows_.size())) return;
  rows_.erase(rows_.begin() + (index - 1));
  // takeTopLevelItem hands the widget row to the caller, who must delete it.
  if (widget_follows()) delete static_cast<QTreeWidget*>(widget_)->takeTopLevelItem(index - 1);
}
void ListView::ListItems_Clear() {
  // Waiting rows are dropped without being made.
  pending_ = PreparedRows{};
  rows_.clear();
  if (widget_follows()) static_cast<QTreeWidget*>(widget_)->clear();
}
ListItem& ListView::ListItems(int index) {
  make_pending_rows();
  // Index 0 turns into the largest size_t, so at() throws std::out_of_range for it as for an index
  // past the end.
  return *rows_.at(size_t(index - 1));
}
const ListItem& ListView::ListItems(int index) const {
  // Making the rows taken in changes nothing the list shows or counts.
  const_cast<ListView*>(this)->make_pending_rows();
  return *rows_.at(size_t(index - 1));
}
// Rows added without a key hold "", so an empty key finds nothing. Of rows sharing a key the first
// is returned.
ListItem* ListView::ListItems_Key(const std::string& key) {
  make_pending_rows();
  for (auto& r : rows_)
    if (!key.empty() && r->key_ == key) return r.get();
  return nullptr;
}

void ListView::sort_rows() {
  make_pending_rows();
  // Stable, so sorting by title and then by artist leaves each artist's titles in order.
  // Descending flips the comparison rather than the result, which keeps equal rows in their order
  // there too.
  std::stable_sort(rows_.begin(), rows_.end(), [this](const auto& a, const auto& b) {
    int c = platform::icompare(key_text(*a, sort_key_), key_text(*b, sort_key_));
    return sort_order_ == lvwDescending ? c > 0 : c < 0;
  });
}

// Setting Sorted to true sorts again (changed rows are not moved until then).
void ListView::set_Sorted(bool v) {
  // Turning it off leaves the rows where they are; insert_row then follows the index again.
  sorted_ = v;
  if (v) {
    sort_rows();
    rebuild();
  }
}
void ListView::set_SortKey(int v) {
  // A negative key counts as the row text.
  sort_key_ = std::max(0, v);
  if (sorted_) set_Sorted(true);
}
void ListView::set_SortOrder(int v) {
  sort_order_ = v;
  if (sorted_) set_Sorted(true);
}
void ListView::set_FullRowSelect(bool v) {
  full_row_select_ = v;
  static_cast<QTreeWidget*>(widget_)->setSelectionBehavior(v ? QAbstractItemView::SelectRows
                                                             : QAbstractItemView::SelectItems);
}

void ListView::changed(ListItem* item) {
  // Asked first, so a hidden list skips the search for the row as well as the redraw.
  if (!widget_follows()) return;
  int i = index_of(item);
  if (i == 0) return;
  auto* t = static_cast<QTreeWidget*>(widget_);
  QTreeWidgetItem* w = t->topLevelItem(i - 1);
  if (!w) return;
  QStringList texts = row_texts(*item, std::max(1, int(columns_.size())));
  for (int c = 0; c < texts.size(); ++c) w->setText(c, texts[c]);
  w->setSelected(item->selected_);
}

// More than a question: a false answer also records that the widget missed a change, so callers
// ask it when they change rows or columns. Qt reports a widget as not visible while a parent is
// hidden too.
bool ListView::widget_follows() {
  if (widget_->isVisible()) return true;
  widget_behind_ = true;
  return false;
}

void ListView::rebuild() {
  if (widget_follows()) rebuild_now();
}

void ListView::rebuild_now() {
  widget_behind_ = false;
  make_pending_rows();
  auto* t = static_cast<QTreeWidget*>(widget_);
  t->clear();
  int columns = std::max(1, int(columns_.size()));
  QList<QTreeWidgetItem*> items;
  for (auto& r : rows_) items << new QTreeWidgetItem(row_texts(*r, columns));
  t->addTopLevelItems(items);
  // Clearing the tree lost its selection, so it is restored from the row flags. The items must be
  // in the tree first, because selecting works through the tree.
  for (int i = 0; i < int(rows_.size()); ++i) items[i]->setSelected(rows_[size_t(i)]->selected_);
}

ListItem* ListView::FindItem(const std::string& text, bool partial, int column) {
  make_pending_rows();
  for (auto& r : rows_) {
    std::string k = key_text(*r, column);
    // With partial, "be" finds "Beatles", and an empty text finds the first row.
    if (partial ? (k.size() >= text.size() && platform::iequals(std::string_view(k).substr(0, text.size()), text))
                : platform::iequals(k, text))
      return r.get();
  }
  return nullptr;
}

// Reads the row flags, not the widget, so it works while the list is hidden. If several rows are
// flagged the first in list order is returned.
ListItem* ListView::SelectedItem() {
  make_pending_rows();
  for (auto& r : rows_)
    if (r->selected_) return r.get();
  return nullptr;
}

}  // namespace platform::ui
