#pragma once

#include <string>
#include <vector>

#include "vprinter/printer_sheet.h"
#include "vprinter/vprinter_error.h"

namespace marletcal {

// Where an ejected sheet goes: Picture names the file it was rendered to
// (empty when sheets are not rendered); Error says why it could not be.
struct SheetDelivery {
  std::string Picture;
  VprinterError Error;
};

class SheetOutput {
 public:
  virtual ~SheetOutput() = default;
  // The sheet on a page `columns` characters wide. The picture may still
  // be in the making when this returns; Flush() waits for it.
  virtual SheetDelivery Deliver(const PrinterSheet& sheet, int columns) = 0;
  // Every sheet delivered so far is done with: the pictures that could not
  // be written since the last flush, and the first error.
  struct Flushed {
    std::vector<std::string> FailedPictures;
    VprinterError Error;
  };
  virtual Flushed Flush() { return {}; }
};

// Sheets counted, never rendered.
class DiscardedSheets final : public SheetOutput {
 public:
  SheetDelivery Deliver(const PrinterSheet&, int) override { return {}; }
};

}  // namespace marletcal
