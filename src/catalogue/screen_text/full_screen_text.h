#pragma once

#include <span>

#include "catalogue/blocks.h"
#include "screens/toolkit/names.h"

namespace marletcal {

class Form;
struct Session;

// What sets one full screen (all but the introduction) apart from the others.
struct FullScreenText {
  BlockKind Block;
  // Printing screens append the model name to the title head and leave the
  // block's print-title head, with the model name, in PrintTitle.
  bool Printing;
  // Screens with a text box print a prompt below the body and put the box
  // beside it.
  bool HasPrompt;
  std::span<const ButtonName> Buttons;  // captions, in block order
};

void PaintFullScreen(Session& session, Form& form, const FullScreenText& screen);

}  // namespace marletcal
