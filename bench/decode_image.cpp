// The reader's decode floor: an image decoded as marletcal-read decodes it,
// and nothing more, so that the benchmark can tell the reading's own time
// and memory from the decoder's, run by run on the same file.
//   decode_image FILE   prints WIDTH HEIGHT of the grey image
#include <cstdio>
#include <string>
#include <variant>

#include "read/decoding/image_decoding.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: decode_image FILE\n");
    return 2;
  }
  const marletcal::DecodeResult decoded = marletcal::DecodeImageFile(argv[1]);
  if (const auto* failure = std::get_if<marletcal::DecodeFailure>(&decoded)) {
    std::fprintf(stderr, "decode_image: %s\n", marletcal::Word(failure->What, marletcal::Language::English).c_str());
    return 1;
  }
  const auto& image = std::get<marletcal::GreyImage>(decoded);
  std::printf("%d %d\n", image.Width, image.Height);
  return 0;
}
