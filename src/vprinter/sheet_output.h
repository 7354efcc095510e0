#pragma once

#include <string>

#include "vprinter/printer_sheet.h"

namespace marletcal {

// Where an ejected sheet goes: Picture names the file it was rendered to
// (empty when sheets are not rendered); Error says why it could not be.
struct SheetDelivery {
  std::string Picture;
  std::string Error;
};

class SheetOutput {
 public:
  virtual ~SheetOutput() = default;
  // The sheet on a page `columns` characters wide.
  virtual SheetDelivery Deliver(const PrinterSheet& sheet, int columns) = 0;
};

// Sheets counted, never rendered.
class DiscardedSheets final : public SheetOutput {
 public:
  SheetDelivery Deliver(const PrinterSheet&, int) override { return {}; }
};

}  // namespace marletcal
