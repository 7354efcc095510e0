#pragma once

#include <string>

#include "vprinter/glyph_rasteriser.h"
#include "vprinter/sheet_output.h"
#include "vprinter/unique_fd.h"

namespace marletcal {

// Every sheet as a PNG picture, sheet-001.png, sheet-002.png and so on, in
// one folder (made when missing). A picture is only ever a new file: one of
// the name already there, or a link, is left alone and is an error.
class RenderedSheets final : public SheetOutput {
 public:
  RenderedSheets(std::string folder, const std::string& fontPath);

  // Empty when the font loaded and the folder is there.
  std::string Error() const;
  SheetDelivery Deliver(const PrinterSheet& sheet, int columns) override;

 private:
  std::string folder_;
  std::string folderError_;
  UniqueFd folderFd_;
  GlyphRasteriser font_;
};

}  // namespace marletcal
