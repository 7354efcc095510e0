#pragma once

#include <span>

#include "catalogue/blocks.h"
#include "screens/toolkit/names.h"

namespace marletcal {

class Form;
struct Session;

// What sets one dialog apart from the others.
struct DialogText {
  BlockKind Block;
  // False only for the printer dialog, which is shown in the middle of a
  // print job that may still print the screen's PrintTitle afterwards.
  bool SetsPrintTitle;
  std::span<const ButtonName> Buttons;  // captions, in block order
};

void PaintDialog(Session& session, Form& form, const DialogText& dialog);

}  // namespace marletcal
