#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace marletcal {

// A caption as shown: "&" removed, the letter after it marked as access key;
// "&&" shows one "&".
struct CaptionText {
  std::string Shown;
  std::optional<std::size_t> AccessIndex;  // into Shown
};

CaptionText ParseCaption(std::string_view caption);

}  // namespace marletcal
