#pragma once
// Records the header library's reports instead of showing them, and reads
// fixture bytes through a fresh reader.
#include <string>
#include <vector>

#include "tags/conversions.h"
#include "tags/info_tag.h"
#include "testing/temp_folder.h"

namespace asf_test {

class ReportLog {
 public:
  explicit ReportLog(int procedure_answer = tags::vbAbort) {
    tags::set_report_handler([this, procedure_answer](const tags::Report& r) {
      reports.push_back(r);
      return r.kind == tags::BoxKind::ProcedureError ? procedure_answer : tags::vbOK;
    });
  }
  ~ReportLog() { tags::set_report_handler(nullptr); }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& r : reports) t.push_back(r.text);
    return t;
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> t;
    for (const auto& r : reports) t.push_back(r.title);
    return t;
  }
  std::vector<tags::Report> reports;
};

// Writes bytes as a .wma file and walks it with a fresh reader, the
// current tag cleared first as Find_Header_Tags clears it.
struct Walk {
  testing_support::TempFolder folder;
  tags::clsWMAHeadReader reader;
  std::string error;  // the text of a run-time error the walk raised

  explicit Walk(const std::string& bytes, const std::string& name = "song.wma") {
    tags::current_tag() = tags::TagValues{};
    std::string path = folder.write(name, bytes).string();
    try {
      reader.ReadWMAHeader(path);
    } catch (const tags::RunTimeError& e) {
      error = std::to_string(e.number()) + " " + e.what();
    }
  }
  const tags::TagValues& tag() const { return tags::current_tag(); }
  const tags::AsfImage& img() const { return reader.img; }
};

}  // namespace asf_test
