/*
 * Words an error from the message catalogue, testing first that What holds one.
 */
#include "vprinter/vprinter_error.h"

#include "catalogue/messages/messages.h"

namespace marletcal {

std::string Worded(const VprinterError& error, Language language) {
  if (!error) return {};
  return Text(*error.What, language, {error.Subject, error.Detail});
}

}  // namespace marletcal
