// The disk: every file the program names lives in one working directory.
//
// Every file the program rewrites goes to a temporary file in the same directory and is renamed
// over the old one, so a crash or a failed write never leaves a half-written file and the old file
// survives any failure. Where the name is a symbolic link, the link stays and the file it leads to
// is the one replaced. Only regular files are read or replaced: a FIFO or a device under a
// program's file name is refused. A file that cannot be read or written throws FileError, naming
// the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kav5 {

class Files {
 public:
  explicit Files(std::filesystem::path directory);

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path PathOf(std::string_view name) const;
  // Something is there under the name (through links): a file, or a thing that reading refuses.
  bool Exists(std::string_view name) const;

  // Number text files: numbers separated by blanks, commas or line ends. Returns the tokens in
  // order; the caller converts them (see ParseInteger/ParseReal) and reports a bad one. Reading
  // stops after `max_tokens` tokens, so a huge file costs no more than the numbers it needs; a
  // token longer than 64 characters comes back as its first 64 and "..." (never a number).
  std::vector<std::string> ReadNumberTokens(std::string_view name,
                                            size_t max_tokens = static_cast<size_t>(-1)) const;
  // One line of numbers as the text output writes them (sign place, digits, blank), CR LF.
  void WriteNumberLine(std::string_view name, std::string_view formatted_numbers) const;

  // Text lines (CR LF or LF endings; the line end is not returned).
  std::vector<std::string> ReadLines(std::string_view name) const;
  void WriteLines(std::string_view name, std::span<const std::string> lines) const;  // CR LF

  // Whole files as bytes (record files of 16-bit little-endian integers and 18-byte records).
  std::vector<uint8_t> ReadBytes(std::string_view name) const;
  void WriteBytes(std::string_view name, std::span<const uint8_t> bytes) const;

  void AppendText(std::string_view name, std::string_view text) const;
  void Delete(std::string_view name) const;  // a missing file is no error

 private:
  std::filesystem::path directory_;
};

// A rewrite of the file `file_name` writes first to a temporary file beside it, named by
// mkstemp from this pattern: "." + the file's name + "." + six letters or digits.
std::string TemporaryNamePattern(std::string_view file_name);
// The file whose rewrite a temporary file of that form belongs to; nullopt for any other name.
std::optional<std::string> RewrittenFileOf(std::string_view temporary_name);
// Removes the temporary file of a rewrite that never finished (its program was killed): only a
// regular file, never through a link, and never one a running rewrite still holds locked.
// True when it was removed.
bool RemoveUnfinishedRewrite(const std::filesystem::path& path);

// 16-bit little-endian record helpers.
std::vector<int16_t> WordsFromBytes(std::span<const uint8_t> bytes);
std::vector<uint8_t> BytesFromWords(std::span<const int16_t> words);

// A token of a damaged file as an error message shows it: bytes outside printable ASCII as \xNN,
// and a long token cut to its first 20 characters and "...", so the message stays one short,
// readable line whatever the file holds.
std::string PrintableToken(std::string_view token);

// Failure injection for the tests of failed writes. After this call the `count`-th rewrite of
// the file `name` (1 = the next one) writes about half of its bytes into the temporary file and
// then fails as a full disk does (ENOSPC), so the tests can see that the old file survives. The
// environment variable KAV5_FAIL_WRITE="NAME" or "NAME:COUNT" does the same for a whole run of
// the program. An empty name turns it off. Never used by the program itself.
void FailRewriteForTesting(std::string name, int count = 1);

// Strict conversions of number tokens; nullopt when the token is not a number of that kind.
std::optional<long> ParseInteger(std::string_view token);
std::optional<double> ParseReal(std::string_view token);

}  // namespace kav5
