#pragma once
// The programs' own money files (credits_left.dat, paid_requests.dat,
// coin_pending.dat, coin_journal.dat) end with a check line over every byte
// before it, so that a change the programs did not write (a digit edited by
// hand, a line lost or doubled, a block of another file) is caught before
// anything of it is taken. The check is a plain digest (64-bit FNV-1a), not
// a keyed one: the files are the programs' user's alone (0600), and whoever
// can write them as that user could read any key kept beside them too, so a
// key would stop no one a plain check lets through, while its loss would
// make every money file unreadable. Any one byte changed, whatever it
// becomes, always changes the digest.
//
// Files written before checks were written (an older installation) hold
// none: each program takes such files until it first writes one of its
// money files with a check, and marks the folder then (".NAME.checks"), so
// after that a file without a check is not the program's writing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/kept_file.h"

namespace platform {

// text (whole lines, CR LF) followed by its check line ("check " and
// sixteen lower-case hex digits).
std::string with_check(std::string_view text);

enum class CheckState { good, none, wrong };
struct Checked {
  CheckState state = CheckState::none;
  std::string text;  // good: what the check covers; none: the whole text
};
Checked take_check(std::string_view file_text);

// Whether `program`'s money files in the program folder may still be the
// older installation's, written without a check.
bool unchecked_money_allowed(std::string_view program);
// Marks the folder once `program` has written a money file with its check.
void money_checks_written(std::string_view program);

// Writes a money file whole, owner-only, with its check, and marks the folder.
bool write_money_file(const std::filesystem::path& p, std::string_view text,
                      std::string_view program);

// The text a money file's reader may take from what read_kept_file gave:
// nullopt when it was not taken there, or when its check fails (or it has
// none where the program writes checks): it is then set aside with one line
// naming it, ending in `then` (what the program goes on with). A file from
// before checks is given as read, kept.cut for the caller to judge.
std::optional<std::string> checked_money_text(const std::filesystem::path& p, const KeptText& kept,
                                              std::string_view program, std::string_view then);

}  // namespace platform
