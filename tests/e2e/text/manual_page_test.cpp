// The manual page made for this build, as man shows it, against the build's
// constants and the buttons its first screen shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cp437/code_page_437.h"
#include "e2e/text/headless_program.h"
#include "screens/cell_picture.h"
#include "screens/toolkit/command_button.h"
#include "session/build_config.h"
#include "session/printer_device_path.h"

namespace marletcal::test {
namespace {

// A button caption as a reader sees it: UTF-8, without the access key mark.
std::string Shown(std::string_view caption) {
  std::string out;
  for (char c : caption)
    if (c != '&') AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

// The page rendered as plain text from its UTF-8 source (as man reads a page
// in /usr/share/man), unhyphenated, every run of blanks and line
// breaks made one blank.
std::string RenderedPage() {
  const std::string command = "groff -K utf-8 -t -man -Tutf8 -rHY=0 -P-cbou '" MARLETCAL_MANUAL_PAGE "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string text;
  bool blank = false;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c == ' ' || c == '\n' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank && !text.empty()) text += ' ';
    blank = false;
    text += static_cast<char>(c);
  }
  return pclose(pipe) == 0 ? text : "groff failed: " + text;
}

// The text of one section, from its heading to the next.
std::string Section(const std::string& page, std::string_view heading, std::string_view next) {
  const std::size_t from = page.find(heading);
  const std::size_t to = page.find(next, from);
  if (from == std::string::npos || to == std::string::npos) return {};
  return page.substr(from, to - from);
}

TEST(ManualPage, NamesThisBuildsLanguageDestinationAndFirstScreenButtons) {
  const std::string page = RenderedPage();
  const std::string build = Section(page, "THIS BUILD ", "BUILD OPTIONS ");
  ASSERT_FALSE(build.empty()) << page;
  const std::string device(PrinterDevicePath);
  EXPECT_NE(build.find("captions in " + std::string(LanguageName(BuildLanguage)) + ","), std::string::npos) << build;
  EXPECT_NE(build.find("prints to " + device + "."), std::string::npos) << build;
  // FILES lists files only: the device of a path, the client files of libcups
  // for a CUPS queue, no section for a socket printer.
  const std::string files = Section(page, "FILES ", "COPYRIGHT ");
  if (device.starts_with("/")) {
    EXPECT_TRUE(files.starts_with("FILES " + device + " the printer device")) << page;
  } else if (device.starts_with("socket:")) {
    EXPECT_TRUE(files.empty()) << page;
  } else {
    EXPECT_NE(files.find("/etc/cups/client.conf"), std::string::npos) << page;
    EXPECT_EQ(files.find(device), std::string::npos) << page;
    EXPECT_EQ(files.find("lpoptions -d") != std::string::npos, device == "cups:") << page;
  }

  HeadlessProgram program;
  program.Start();
  ASSERT_NE(program.Screens.ActiveForm(), nullptr);
  std::vector<std::string> buttons;
  for (const auto& control : program.Screens.ActiveForm()->Controls())
    if (control->Kind() == ControlKind::CommandButton)
      buttons.push_back(Shown(static_cast<const CommandButton&>(*control).Caption()));
  ASSERT_EQ(buttons.size(), 2u);
  for (const std::string& button : buttons)
    EXPECT_NE(build.find(" " + button + " "), std::string::npos) << button << " in: " << build;
  EXPECT_NE(page.find("MIT licence"), std::string::npos) << page;
}

}  // namespace
}  // namespace marletcal::test
