// The destination forms the build takes: each one parsed by the program and
// checked by the configure step, which must agree, and which names the forms
// when it refuses one.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "printer/transport/destination_forms.h"
#include "printer/transport/destination_listing.h"
#include "printer/transport/printer_destination.h"

namespace marletcal::test {
namespace {

using Kind = PrinterDestination::Kind;

// What the configure step's check says about the value: its whole output.
std::string ConfigureCheck(const std::string& value) {
  // The single quotes hand the double quote, backslash, tab and question mark of the cases to the
  // check unchanged. A value with a single quote of its own would end the quoting, so no case may
  // hold one. Standard error is folded in, so a refusal is read whichever stream it is printed on.
  const std::string command = std::string("'") + DESTINATION_CHECK_PATH + "' check '" + value + "' 2>&1";
  std::string out;
  // If the command cannot be started the result stays empty, which fails the good forms and the
  // bad ones alike, since both look for words in it.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

// A form left without a port gets 9100 for a socket and 631 for ipp and ipps. The brackets around
// an IPv6 address are not part of Host, and a socket may end in a single slash, while an ipp form
// needs a resource. An empty Queue goes with the plain cups: form.
TEST(PrinterDestination, GoodFormsParseAndPassTheConfigureStep) {
  struct Case {
    const char* Text;
    Kind Where;
    const char* Host;
    unsigned Port;
    const char* Queue;
    const char* Resource;
    bool Encrypted;
  };
  const Case cases[] = {
      {"/dev/lp0", Kind::DeviceNode, "", 0, "", "", false},
      {"/dev/usb/lp0", Kind::DeviceNode, "", 0, "", "", false},
      {"socket://printserver", Kind::Socket, "printserver", 9100, "", "", false},
      {"socket://192.168.1.20:9101", Kind::Socket, "192.168.1.20", 9101, "", "", false},
      {"socket://[fe80::1]:9100", Kind::Socket, "fe80::1", 9100, "", "", false},
      {"socket://[::1]", Kind::Socket, "::1", 9100, "", "", false},
      {"socket://box.lan:65535/", Kind::Socket, "box.lan", 65535, "", "", false},
      {"cups:Marlet_180", Kind::CupsQueue, "", 0, "Marlet_180", "", false},
      {"cups:", Kind::CupsQueue, "", 0, "", "", false},
      {"ipp://server/printers/marlet", Kind::IppPrinter, "server", 631, "", "/printers/marlet", false},
      {"ipps://server.example:8631/printers/q-1", Kind::IppPrinter, "server.example", 8631, "", "/printers/q-1", true},
      {"ipp://[2001:db8::5]:631/printers/lab@2", Kind::IppPrinter, "2001:db8::5", 631, "", "/printers/lab@2", false},
      {"ipp://192.168.1.30:8801/ipp/print", Kind::IppPrinter, "192.168.1.30", 8801, "", "/ipp/print", false},
      {"ipps://printer.lan/ipp/print/marlet", Kind::IppPrinter, "printer.lan", 631, "", "/ipp/print/marlet", true},
      {"ipp://server/classes/lab", Kind::IppPrinter, "server", 631, "", "/classes/lab", false},
      {"ipp://server/~user/q.1", Kind::IppPrinter, "server", 631, "", "/~user/q.1", false},
  };
  for (const Case& c : cases) {
    const auto d = ParsePrinterDestination(c.Text);
    // Ends the test here on a refusal, because the lines below dereference the result.
    ASSERT_TRUE(d.has_value()) << c.Text;
    EXPECT_EQ(d->Where, c.Where) << c.Text;
    EXPECT_EQ(d->Host, c.Host) << c.Text;
    EXPECT_EQ(d->Port, c.Port) << c.Text;
    EXPECT_EQ(d->Queue, c.Queue) << c.Text;
    EXPECT_EQ(d->Resource, c.Resource) << c.Text;
    EXPECT_EQ(d->Encrypted, c.Encrypted) << c.Text;
    // Path is filled for a device node only; for the other forms it must stay empty, while Text
    // keeps what was given for each of them.
    EXPECT_EQ(d->Path, c.Where == Kind::DeviceNode ? std::string(c.Text) : "") << c.Text;
    EXPECT_EQ(d->Text, c.Text);
    EXPECT_NE(ConfigureCheck(c.Text).find("accepted"), std::string::npos) << c.Text;
  }
}

TEST(PrinterDestination, BadFormsAreRefusedWithTheFormsNamed) {
  const char* cases[] = {
      "",                          // nothing
      "dev/lp0",                   // relative
      "/",                         // no path
      "/dev/lp\"0",                 // a quote, a backslash or a tab in a path
      "/dev/lp\\0",
      "/dev/lp\t0",
      "lpt1:",                     // another system's name
      "socket://",                 // no host
      "socket://printer:0",        // port out of range
      "socket://printer:65536",
      "socket://printer:9x",
      "socket://fe80::1:9100",     // IPv6 without brackets
      "socket://[fe80::1",
      "socket://print server",
      "tcp://printer:9100",
      "cups:two words",
      "cups:a/b",
      "ipp://server",              // no resource
      "ipp://server/",
      "ipp://server/printers/",    // an empty part
      "ipp://server//ipp/print",
      "ipp://server/ipp/../etc",   // a . or .. part
      "ipp://server/.",
      "ipp://server/ipp print",
      "ipp://server/ipp/print?x=1",
      "ipp://server:0/ipp/print",
      "http://server/printers/q",
      "ipps://:631/printers/q",
  };
  for (const char* text : cases) {
    EXPECT_FALSE(ParsePrinterDestination(text).has_value()) << "'" << text << "'";
    const std::string said = ConfigureCheck(text);
    // The refusal repeats the value, so a case containing this word would fail here even when
    // refused.
    EXPECT_EQ(said.find("accepted"), std::string::npos) << "'" << text << "': " << said;
    // Also proves that the check ran: empty output would pass the line above. The value must come
    // back unchanged, even when it is empty or holds a tab.
    EXPECT_NE(said.find("MARLETCAL_PRINTER_DEVICE is '" + std::string(text) + "'"), std::string::npos)
        << "'" << text << "': " << said;
    for (const char* form : {"/absolute/path", "socket://HOST[:PORT]", "cups:QUEUE", "ipp://HOST[:PORT]/RESOURCE"})
      EXPECT_NE(said.find(form), std::string::npos) << "'" << text << "' lacks " << form;
  }
}

// CMake prints a message's indented lines as they are and rewraps the others:
// only the first line may be unindented, and no line may be wider than a
// terminal once CMake has indented it by two.
TEST(PrinterDestination, RefusalLinesAreIndentedAndFitTheTerminal) {
  for (const char* value : {"lpt1:", "parallel:/dev/lp0", "usb://Marlet/180?serial=4711", "smb://host/q"}) {
    std::istringstream lines(DestinationRefusal(value));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "MARLETCAL_PRINTER_DEVICE is '" + std::string(value) + "', but it must be one of:");
    // Starts with a line break so that a search for a line's beginning also finds the first
    // indented line.
    std::string rest = "\n";
    while (std::getline(lines, line)) {
      EXPECT_TRUE(line.starts_with("  ")) << value << ": '" << line << "'";
      // The first line is not measured, as it carries the value and grows with it.
      EXPECT_LE(line.size(), RefusalWidth) << value << ": '" << line << "'";
      rest += line + "\n";
    }
    EXPECT_NE(rest.find("\n  QUEUE letters, digits and . _ - @ +;\n"), std::string::npos) << rest;
    for (const DestinationForm& form : DestinationForms) {
      // A row without a syntax of its own has no line in the refusal.
      if (form.Syntax.empty()) continue;
      // The two blanks after the syntax make the match end where the syntax ends, so a longer form
      // that begins alike does not count.
      EXPECT_NE(rest.find("\n  " + std::string(form.Syntax) + "  "), std::string::npos) << rest;
    }
  }
  // A value naming a CUPS device gets advice on what to write instead: the path inside it when
  // there is one, as /dev/lp1 here, and a queue otherwise. An unknown prefix such as tcp gets
  // none.
  EXPECT_NE(DestinationRefusal("parallel:/dev/lp1").find("\n  write /dev/lp1, or cups:QUEUE"), std::string::npos);
  EXPECT_NE(DestinationRefusal("dnssd://x/").find("\n  write cups:QUEUE with that queue's name"), std::string::npos);
  EXPECT_EQ(DestinationRefusal("tcp://x").find("This is the device of a CUPS queue"), std::string::npos);
}

// Each form's FILES entries, the destination's own name written as roff.
TEST(PrinterDestination, ManualPageFilesFollowTheForm) {
  struct Case {
    const char* Value;
    const char* Holds;
    const char* Lacks;
  };
  // In roff a hyphen is written \- and a backslash \e, so my-printer\x becomes my\-printer\ex. The
  // lpoptions file belongs to cups: alone, where no queue is named and the default has to be
  // looked up; client.conf also goes with a named queue and with ipps.
  const Case cases[] = {
      {"/tmp/my-printer\\x", ".I /tmp/my\\-printer\\ex\n", "client.conf"},
      {"cups:lab", "/etc/cups/client.conf", "lpoptions"},
      {"cups:", "/etc/cups/lpoptions", "/dev/"},
      {"ipps://h/ipp/print", "/etc/cups/client.conf", "lpoptions"},
  };
  for (const Case& c : cases) {
    const std::string files = ManPageFiles(c.Value);
    EXPECT_TRUE(files.starts_with(".SH FILES\n")) << c.Value << ": " << files;
    EXPECT_NE(files.find(c.Holds), std::string::npos) << c.Value << ": " << files;
    EXPECT_EQ(files.find(c.Lacks), std::string::npos) << c.Value << ": " << files;
  }
  // A socket has no files to list, so even the section heading is left out.
  EXPECT_EQ(ManPageFiles("socket://printer"), "");
}

// Which form takes a text is known from its prefix alone.
static_assert(DestinationFormIndex("cups:") != DestinationFormIndex("cups:q"));
// This row matches only when the text is cups: and nothing more; with a queue name after it,
// another row is chosen.
static_assert(DestinationFormAt<DestinationFormIndex("cups:")>::Row.WholeText);
static_assert(DestinationFormAt<DestinationFormIndex("ipps://h/p")>::Row.ThroughCups);
static_assert(!DestinationFormAt<DestinationFormIndex("socket://h")>::Row.ThroughCups);
// An index equal to the number of forms means that no form takes the text, so it must not be used
// to pick a row.
static_assert(DestinationFormIndex("tcp://h") == DestinationForms.size());
// A lone slash matches no form, in step with its refusal among the bad forms above.
static_assert(DestinationFormIndex("/") == DestinationForms.size());

}  // namespace
}  // namespace marletcal::test
