#pragma once

#include <array>
#include <cstdint>

#include "read/grey_image.h"
#include "read/sheet_reading.h"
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

}  // namespace marletcal
