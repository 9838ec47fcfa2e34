/*
 * Builds a Platform inside the test process over a HeadlessPresenter and a fresh working
 * directory. Start lays out the directories and hands the presenter to the platform. AddKeys,
 * Screen, Events and File then extend or read that same run.
 */
#include "testkit/in_process.h"

#include <fstream>
#include <sstream>

#include "platform/supplied_files.h"
#include "testkit/files.h"
#include "testkit/headless_run.h"

namespace kav5::test {

InProcess InProcess::Start(std::string_view keys) {
  return Start(keys, Setup{});
}

InProcess InProcess::Start(std::string_view keys, Setup setup) {
  InProcess run;
  const std::filesystem::path base = FreshDirectory("in-process");
  run.dir_ = base / "work";
  run.shots_ = base / "shots";
  run.events_ = base / "events.txt";
  std::filesystem::create_directories(run.dir_);
  // Seeding happens before the Platform exists, so the platform starts with the supplied files in
  // place.
  if (setup.copy_supplied_files) SeedWorkingDirectory(KAV5_DATA_DIR, run.dir_);
  if (setup.options.events_file.empty()) setup.options.events_file = run.events_.string();
  // A caller's events_file wins; otherwise the default beside work is filled in. events_ is then
  // set to whichever path the platform was given, so Events reads the file actually written.
  run.events_ = setup.options.events_file;
  auto presenter = std::make_unique<HeadlessPresenter>(ScriptOrDie(keys), run.shots_, setup.start_seconds);
  // The raw pointer is taken before the unique_ptr moves into the Platform, which then owns the
  // presenter. presenter_ is valid only while platform_ lives.
  run.presenter_ = presenter.get();
  run.platform_ = std::make_unique<Platform>(std::move(presenter), Files(run.dir_), setup.options);
  return run;
}

void InProcess::AddKeys(std::string_view keys) {
  // Keys are added to the same presenter the platform reads from, after the ones not yet consumed.
  presenter_->Append(ScriptOrDie(keys));
}

std::vector<std::string> InProcess::Screen() {
  return ScreenText(*platform_);
}

std::string InProcess::Row(int row) {
  const std::vector<std::string> lines = Screen();
  // Rows are 1-based, and an out-of-range row gives an empty string.
  if (row < 1 || row > static_cast<int>(lines.size())) return {};
  return lines[static_cast<size_t>(row - 1)];
}

std::vector<std::string> InProcess::Events() const {
  // A missing events file yields no lines. getline strips each newline.
  std::ifstream in(events_);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int InProcess::Beeps() const {
  int beeps = 0;
  for (const std::string& line : Events()) beeps += line == "beep" ? 1 : 0;
  return beeps;
}

std::string InProcess::File(const std::string& name) const {
  return ReadWholeFile(dir_ / name);
}

}  // namespace kav5::test
