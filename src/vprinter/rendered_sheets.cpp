#include "vprinter/rendered_sheets.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "vprinter/png_file.h"
#include "vprinter/sheet_renderer.h"

namespace marletcal {

RenderedSheets::RenderedSheets(std::string folder, const std::string& fontPath)
    : folder_(std::move(folder)), font_(fontPath, FontPixelSize) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) folderError_ = "cannot make the folder " + folder_ + ": " + error.message();
}

std::string RenderedSheets::Error() const { return font_.Error().empty() ? folderError_ : font_.Error(); }

SheetDelivery RenderedSheets::Deliver(const PrinterSheet& sheet, int columns) {
  char name[32];
  std::snprintf(name, sizeof name, "sheet-%03zu.png", sheet.Number);
  const std::string path = (std::filesystem::path(folder_) / name).string();
  std::string error = WritePng(RenderSheet(sheet, columns, font_), path);
  if (!error.empty()) return {"", std::move(error)};
  return {path, ""};
}

}  // namespace marletcal
