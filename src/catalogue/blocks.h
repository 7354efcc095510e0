#pragma once

#include <cstdint>

#include "catalogue/catalogue_reader.h"
#include "catalogue/messages/language.h"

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

// The record at which the block of that kind starts in that language.
std::uint16_t SelectBlock(Language language, BlockKind kind);

// Restarts the reader at the block.
void SeekBlock(CatalogueReader& reader, Language language, BlockKind kind);

}  // namespace marletcal
