/*
 * Turns a grey sheet and its marks into an RGB PNG, row by row, so that the target file changes
 * only when everything has succeeded. WriteAnnotatedPng owns the temporary file, the row buffer
 * and the libpng structs, while WriteRows does the encoding behind a setjmp. An error inside
 * libpng goes through OnError, which stores the text in the shared PngWrite and jumps back to
 * WriteRows. The file is then flushed, synced, closed and renamed in that order, and the first
 * error stops the later steps except the close.
 */
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "read/reporting/sheet_annotation.h"

namespace marletcal {
namespace {

struct MarkColour {
  png_byte R, G, B;
};

// Row outlines green, the chosen row red, the offsets blue.
constexpr MarkColour Colours[] = {{0, 0, 0}, {0, 160, 0}, {220, 0, 0}, {0, 60, 220}};

// libpng's errors longjmp back into WriteRows, across plain data only.
struct PngWrite {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  std::FILE* File = nullptr;
  char Error[256] = {};
};

// libpng requires that an error handler never returns, hence the jump. The message is copied
// first, cut to 255 characters if longer, into the caller's struct, which outlives the jump.
void OnError(png_structp png, png_const_charp message) {
  auto* run = static_cast<PngWrite*>(png_get_error_ptr(png));
  std::snprintf(run->Error, sizeof run->Error, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The row buffer comes from the caller because a longjmp runs no destructors here; it must hold 3
// bytes per annotation pixel.
bool WriteRows(PngWrite* run, const GreyImage* sheet, const SheetAnnotation* annotation, png_byte* row) {
  if (setjmp(png_jmpbuf(run->Png))) return false;
  png_init_io(run->Png, run->File);
  // Quick to write: a picture for the eye, not for keeping.
  png_set_compression_level(run->Png, 3);
  png_set_IHDR(run->Png, run->Info, static_cast<png_uint_32>(annotation->Width),
               static_cast<png_uint_32>(annotation->Height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (sheet->DotsPerInch > 0) {
    // Dots per inch to dots per metre, rounded to nearest: 300 / 0.0254 is 11811.02, stored as
    // 11811.
    const auto perMetre = static_cast<png_uint_32>(sheet->DotsPerInch / 0.0254 + 0.5);
    png_set_pHYs(run->Png, run->Info, perMetre, perMetre, PNG_RESOLUTION_METER);
  }
  png_write_info(run->Png, run->Info);
  const auto sheetWidth = static_cast<std::size_t>(sheet->Width);
  const auto width = static_cast<std::size_t>(annotation->Width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(annotation->Height); ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      // Marks and Pixels have different strides. With a sheet 100 wide and an annotation 166 wide,
      // x = 120 lies in the strip and has no sheet pixel to read.
      const AnnotationInk mark = annotation->Marks[y * width + x];
      png_byte* out = row + 3 * x;
      if (mark == AnnotationInk::None) {
        // The sheet as scanned, and paper in the labels' strip.
        out[0] = out[1] = out[2] = x < sheetWidth ? sheet->Pixels[y * sheetWidth + x] : png_byte{255};
      } else {
        // The ink's number is the index, so Colours must keep AnnotationInk's order.
        const MarkColour& c = Colours[static_cast<std::size_t>(mark)];
        out[0] = c.R;
        out[1] = c.G;
        out[2] = c.B;
      }
    }
    png_write_row(run->Png, row);
  }
  png_write_end(run->Png, nullptr);
  return true;
}

struct PngWriter {
  PngWrite Run;
  // Runs on each return once the writer exists; libpng accepts a null Png or Info here.
  ~PngWriter() { png_destroy_write_struct(&Run.Png, &Run.Info); }
};

}  // namespace

std::optional<Saying> WriteAnnotatedPng(const GreyImage& sheet, const SheetAnnotation& annotation,
                                        const std::string& path) {
  const auto cannotWrite = [&path](Saying why) { return Saying{Message::CannotWrite, {AsIs(path), std::move(why)}}; };
  // Written beside the target and renamed over it once whole, so that a
  // failure leaves no half picture and an old one stays as it was.
  // Made as any new file is, with the permissions the umask leaves.
  const std::string temporary = path + ".part-" + std::to_string(::getpid());
  // O_EXCL makes an existing file of this name an error instead of overwriting it.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return cannotWrite(AsIs(std::strerror(errno)));
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(fd, "wb"), std::fclose);
  if (!file) {
    // Kept because close and unlink may change errno.
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return cannotWrite(AsIs(std::strerror(error)));
  }
  std::vector<png_byte> row(static_cast<std::size_t>(annotation.Width) * 3);
  PngWriter writer;
  writer.Run.File = file.get();
  writer.Run.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer.Run, OnError, OnWarning);
  if (writer.Run.Png != nullptr) writer.Run.Info = png_create_info_struct(writer.Run.Png);
  std::optional<Saying> error;
  // Info is also null when the write struct could not be made.
  if (writer.Run.Info == nullptr) {
    error = Saying{Message::OutOfMemory};
  } else if (!WriteRows(&writer.Run, &sheet, &annotation, row.data()) && writer.Run.Error[0] != '\0') {
    error = AsIs(writer.Run.Error);
  }
  // fsync covers only what the kernel has, so stdio's buffer must be flushed first.
  if (!error && std::fflush(file.get()) != 0) error = AsIs(std::strerror(errno));
  if (!error && ::fsync(fd) != 0) error = AsIs(std::strerror(errno));
  // Released so that the unique_ptr does not close it a second time; a close can still report a
  // failed write.
  if (std::fclose(file.release()) != 0 && !error) error = AsIs(std::strerror(errno));
  if (!error && std::rename(temporary.c_str(), path.c_str()) != 0) error = AsIs(std::strerror(errno));
  if (error) {
    ::unlink(temporary.c_str());
    return cannotWrite(std::move(*error));
  }
  return std::nullopt;
}

}  // namespace marletcal
