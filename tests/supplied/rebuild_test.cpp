// The supplied books are what kav5books makes: rebuilding two of them (one per colour) gives the
// same bytes. This also catches a change of the engine that changes its moves, after which the
// books must be rebuilt (see docs/books.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testkit/headless_run.h"
#include "tests/supplied/supplied_books.h"

namespace kav5::test {
namespace {

namespace fs = std::filesystem;

TEST(SuppliedBooks, RebuildingGivesTheSameBytes) {
#ifdef KAV5_TOOL
  const fs::path builder = fs::path(KAV5_TOOL).parent_path() / "kav5books";
#else
  const fs::path builder;
#endif
  if (builder.empty() || !fs::exists(builder)) GTEST_SKIP() << "kav5books is not built";
  const fs::path out = FreshDirectory("rebuilt");
  const std::string command = builder.string() + " --data " + (fs::path(KAV5_SOURCE_DIR) / "data").string() +
                              " --out " + out.string() + " --only wht7,blk21 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const Files rebuilt(out);
  for (const char* name : {"wht7.pos", "blk21.pos", "names.pos", "borig.pos", "worig.pos"}) {
    EXPECT_EQ(rebuilt.ReadBytes(name), SuppliedFiles().ReadBytes(name)) << name;
  }
}

}  // namespace
}  // namespace kav5::test
