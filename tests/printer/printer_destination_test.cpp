// The destination forms the build takes: each one parsed by the program and
// checked by the configure step, which must agree, and which names the forms
// when it refuses one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "printer/transport/printer_destination.h"

namespace marletcal::test {
namespace {

using Kind = PrinterDestination::Kind;

// What the configure step says about the value: its whole output.
std::string ConfigureCheck(const std::string& value) {
  const std::string command = std::string("'") + CMAKE_COMMAND_PATH + "' '-DMARLETCAL_PRINTER_DEVICE=" + value +
                              "' -P '" + DESTINATION_CHECK_SCRIPT + "' 2>&1";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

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
    ASSERT_TRUE(d.has_value()) << c.Text;
    EXPECT_EQ(d->Where, c.Where) << c.Text;
    EXPECT_EQ(d->Host, c.Host) << c.Text;
    EXPECT_EQ(d->Port, c.Port) << c.Text;
    EXPECT_EQ(d->Queue, c.Queue) << c.Text;
    EXPECT_EQ(d->Resource, c.Resource) << c.Text;
    EXPECT_EQ(d->Encrypted, c.Encrypted) << c.Text;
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
    EXPECT_EQ(said.find("accepted"), std::string::npos) << "'" << text << "': " << said;
    EXPECT_NE(said.find("MARLETCAL_PRINTER_DEVICE is '" + std::string(text) + "'"), std::string::npos)
        << "'" << text << "': " << said;
    for (const char* form : {"/absolute/path", "socket://HOST[:PORT]", "cups:QUEUE", "ipp://HOST[:PORT]/RESOURCE"})
      EXPECT_NE(said.find(form), std::string::npos) << "'" << text << "' lacks " << form;
  }
}

}  // namespace
}  // namespace marletcal::test
