#include "vprinter/rendered_sheets.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
  if (error) {
    folderError_ = "cannot make the folder " + folder_ + ": " + error.message();
    return;
  }
  folderFd_ = UniqueFd(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd_.Valid()) folderError_ = "cannot open the folder " + folder_ + ": " + std::strerror(errno);
}

std::string RenderedSheets::Error() const { return font_.Error().empty() ? folderError_ : font_.Error(); }

SheetDelivery RenderedSheets::Deliver(const PrinterSheet& sheet, int columns) {
  char name[32];
  std::snprintf(name, sizeof name, "sheet-%03zu.png", sheet.Number);
  const std::string path = (std::filesystem::path(folder_) / name).string();
  const int fd = ::openat(folderFd_.Get(), name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return {"", path + " is already there and is left as it is (use an empty folder)"};
    return {"", "cannot create " + path + ": " + std::strerror(errno)};
  }
  std::string error = WritePng(RenderSheet(sheet, columns, font_), fd, path);
  if (!error.empty()) return {"", std::move(error)};
  return {path, ""};
}

}  // namespace marletcal
