#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace marletcal::fuzz {

// A broken property: say which, and abort so that the fuzzer keeps the input.
[[noreturn]] inline void Fail(std::string_view what) {
  std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void Require(bool holds, std::string_view what) {
  if (!holds) Fail(what);
}

}  // namespace marletcal::fuzz
