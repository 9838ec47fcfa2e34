/*
 * Implements a Presenter driven by a queue of parsed key-script items instead of a window and
 * keyboard. Both PollKey and WaitKey first apply the clock items at the head of the queue. WaitKey
 * then writes the screenshot and text items at the head from the frame it is given, before Deliver
 * pops the next key. Deliver is the only place the time of day and the count of delivered keys
 * advance; that count supplies the monotonic milliseconds.
 */
#include "platform/headless_presenter.h"

#include <span>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/png_writer.h"
#include "platform/screen.h"
#include "platform/text_readback.h"

namespace kav5 {

HeadlessPresenter::HeadlessPresenter(std::vector<ScriptItem> script, std::filesystem::path shots_dir,
                                     int start_seconds)
    : script_(script.begin(), script.end()), shots_dir_(std::move(shots_dir)), seconds_(start_seconds) {}

std::optional<KeyEvent> HeadlessPresenter::PollKey(const Frame&) {
  SetClocksAtHead();
  if (script_.empty()) return std::nullopt;
  const ScriptItem& head = script_.front();
  // A key without "!" and a pending shot or text item both stay queued for the next WaitKey.
  if (head.kind != ScriptItem::Kind::Key || !head.immediate) return std::nullopt;
  return Deliver();
}

KeyEvent HeadlessPresenter::WaitKey(const Frame& frame) {
  for (;;) {
    SetClocksAtHead();
    if (script_.empty() || script_.front().kind == ScriptItem::Kind::Key) break;
    const ScriptItem item = script_.front();
    script_.pop_front();
    std::error_code ignored;
    // Errors are ignored here, because a directory that could not be made surfaces as a failure of
    // the write that follows.
    std::filesystem::create_directories(shots_dir_, ignored);
    if (item.kind == ScriptItem::Kind::Shot) {
      WritePng(shots_dir_ / (item.name + ".png"), frame);
    } else {
      std::string text;
      for (const std::string& line : ReadBackText(frame)) text += line + '\n';
      const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
      try {
        Files(shots_dir_).WriteBytes(item.name + ".txt", bytes);
      } catch (const FileError& error) {
        // The error is rethrown with the full path, since Files only knows the name relative to
        // the shots folder.
        throw FileError((shots_dir_ / (item.name + ".txt")).string(), error.reason());
      }
    }
  }
  if (script_.empty()) throw ScriptExhausted{};
  return Deliver();
}

KeyEvent HeadlessPresenter::Deliver() {
  const KeyEvent key = script_.front().key;
  script_.pop_front();
  // The time of day wraps at midnight: 86399 becomes 0.
  seconds_ = (seconds_ + 1) % 86400;
  ++keys_delivered_;
  return key;
}

void HeadlessPresenter::SetClocksAtHead() {
  while (!script_.empty() && script_.front().kind == ScriptItem::Kind::Clock) {
    seconds_ = script_.front().seconds;
    script_.pop_front();
  }
}

void HeadlessPresenter::Append(const std::vector<ScriptItem>& items) {
  script_.insert(script_.end(), items.begin(), items.end());
}

std::vector<ScriptItem> ScriptOrDie(std::string_view text) {
  std::string error;
  std::optional<std::vector<ScriptItem>> items = ParseKeyScript(text, &error);
  if (!items) throw std::invalid_argument(error);
  return *items;
}

std::vector<std::string> ScreenText(Platform& platform) {
  return ReadBackText(platform.screen().CurrentFrame());
}

}  // namespace kav5
