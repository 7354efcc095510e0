// `cmake --install` into a DESTDIR: the three programs and their manual pages, at
// the places a packager expects under the prefix.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/eventually.h"
#include "support/temp_folder.h"

namespace marletcal::test {
namespace {

TEST(Install, PutsTheProgramsAndTheirManualPagesUnderDestdirAndPrefix) {
  TempFolder scratch{"vprinter"};
  const std::string destdir = (scratch.Path() / "stage").string();
  // env sets DESTDIR for this one command only. CMake puts it in front of the prefix, so nothing
  // is written to the real /opt.
  ChildProcess install({"/usr/bin/env", "DESTDIR=" + destdir, CMAKE_COMMAND_PATH, "--install", MARLETCAL_BUILD_DIR,
                        "--prefix", "/opt/marletcal"},
                       scratch.Path() / "install.txt");
  ASSERT_TRUE(install.Started());
  ASSERT_EQ(install.Wait(), 0) << install.Output();

  // The strings are joined with + because the path operator / would drop destdir in front of an
  // absolute path.
  const std::filesystem::path root = destdir + "/opt/marletcal";
  for (const char* program : {"bin/marletcal", "bin/marletcal-vprinter", "bin/marletcal-read"}) {
    struct stat info {};
    ASSERT_EQ(stat((root / program).c_str(), &info), 0) << program;
    EXPECT_TRUE(S_ISREG(info.st_mode)) << program;
    // All three execute bits must be set: owner, group and others.
    EXPECT_EQ(info.st_mode & 0111, 0111u) << program << " is executable";
  }
  for (const char* page : {"share/man/man1/marletcal.1", "share/man/man1/marletcal-vprinter.1",
                           "share/man/man1/marletcal-read.1"}) {
    // This must be an ASSERT, since file_size throws when the page is missing. The size bound then
    // rules out an empty page.
    ASSERT_TRUE(std::filesystem::is_regular_file(root / page)) << page;
    EXPECT_GT(std::filesystem::file_size(root / page), 500u) << page;
  }
}

}  // namespace
}  // namespace marletcal::test
