// The configure step's view of the destination table (src/printer/transport/
// destination_forms.h), built and run by cmake/printer_destination.cmake:
//   check VALUE        "accepted" and 0, or the refusal and 1
//   man-text VALUE     VALUE as roff text
//   man-forms [VALUE]  the manual page's list of forms (any VALUE)
//   man-files VALUE    the FILES section of a build for VALUE
#include <cstdio>
#include <string>
#include <string_view>

#include "printer/transport/destination_listing.h"
#include "printer/transport/printer_destination.h"

int main(int argc, char** argv) {
  using namespace marletcal;
  const std::string_view command = argc > 1 ? argv[1] : "";
  const std::string_view value = argc > 2 ? argv[2] : "";
  std::string out;
  int status = 0;
  if (command == "check" && argc == 3) {
    const bool taken = ParsePrinterDestination(value).has_value();
    out = taken ? "accepted" : DestinationRefusal(value);
    status = taken ? 0 : 1;
  } else if (command == "man-text" && argc == 3) {
    out = RoffText(value);
  } else if (command == "man-forms" && (argc == 2 || argc == 3)) {
    out = ManPageDestinationForms();
  } else if (command == "man-files" && argc == 3) {
    out = ManPageFiles(value);
  } else {
    std::fputs("usage: destination_check check|man-text|man-files|man-forms VALUE\n", stderr);
    return 2;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return status;
}
