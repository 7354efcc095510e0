#pragma once

#include <span>
#include <string_view>

#include "screens/toolkit/names.h"

namespace marletcal {

class CatalogueReader;
class Form;

// Steps every loader shares.

// Prints a full screen's title on row 0 at its centring column.
void PrintTitleLine(Form& form, std::string_view title);

// Reads a count record and then that many lines, printing each at the column,
// one row after the other from the current print row.
void PrintCountedLines(CatalogueReader& reader, Form& form, int column);

// Reads one caption per named command button, in order, and sets it.
void SetButtonCaptions(CatalogueReader& reader, Form& form, std::span<const ButtonName> buttons);

}  // namespace marletcal
