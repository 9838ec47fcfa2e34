// The disk. Reads take whole files; every rewrite goes through a temporary file in the same
// directory that is flushed to the disk and then renamed over the old file, so the old contents
// survive any failure and a crash never leaves half a file behind.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/errors.h"

namespace kav5 {
namespace {

std::string Reason(int error_number) {
  return std::strerror(error_number);
}

constexpr const char* kNotRegular = "Not a regular file";

// Only a regular file is read: a FIFO would block the open or the first read for ever, and a
// device such as /dev/zero would be read until memory runs out. The name is looked at before the
// open, so no device is ever opened, and the open file again, in case the name changed between.
void RefuseUnlessRegular(const struct stat& info, std::string_view name) {
  if (S_ISDIR(info.st_mode)) throw FileError(std::string(name), Reason(EISDIR));
  if (!S_ISREG(info.st_mode)) throw FileError(std::string(name), kNotRegular);
}

// Reads a file in pieces, handing each to `take` until the file ends or `take` returns false;
// FileError names the file as the program names it.
template <typename Take>
void ReadInPieces(const std::filesystem::path& path, std::string_view name, Take take) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw FileError(std::string(name), Reason(errno));
  RefuseUnlessRegular(info, name);
  // O_NONBLOCK: should a FIFO take the name's place after the check, the open still returns.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throw FileError(std::string(name), Reason(errno));
  if (::fstat(fd, &info) != 0) {
    const int error_number = errno;
    ::close(fd);
    throw FileError(std::string(name), Reason(error_number));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    RefuseUnlessRegular(info, name);
  }
  uint8_t buffer[16384];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      const int error_number = errno;
      ::close(fd);
      throw FileError(std::string(name), Reason(error_number));
    }
    if (!take(buffer, static_cast<size_t>(count))) break;
  }
  ::close(fd);
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path, std::string_view name) {
  std::vector<uint8_t> bytes;
  ReadInPieces(path, name, [&](const uint8_t* data, size_t size) {
    bytes.insert(bytes.end(), data, data + size);
    return true;
  });
  return bytes;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(fd, data, size);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += count;
    size -= static_cast<size_t>(count);
  }
  return true;
}

// The injected failure of FailRewriteForTesting / KAV5_FAIL_WRITE: which file, and how many of
// its rewrites are still to pass before one fails (0 = none armed).
struct InjectedFailure {
  std::string name;
  int remaining = 0;
};

InjectedFailure& Injected() {
  static InjectedFailure failure = [] {
    InjectedFailure from_environment;
    const char* text = std::getenv("KAV5_FAIL_WRITE");
    if (text == nullptr || *text == '\0') return from_environment;
    std::string_view setting(text);
    from_environment.remaining = 1;
    const size_t colon = setting.rfind(':');
    if (colon != std::string_view::npos) {
      from_environment.remaining = std::atoi(std::string(setting.substr(colon + 1)).c_str());
      setting = setting.substr(0, colon);
    }
    from_environment.name = setting;
    return from_environment;
  }();
  return failure;
}

// True when this rewrite of `name` is the one that must fail.
bool InjectFailureNow(std::string_view name) {
  InjectedFailure& failure = Injected();
  if (failure.remaining <= 0 || failure.name != name) return false;
  return --failure.remaining == 0;
}

// Permission bits for a new file: the old file's when there is one, else 0666 less the umask.
mode_t ModeFor(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // The owner keeps reading and writing what the program writes, whatever the mask: a browser's
  // runtime reports a mask of 0777, which would leave a new file that not even its writer can
  // read back.
  return (0666 & ~mask) | 0600;
}

// The file a rewrite replaces: the name itself, or, where the name is a symbolic link, the file
// at the end of its chain of links, so that the links stay links. A link whose target does not
// exist yet names the file to create; a chain that loops, or is longer than the system would
// follow, is a file error.
std::filesystem::path RewriteTarget(const std::filesystem::path& path, std::string_view name) {
  constexpr int kMostLinks = 40;  // the kernel's own limit for one path
  std::filesystem::path target = path;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
      if (errno == ENOENT) return target;
      throw FileError(std::string(name), Reason(errno));
    }
    if (!S_ISLNK(info.st_mode)) {
      if (S_ISDIR(info.st_mode)) throw FileError(std::string(name), Reason(EISDIR));
      if (!S_ISREG(info.st_mode)) throw FileError(std::string(name), kNotRegular);
      return target;
    }
    if (links == kMostLinks) throw FileError(std::string(name), Reason(ELOOP));
    std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) throw FileError(std::string(name), Reason(errno));
    if (static_cast<size_t>(length) == link.size()) {
      throw FileError(std::string(name), Reason(ENAMETOOLONG));  // the link changed while read
    }
    link.resize(static_cast<size_t>(length));
    const std::filesystem::path next(link);
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
}

