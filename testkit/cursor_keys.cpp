/*
 * Builds arrow-key scripts for wrapping cursors by counting row steps and column steps separately
 * modulo 8, and going forward or back, whichever is fewer.
 */
#include "testkit/cursor_keys.h"

namespace kav5::test {
namespace {

std::string Steps(int from, int to, const char* forward, const char* backward) {
  // The forward distance modulo 8, made non-negative even when to < from. From 7 to 2 gives ((-5)
  // % 8 + 8) % 8 = 3, so three forward steps. From 2 to 7 gives 5, so 8 - 5 = 3 backward steps. A
  // distance of 4 goes forward.
  const int ahead = ((to - from) % 8 + 8) % 8;
  std::string keys;
  if (ahead <= 4) {
    for (int i = 0; i < ahead; ++i) keys += forward;
  } else {
    for (int i = 0; i < 8 - ahead; ++i) keys += backward;
  }
  return keys;
}

}  // namespace

std::string CursorKeys(int fromRow, int fromColumn, int toRow, int toColumn) {
  return Steps(fromRow, toRow, "<Down>", "<Up>") + Steps(fromColumn, toColumn, "<Right>", "<Left>");
}

}  // namespace kav5::test
