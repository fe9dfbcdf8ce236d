/*
 * Joins the name lookup to a whole read through the caller's function, or to a whole save.
 */
#include "skin/skin_file.h"

namespace skin {

ReadResult read_skin_file(const std::filesystem::path& folder, std::string_view file_name,
                          const std::function<void(ItemReader&)>& apply) {
  ReadResult r;
  auto p = skin_file(folder, file_name);
  if (!p) return r;
  auto in = ItemReader::open(*p);
  if (!in) return r;
  apply(*in);
  // Values that apply leaves unread are no fault; only a failed read gives stopped.
  r.outcome = in->ok() ? ReadResult::read : ReadResult::stopped;
  r.fault = in->fault();
  return r;
}

bool save_skin_file(const std::filesystem::path& folder, std::string_view file_name, const ValueWriter& out) {
  auto p = skin_file(folder, file_name);
  return p && out.save(*p);
}

}  // namespace skin
