#pragma once
// What the program last wrote to each file it keeps for its owner alone
// (money, PIN digests, the settings that keep the cabinet closed), kept as
// a digest outside the program folder, in the user's own state folder
// ($XDG_STATE_HOME, else ~/.local/state; under corvane/written). A kept
// file found writable by other users (restored from a backup, copied under
// a careless umask) can still be taken when its bytes are exactly the ones
// the program last wrote there: whoever could have changed it, no one did.
//
// A record only ever widens what is trusted, so it is written without
// waiting for the disk: one lost in a power cut, or never written (no home,
// a full disk), leaves such a file refused as before.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Forgets what was last written to p, before p is replaced: no record then
// vouches for bytes p may no longer hold, should the new ones not land.
void forget_written(const std::filesystem::path& p);
// Remembers bytes as what p now holds.
void remember_written(const std::filesystem::path& p, std::string_view bytes);
// Whether bytes are what the program last wrote to p, by a record only this
// user can write.
bool is_last_written(const std::filesystem::path& p, std::string_view bytes);

// Where the records are; empty when the user has no home to keep them in.
std::filesystem::path written_records_folder();

// SHA-256 of bytes, in lower-case hex.
std::string sha256_hex(std::string_view bytes);

}  // namespace platform
