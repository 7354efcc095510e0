/*
 * Looks through the places a user can name a default queue and stops at the first that gives one:
 * two environment variables, then two lpoptions files. Each hit returns the bare queue name next
 * to a printable account of the place it came from. Nothing is kept between calls, so each call
 * sees the environment and the files as they are then.
 */
#include "printer/transport/cups_user_default.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "printer/transport/printable_text.h"

namespace marletcal {
namespace {

// Without a slash find gives npos and substr keeps the whole name; "office/draft" becomes
// "office".
std::string WithoutInstance(std::string_view name) { return std::string(name.substr(0, name.find('/'))); }

// The queue of the last "Default NAME[/INSTANCE]" line of an lpoptions file.
std::optional<std::string> DefaultIn(const std::string& path) {
  // A file that cannot be opened makes the first getline fail, so it counts as one without a
  // default and the search goes on.
  std::ifstream in(path);
  std::optional<std::string> found;
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view Key = "Default ";
    if (!std::string_view(line).starts_with(Key)) continue;
    std::string_view name = std::string_view(line).substr(Key.size());
    // The name ends at the first blank, which drops the options that may follow: "Default
    // office/draft sides=one" leaves "office/draft". A carriage return is cut off the same way.
    name = name.substr(0, name.find_first_of(" \t\r"));
    // A later line replaces an earlier one, but a Default line without a name leaves the earlier
    // one standing.
    if (!name.empty()) found = WithoutInstance(name);
  }
  return found;
}

// Unset and empty are both null here, so an empty LPDEST does not hide PRINTER.
const char* Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

std::optional<CupsUserDefault> FindCupsUserDefault() {
  if (const char* lpdest = Environment("LPDEST"))
    return CupsUserDefault{WithoutInstance(lpdest), PrintableText(std::string("LPDEST=") + lpdest),
                           CupsUserDefault::Source::Lpdest};
  if (const char* printer = Environment("PRINTER"); printer != nullptr && std::string_view(printer) != "lp")
    return CupsUserDefault{WithoutInstance(printer), PrintableText(std::string("PRINTER=") + printer),
                           CupsUserDefault::Source::Printer};
  if (const char* home = Environment("HOME")) {
    if (auto name = DefaultIn(std::string(home) + "/.cups/lpoptions"))
      return CupsUserDefault{*name, PrintableText("~/.cups/lpoptions: Default " + *name),
                             CupsUserDefault::Source::Lpoptions};
  }
  const char* serverRoot = Environment("CUPS_SERVERROOT");
  const std::string system = std::string(serverRoot != nullptr ? serverRoot : "/etc/cups") + "/lpoptions";
  if (auto name = DefaultIn(system))
    return CupsUserDefault{*name, PrintableText(system + ": Default " + *name), CupsUserDefault::Source::Lpoptions};
  return std::nullopt;
}

}  // namespace marletcal
