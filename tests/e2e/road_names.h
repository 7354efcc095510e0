#pragma once

// The names the end-to-end roads share: the German job streams they expect
// and their frames, the chrono literals of their waits, and the screen read
// back from tmux.
#include <chrono>

#include "flow/german_jobs.h"
#include "pane_screen.h"

namespace marletcal::e2e {

using namespace std::chrono_literals;
using test::AlignmentConfirmationFrame;
using test::AlignmentFrame;
using test::CalibrationConfirmationStream;
using test::CalibrationPatternStream;
using test::ColourConfirmationStream;
using test::ColourPatternStream;
using test::ConfirmationFrame;
using test::PatternFrame;
using test::SessionStartColour;
using test::Value;
using Screen = PaneScreen;

}  // namespace marletcal::e2e
