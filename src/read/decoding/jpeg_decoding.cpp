// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <memory>
#include <new>
#include <vector>

#include "read/decoding/exif_orientation.h"
#include "read/decoding/format_decoders.h"
#include "read/decoding/grey_pixels.h"

namespace marletcal {
namespace {

// As for PNG, libjpeg's errors longjmp back into the two functions that set
// the jump, across plain data only.
struct JpegRun {
  jpeg_decompress_struct Info{};
  jpeg_error_mgr Errors{};
  jpeg_source_mgr Source{};
  std::jmp_buf Jump{};
  ImageInput* Input = nullptr;
  JOCTET Buffer[1 << 16] = {};
  char Error[JMSG_LENGTH_MAX] = {};  // libjpeg's own words
  bool EndedEarly = false;
  bool Cmyk = false;
  bool Inverted = false;  // Adobe's CMYK: 255 is no ink
  double DotsPerInch = 0;
  bool RowsDone = false;
};

JpegRun* RunOf(j_common_ptr info) { return reinterpret_cast<JpegRun*>(info->client_data); }

void OnError(j_common_ptr info) {
  JpegRun* run = RunOf(info);
  (*info->err->format_message)(info, run->Error);
  std::longjmp(run->Jump, 1);
}

// Warnings of lost data end the reading: libjpeg would fill the rest of the
// sheet with grey, which is no scan. Others (an extra byte before a
// marker) are harmless.
void OnMessage(j_common_ptr info, int level) {
  if (level != -1) return;
  const int code = info->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC || code == JWRN_HUFF_BAD_CODE ||
      code == JWRN_NOT_SEQUENTIAL) {
    OnError(info);
  }
}

void OnSourceStart(j_decompress_ptr) {}

Saying Why(const JpegRun& run) { return run.EndedEarly ? Saying{Message::ReadFileEndsEarly} : AsIs(run.Error); }

boolean OnFill(j_decompress_ptr info) {
  JpegRun* run = RunOf(reinterpret_cast<j_common_ptr>(info));
  const std::size_t got = run->Input->Read(run->Buffer, sizeof run->Buffer);
  if (got == 0) {
    run->EndedEarly = true;
    std::longjmp(run->Jump, 1);
  }
  run->Source.next_input_byte = run->Buffer;
  run->Source.bytes_in_buffer = got;
  return TRUE;
}

void OnSkip(j_decompress_ptr info, long count) {
  jpeg_source_mgr& source = *info->src;
  while (count > static_cast<long>(source.bytes_in_buffer)) {
    count -= static_cast<long>(source.bytes_in_buffer);
    source.bytes_in_buffer = 0;
    OnFill(info);
  }
  if (count > 0) {
    source.next_input_byte += count;
    source.bytes_in_buffer -= static_cast<std::size_t>(count);
  }
}

void OnSourceEnd(j_decompress_ptr) {}

bool Create(JpegRun* run) {
  if (setjmp(run->Jump)) return false;
  jpeg_create_decompress(&run->Info);
  return true;
}

// Header and output size: grey straight from the luma channel (libjpeg
// converts RGB itself), CMYK as its four inks.
bool ReadHeader(JpegRun* run) {
  if (setjmp(run->Jump)) return false;
  jpeg_save_markers(&run->Info, JPEG_APP0 + 1, 0xFFFF);  // Exif, for the orientation
  jpeg_read_header(&run->Info, TRUE);
  run->Cmyk = run->Info.jpeg_color_space == JCS_CMYK || run->Info.jpeg_color_space == JCS_YCCK;
  run->Inverted = run->Info.saw_Adobe_marker;
  run->Info.out_color_space = run->Cmyk ? JCS_CMYK : JCS_GRAYSCALE;
  if (run->Info.saw_JFIF_marker && run->Info.X_density > 0) {
    if (run->Info.density_unit == 1) run->DotsPerInch = run->Info.X_density;
    if (run->Info.density_unit == 2) run->DotsPerInch = run->Info.X_density * 2.54;
  }
  jpeg_start_decompress(&run->Info);
  return true;
}

bool ReadRows(JpegRun* run, JSAMPLE* row, ImageSink* sink) {
  if (setjmp(run->Jump)) return run->RowsDone;
  const std::size_t width = run->Info.output_width;
  while (run->Info.output_scanline < run->Info.output_height) {
    std::uint8_t* out = sink->NextRow().data();
    JSAMPROW target = run->Cmyk ? row : out;
    if (jpeg_read_scanlines(&run->Info, &target, 1) != 1) return false;
    if (run->Cmyk) {
      for (std::size_t x = 0; x < width; ++x) {
        // Each ink darkens the paper by its share; the black over all.
        const JSAMPLE* inks = row + 4 * x;
        auto paper = [run](unsigned ink) { return run->Inverted ? ink : 255u - ink; };
        const unsigned k = paper(inks[3]);
        out[x] = GreyOf(static_cast<std::uint8_t>(paper(inks[0]) * k / 255u),
                        static_cast<std::uint8_t>(paper(inks[1]) * k / 255u),
                        static_cast<std::uint8_t>(paper(inks[2]) * k / 255u));
      }
    }
  }
  // The pixels are all there: a missing end marker is no reason to refuse.
  run->RowsDone = true;
  jpeg_finish_decompress(&run->Info);
  return true;
}

struct JpegReader {
  JpegRun Run;
  ~JpegReader() { jpeg_destroy_decompress(&Run.Info); }
};

}  // namespace

DecodeOutcome DecodeJpeg(ImageInput& input, ImageSink& sink, std::size_t maxPixels) {
  auto reader = std::make_unique<JpegReader>();  // its buffer is large for the stack
  JpegRun& run = reader->Run;
  run.Input = &input;
  run.Info.err = jpeg_std_error(&run.Errors);
  run.Errors.error_exit = OnError;
  run.Errors.emit_message = OnMessage;
  run.Info.client_data = &run;
  if (!Create(&run)) return OutOfMemory(input);
  run.Source.init_source = OnSourceStart;
  run.Source.fill_input_buffer = OnFill;
  run.Source.skip_input_data = OnSkip;
  run.Source.resync_to_restart = jpeg_resync_to_restart;
  run.Source.term_source = OnSourceEnd;
  run.Info.src = &run.Source;
  if (!ReadHeader(&run)) return CorruptImage(input, "JPEG", Why(run));
  // The saved segments go with the image's memory once its rows are read.
  int orientation = 1;
  for (jpeg_saved_marker_ptr m = run.Info.marker_list; m != nullptr && orientation == 1; m = m->next) {
    if (m->marker == JPEG_APP0 + 1) orientation = ExifOrientation({m->data, m->data_length});
  }
  if (auto failure = BeginRows(input, sink, run.Info.output_width, run.Info.output_height, run.DotsPerInch,
                               orientation, maxPixels)) {
    return failure;
  }
  std::vector<JSAMPLE> row;
  try {
    if (run.Cmyk) row.resize(std::size_t{run.Info.output_width} * 4);
  } catch (const std::bad_alloc&) {
    return OutOfMemory(input);
  }
  if (!ReadRows(&run, row.data(), &sink)) return CorruptImage(input, "JPEG", Why(run));
  return std::nullopt;
}

}  // namespace marletcal
