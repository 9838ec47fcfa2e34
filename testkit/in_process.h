// In-process runs for unit tests: a Platform with a headless presenter over a key script, in a
// fresh working directory that holds the supplied files, so a test can call one operation, feed
// it keys and read back the screen without starting the program.
//
//   auto run = kav5::test::InProcess::Start("<Enter><F1>");
//   run.platform().SetScreenMode(kav5::ScreenMode::Ega);
//   DoSomething(run.platform());
//   EXPECT_EQ(run.Row(1), "...");
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_presenter.h"
#include "platform/platform.h"

namespace kav5::test {

class InProcess {
 public:
  struct Setup {
    bool copy_supplied_files = true;  // from KAV5_DATA_DIR
    int start_seconds = 12 * 3600;
    PlatformOptions options;  // events_file is set to events.txt beside the working dir
  };

  // Throws std::invalid_argument when the key script is malformed.
  static InProcess Start(std::string_view keys);
  static InProcess Start(std::string_view keys, Setup setup);

  Platform& platform() { return *platform_; }
  HeadlessPresenter& presenter() { return *presenter_; }
  const std::filesystem::path& dir() const { return dir_; }  // the working directory
  const std::filesystem::path& shots() const { return shots_; }

  void AddKeys(std::string_view keys);      // more keys at the end of the script
  std::vector<std::string> Screen();        // the shown page read back: 25 lines of 80
  std::string Row(int row);                 // one of them, 1..25
  std::vector<std::string> Events() const;  // "beep", "key 13", ...
  int Beeps() const;
  std::string File(const std::string& name) const;  // a file of the working directory

 private:
  std::filesystem::path dir_, shots_, events_;
  HeadlessPresenter* presenter_ = nullptr;  // owned by platform_
  std::unique_ptr<Platform> platform_;
};

}  // namespace kav5::test
