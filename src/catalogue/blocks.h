#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/catalogue_reader.h"

namespace marletcal {

// The twelve block kinds of the catalogue, each present once per language.
enum class BlockKind {
  Introduction,
  ModelTable,
  CalibrationPattern,
  ColourPattern,
  ColourConfirmation,
  CalibrationConfirmation,
  DirectEntry,
  ColourNotice,
  AbortWarning,
  PrinterNotResponding,
  RangeCalibration,  // -20..20
  RangeColour,       // -8..8
};

// The five language names, in the order the selection compares them.
inline constexpr std::string_view LanguageNames[] = {"English", "French", "German", "Italian", "Spanish"};

// The record at which the block of that kind starts in that language, or none
// when the name equals none of the five (exact, case-sensitive comparison).
std::optional<std::uint16_t> SelectBlock(std::string_view language, BlockKind kind);

// Restarts the reader at the block; a language that matches no name leaves the
// reader where it is.
void SeekBlock(CatalogueReader& reader, std::string_view language, BlockKind kind);

}  // namespace marletcal
