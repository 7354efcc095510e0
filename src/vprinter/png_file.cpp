#include "vprinter/png_file.h"

#include <png.h>

#include <cstring>

namespace marletcal {

std::string WritePng(const SheetRaster& raster, const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(raster.Width());
  image.height = static_cast<png_uint_32>(raster.Height());
  image.format = PNG_FORMAT_RGB;
  static_assert(sizeof(Rgb) == 3, "pixels are packed RGB");
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, raster.Pixels().data(), 0, nullptr);
  std::string error = ok ? "" : "cannot write " + path + ": " + image.message;
  png_image_free(&image);
  return error;
}

}  // namespace marletcal