// 1. write everything to "<dir>/.<name>.XXXXXX" beside the file it replaces, holding a lock on it
//    so that the start-up clean-up never takes a temporary file that is still being written;
// 2. fsync it; 3. rename it over the target; 4. fsync the directory so the rename itself is on the
// disk. Any failure before the rename removes the temporary file and leaves the old file as it was.
void WriteAtomically(const std::filesystem::path& path, std::string_view name,
                     std::span<const uint8_t> bytes) {
  const std::filesystem::path target = RewriteTarget(path, name);
  const std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
  std::string temp = (dir / TemporaryNamePattern(target.filename().string())).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw FileError(std::string(name), Reason(errno));
  ::flock(fd, LOCK_EX | LOCK_NB);  // best effort: a fresh file nobody else has opened
  auto fail = [&](int error_number) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw FileError(std::string(name), Reason(error_number));
  };
  if (::fchmod(fd, ModeFor(target)) != 0) fail(errno);
  if (InjectFailureNow(name)) {
    WriteAll(fd, bytes.data(), bytes.size() / 2);
    fail(ENOSPC);
  }
  if (!WriteAll(fd, bytes.data(), bytes.size())) fail(errno);
  if (::fsync(fd) != 0) fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);
  ::close(fd);  // the data is on the disk already (fsync), and the file in place
  const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);  // best effort: the new file is already in place
    ::close(dir_fd);
  }
}

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool IsSeparator(uint8_t c) {
  // 0x1A is the end-of-file mark old editors left at the end of text files.
  return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n' || c == 0x1A;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the text of a file of lines ends. Old editors closed text files with an end-of-file mark,
// Ctrl-Z (26), often followed by a last line end; such a mark ends the text. A Ctrl-Z with
// anything else after it is a character of its line like any other, so no line after it is lost.
size_t TextEnd(std::span<const uint8_t> bytes) {
  constexpr uint8_t kEndOfFileMark = 0x1A;
  size_t end = bytes.size();
  size_t text_end = bytes.size();
  while (end > 0) {
    const uint8_t c = bytes[end - 1];
    if (c == kEndOfFileMark) {
      text_end = end - 1;
    } else if (c != '\r' && c != '\n') {
      break;
    }
    --end;
  }
  return text_end;
}

}  // namespace

Files::Files(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path Files::PathOf(std::string_view name) const {
  return directory_ / std::filesystem::path(name);
}

bool Files::Exists(std::string_view name) const {
  struct stat info {};
  return ::stat(PathOf(name).c_str(), &info) == 0;
}

std::vector<std::string> Files::ReadNumberTokens(std::string_view name, size_t max_tokens) const {
  // No number is this long: a longer token keeps its start and "...", which no number parses.
  constexpr size_t kLongestToken = 64;
  std::vector<std::string> tokens;
  std::string token;
  auto finish = [&] {
    if (!token.empty() && tokens.size() < max_tokens) tokens.push_back(std::move(token));
    token.clear();
  };
  ReadInPieces(PathOf(name), name, [&](const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size && tokens.size() < max_tokens; ++i) {
      if (IsSeparator(data[i])) {
        finish();
      } else if (token.size() < kLongestToken) {
        token.push_back(static_cast<char>(data[i]));
      } else if (token.size() == kLongestToken) {
        token += "...";
      }
    }
    return tokens.size() < max_tokens;  // the rest of the file is never read
  });
  finish();
  return tokens;
}

void Files::WriteNumberLine(std::string_view name, std::string_view formatted_numbers) const {
  std::string text(formatted_numbers);
  text += "\r\n";
  WriteAtomically(PathOf(name), name, AsBytes(text));
}

std::vector<std::string> Files::ReadLines(std::string_view name) const {
  const std::vector<uint8_t> bytes = ReadWholeFile(PathOf(name), name);
  std::vector<std::string> lines;
  std::string line;
  bool open_line = false;
  for (const uint8_t c : std::span(bytes.data(), TextEnd(bytes))) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
      open_line = false;
    } else {
      line.push_back(static_cast<char>(c));
      open_line = true;
    }
  }
  if (open_line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

void Files::WriteLines(std::string_view name, std::span<const std::string> lines) const {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  WriteAtomically(PathOf(name), name, AsBytes(text));
}

std::vector<uint8_t> Files::ReadBytes(std::string_view name) const {
  return ReadWholeFile(PathOf(name), name);
}

void Files::WriteBytes(std::string_view name, std::span<const uint8_t> bytes) const {
  WriteAtomically(PathOf(name), name, bytes);
}

void Files::AppendText(std::string_view name, std::string_view text) const {
  const std::filesystem::path path = PathOf(name);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) throw FileError(std::string(name), Reason(errno));
  if (!WriteAll(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size())) {
    const int error_number = errno;
    ::close(fd);
    throw FileError(std::string(name), Reason(error_number));
  }
  if (::close(fd) != 0) throw FileError(std::string(name), Reason(errno));
}

