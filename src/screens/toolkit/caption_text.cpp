/*
 * Turns a marked caption into the text to show and the position of its access letter, in a single
 * pass.
 */
#include "screens/toolkit/caption_text.h"

namespace marletcal {

CaptionText ParseCaption(std::string_view caption) {
  CaptionText result;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      // Only the first mark counts; the size of Shown is the index its letter is about to take.
      if (caption[i] != '&' && !result.AccessIndex) result.AccessIndex = result.Shown.size();
    }
    result.Shown.push_back(caption[i]);
  }
  return result;
}

}  // namespace marletcal
