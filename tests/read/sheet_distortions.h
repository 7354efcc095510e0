#pragma once

#include <array>
#include <cstdint>

#include "read/decoding/grey_image.h"
#include "read/measuring/sheet_reading.h"
#include "vprinter/sheet_raster.h"

namespace marletcal {

// What a scanner or a phone does to a printed sheet, on grey images, for the
// reader's tests. Every one is deterministic: noise takes a seed. Where the
// picture grows (rotation, perspective) the new ground is white paper.

// The virtual printer's sheet as a scan sees it in grey, at the printer's
// own resolution.
GreyImage GreyFromRaster(const SheetRaster& raster, double dotsPerInch);
// A grey image as an RGB raster, for the colour file writers.
SheetRaster RasterFromGrey(const GreyImage& image);

// Scanned at another resolution: averaged over each new pixel's area when
// shrinking, interpolated when growing. The image's DotsPerInch must be set;
// the result carries the new one.
GreyImage Resampled(const GreyImage& image, double dotsPerInch);
// Turned about its centre, positive degrees clockwise as the page is seen;
// the canvas grows to hold the whole sheet.
GreyImage Rotated(const GreyImage& image, double degrees);
// Turned half a turn, exactly.
GreyImage UpsideDown(const GreyImage& image);
GreyImage Blurred(const GreyImage& image, double sigmaPixels);
// Gaussian noise of `sigma` grey levels, clipped.
GreyImage WithNoise(const GreyImage& image, double sigma, std::uint32_t seed);
// Written as a JPEG at `quality` (1 to 100) and read back, through libjpeg in
// memory.
GreyImage JpegRoundTrip(const GreyImage& image, int quality);
// Light falling off across the sheet along `degrees` (0: from left to
// right, 90: from top to bottom): the paper keeps all its lightness at the
// start and `farLight` (0 to 1) of it at the far end.
GreyImage WithLightGradient(const GreyImage& image, double farLight, double degrees);
// A hand-held photo: the sheet's corners (top left, top right, bottom right,
// bottom left) land at `corners`, the picture being the box that holds them.
GreyImage InPerspective(const GreyImage& image, const std::array<ImagePoint, 4>& corners);
// The photo taken from below the sheet: its top edge shorter, the side edges
// leaning inwards by `degrees`.
GreyImage Keystoned(const GreyImage& image, double degrees);
// Margins cut away on each side, in pixels.
GreyImage Cropped(const GreyImage& image, int left, int top, int right, int bottom);
// Everything above `y` gone (a row cut off at the top), or everything from
// `y` down (at the bottom).
GreyImage CutAbove(const GreyImage& image, int y);
GreyImage CutBelow(const GreyImage& image, int y);

// Turned clockwise by `quarters` quarter turns, exactly: a photo taken with
// the phone held sideways or upside down.
GreyImage QuarterTurned(const GreyImage& image, int quarters);

// A scanner's own grey mode, which weighs green more than a file's grey does
// (the luma weights of HDTV, 0.2126, 0.7152, 0.0722).
GreyImage ScannerGrey(const SheetRaster& raster, double dotsPerInch);
// A line-art scan: each pixel black or white, black below `threshold`.
GreyImage LineArt(const GreyImage& image, std::uint8_t threshold = 128);

// What lies around the sheet in a photo or a scan.
enum class Ground {
  White,       // a white desk, or the scanner's white lid
  BrownDesk,   // wood, with its grain
  GreyDesk,    // a grey one, mottled
  DarkLid,     // a scanner's dark lid
  ScannerBed,  // the open scanner's black bed
};

// A photo of the whole sheet as a phone takes it: each corner of the sheet
// (top left, top right, bottom right, bottom left) moved by a share of the
// sheet's width (X) and height (Y), the view turned about the sheet's centre,
// the lens bending the picture, the ground filling what the sheet does not.
struct PhotoView {
  std::array<ImagePoint, 4> CornerShift{};
  double Degrees = 0;  // clockwise as the page is seen
  // Radial distortion: at the picture's corners the picture is moved by this
  // share of their distance from its centre, outwards for a pincushion
  // (positive), inwards for a barrel (negative).
  double Lens = 0;
  Ground Around = Ground::White;
  // The share of the picture's area that the sheet fills; 1: the picture
  // just holds the sheet's corners.
  double SheetShare = 1;
  std::uint32_t Seed = 1;  // the ground's texture and the sheet's place on it
  double Scale = 1;        // the picture's pixels to the sheet's
};
GreyImage Photographed(const GreyImage& sheet, const PhotoView& view);
// Each corner moved independently by up to `limit` of the sheet's width and
// height, uniformly, from the seed.
std::array<ImagePoint, 4> RandomCornerShifts(double limit, std::uint32_t seed);

// Points on a picture in shares of its width and height (0 to 1), so that a
// line across the sheet stays where it is whatever the resolution.
struct PicturePoint {
  double X = 0;
  double Y = 0;
};
// The light beyond the line from `from` to `to` (on its right, looking from
// `from`) falls to `light` of the paper's; the edge is `edgePixels` wide.
GreyImage WithShadow(const GreyImage& image, PicturePoint from, PicturePoint to, double light, double edgePixels);
// A fold along the line: a dark crease `depth` deep (0 to 1) and
// `widthPixels` wide, one side of it a little lit.
GreyImage WithCrease(const GreyImage& image, PicturePoint from, PicturePoint to, double depth, double widthPixels);
// A hand holding the sheet down: the palm centred at `palm`, `size` of the
// picture's smaller side across, its fingers reaching towards `reach`.
GreyImage WithHand(const GreyImage& image, PicturePoint palm, PicturePoint reach, double size);
// The other side's print showing through the paper: its ink mirrored left to
// right, blurred, at `strength` (0 to 1) of its darkness. Scaled to the image.
GreyImage WithShowThrough(const GreyImage& image, const GreyImage& otherSide, double strength);

}  // namespace marletcal