void Files::Delete(std::string_view name) const {
  if (::unlink(PathOf(name).c_str()) != 0 && errno != ENOENT) {
    throw FileError(std::string(name), Reason(errno));
  }
}

std::string TemporaryNamePattern(std::string_view file_name) {
  return "." + std::string(file_name) + ".XXXXXX";
}

std::optional<std::string> RewrittenFileOf(std::string_view temporary_name) {
  constexpr size_t kRandomPart = 6;  // mkstemp's XXXXXX: letters and digits
  if (temporary_name.size() < 1 + 1 + 1 + kRandomPart || temporary_name.front() != '.') return std::nullopt;
  const std::string_view random = temporary_name.substr(temporary_name.size() - kRandomPart);
  for (const char c : random) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
  }
  if (temporary_name[temporary_name.size() - kRandomPart - 1] != '.') return std::nullopt;
  return std::string(temporary_name.substr(1, temporary_name.size() - kRandomPart - 2));
}

bool RemoveUnfinishedRewrite(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  // A rewrite in progress holds its lock until the rename: such a file is left alone.
  const bool unfinished =
      ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  const bool removed = unfinished && ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

std::string PrintableToken(std::string_view token) {
  constexpr size_t kShown = 20;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < token.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      text.push_back(static_cast<char>(c));
    } else {
      text += "\\x";
      text.push_back(kHex[c >> 4]);
      text.push_back(kHex[c & 0xF]);
    }
  }
  if (token.size() > kShown) text += "...";
  return text;
}

void FailRewriteForTesting(std::string name, int count) {
  InjectedFailure& failure = Injected();
  failure.name = std::move(name);
  failure.remaining = failure.name.empty() ? 0 : count;
}

std::vector<int16_t> WordsFromBytes(std::span<const uint8_t> bytes) {
  std::vector<int16_t> words;
  words.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto word = static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8));
    words.push_back(static_cast<int16_t>(word));
  }
  return words;
}

std::vector<uint8_t> BytesFromWords(std::span<const int16_t> words) {
  std::vector<uint8_t> bytes;
  bytes.reserve(words.size() * 2);
  for (const int16_t word : words) {
    const auto bits = static_cast<uint16_t>(word);
    bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
    bytes.push_back(static_cast<uint8_t>(bits >> 8));
  }
  return bytes;
}

std::optional<long> ParseInteger(std::string_view token) {
  if (!token.empty() && token.front() == '+') {
    token.remove_prefix(1);
    if (token.empty() || !IsDigit(token.front())) return std::nullopt;
  }
  long value = 0;
  const char* end = token.data() + token.size();
  const auto [ptr, error] = std::from_chars(token.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A real as the number reader of the time accepts it: an optional sign, digits with at most one
// decimal point (at least one digit in all), and an optional exponent E or D with an optional
// sign and at least one digit. "1.", ".5", "+3", "1E2" and "2.5D-1" are numbers; "", ".", "1e",
// "1..2" and "12abc" are not.
std::optional<double> ParseReal(std::string_view token) {
  std::string normal;
  size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    if (token[i] == '-') normal.push_back('-');
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (IsDigit(c)) {
      ++digits;
      normal.push_back(c);
    } else if (c == '.' && !point) {
      point = true;
      normal.push_back(c);
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < token.size() && (token[i] == 'E' || token[i] == 'e' || token[i] == 'D' || token[i] == 'd')) {
    normal.push_back('e');
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) normal.push_back(token[i++]);
    int exponent_digits = 0;
    for (; i < token.size() && IsDigit(token[i]); ++i, ++exponent_digits) normal.push_back(token[i]);
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != token.size()) return std::nullopt;
  // The text is now a plain decimal number that strtod reads exactly (correctly rounded) on
  // every C library we build with; not every C++ library has from_chars for reals. strtod reads
  // the decimal point of the current locale, which the program never changes from "C", but the
  // point is written as that locale's anyway so that a library that does change it cannot break
  // the parameter file.
  const char* locale_point = std::localeconv()->decimal_point;
  if (locale_point != nullptr && locale_point[0] != '\0' && locale_point[0] != '.') {
    const size_t at = normal.find('.');
    if (at != std::string::npos) normal.replace(at, 1, locale_point);
  }
  char* end = nullptr;
  const double value = std::strtod(normal.c_str(), &end);
  if (end != normal.c_str() + normal.size()) return std::nullopt;
  // Out of range, as the number reader refuses it: too large for a double, or a nonzero number
  // so small that it became zero. (Subnormal values are kept.)
  if (std::isinf(value)) return std::nullopt;
  if (value == 0 && normal.find_first_of("123456789") < normal.find('e')) return std::nullopt;
  return value;
}

}  // namespace kav5
