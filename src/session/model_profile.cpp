#include "session/model_profile.h"

#include <string>

#include "catalogue/blocks.h"
#include "session/command_set.h"

namespace marletcal {
namespace {

struct RowProfile {
  bool WideLabel;
  bool SkipSessionEnd;
  bool Colour;
};

// Rows 1 to 7 of the model table.
constexpr RowProfile RowProfiles[] = {
    {false, true, false},   // Marlet 120
    {false, true, false},   // Marlet 140
    {false, true, false},   // Marlet 180
    {false, false, false},  // Marlet 180+
    {false, true, false},   // Marlet 2200 /80col
    {true, true, false},    // Marlet 2200 /136col
    {false, false, true},   // Marlet TINTA
};

}  // namespace

void ApplyModelProfile(Session& session) {
  SeekBlock(session.Reader, session.Language, BlockKind::ModelTable);
  const std::string narrowLabel = session.Reader.ReadText();
  const std::string wideLabel = session.Reader.ReadText();
  for (auto& row : session.ModelTable) row = session.Reader.ReadText();

  for (std::size_t i = 0; i < session.ModelTable.size(); ++i) {
    if (session.ModelTable[i] != session.ModelName) continue;
    const RowProfile& profile = RowProfiles[i];
    session.SkipSessionEnd = profile.SkipSessionEnd;
    session.OffsetLabel = profile.WideLabel ? wideLabel : narrowLabel;
    if (profile.Colour) {
      BuildColourCommandSet(session.Cmd);
    } else {
      BuildMonoCommandSet(session.Cmd);
    }
    return;
  }
}

void PrepareSession(Session& session) {
  BuildFixedCommandSet(session.Cmd);
  ApplyModelProfile(session);
}

}  // namespace marletcal
