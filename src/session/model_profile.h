#pragma once

#include "session/session.h"

namespace marletcal {

// Row 7 of the model table is the colour model.
inline constexpr std::size_t ColourModelRow = 7;

// Reads the model table of the session's language and, when ModelName is one
// of its rows, sets SkipSessionEnd, OffsetLabel and the command variant. A name
// not in the table keeps the previous profile.
void ApplyModelProfile(Session& session);

// BuildFixedCommandSet, then ApplyModelProfile. Run at every Calibrate.
void PrepareSession(Session& session);

}  // namespace marletcal
