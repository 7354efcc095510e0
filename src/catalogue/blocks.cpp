#include "catalogue/blocks.h"

#include <array>
#include <cstddef>

namespace marletcal {
namespace {

// Start records per block kind, in the order of Language: English, French,
// German, Italian, Spanish.
constexpr std::array<std::array<std::uint16_t, 5>, 12> BlockStarts{{
    {48, 82, 117, 152, 187},    // Introduction
    {221, 230, 239, 248, 257},  // ModelTable
    {266, 286, 306, 327, 347},  // CalibrationPattern
    {366, 386, 406, 427, 446},  // ColourPattern
    {465, 481, 498, 515, 532},  // ColourConfirmation
    {549, 572, 593, 617, 639},  // CalibrationConfirmation
    {663, 679, 697, 714, 730},  // DirectEntry
    {746, 755, 764, 773, 782},  // ColourNotice
    {791, 800, 812, 822, 832},  // AbortWarning
    {841, 860, 879, 901, 920},  // PrinterNotResponding
    {850, 869, 890, 910, 929},  // RangeCalibration
    {855, 874, 896, 915, 934},  // RangeColour
}};

}  // namespace

std::uint16_t SelectBlock(Language language, BlockKind kind) {
  return BlockStarts[static_cast<std::size_t>(kind)][static_cast<std::size_t>(language)];
}

void SeekBlock(CatalogueReader& reader, Language language, BlockKind kind) {
  reader.Seek(SelectBlock(language, kind));
}

}  // namespace marletcal
