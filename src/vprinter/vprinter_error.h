#pragma once

#include <optional>
#include <string>

#include "catalogue/messages/language.h"
#include "catalogue/messages/message.h"

namespace marletcal {

// What went wrong outside the stream: files, folders, the font, the FIFO,
// the socket. The lower layers only say which message and about what; the
// words come at the program's edge, in the build's language.
struct VprinterError {
  std::optional<Message> What;  // one of the virtual printer's system errors; none: no error
  std::string Subject;          // {1}: the file, folder or address it is about
  std::string Detail;           // {2}: the system's reason as it came (or a sheet's name, a size)

  explicit operator bool() const { return What.has_value(); }
};

// The error as the user reads it; empty for none.
std::string Worded(const VprinterError& error, Language language);

}  // namespace marletcal
