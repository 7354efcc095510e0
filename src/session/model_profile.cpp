/*
 * Fits the session to the printer model named in it. The catalogue supplies the two offset labels
 * and the seven model names, and the position of the matching name picks a row of RowProfiles,
 * which decides the label, the session end and the mono or colour commands.
 */
#include "session/model_profile.h"

#include <string>

#include "catalogue/blocks.h"
#include "session/command_set.h"

namespace marletcal {
namespace {

// Which of the two offset labels the model's patterns print.
enum class LabelWidth { Narrow, Wide };
// Whether EndSession sends the session end command to the model.
enum class SessionEndCommand { Sent, Skipped };
enum class CommandVariant { Mono, Colour };

// Rows are matched to catalogue names by position alone, so both lists must keep the same order
// and length.
struct RowProfile {
  LabelWidth Label;
  SessionEndCommand SessionEnd;
  CommandVariant Commands;
};

// Rows 1 to 7 of the model table.
constexpr RowProfile RowProfiles[] = {
    {LabelWidth::Narrow, SessionEndCommand::Skipped, CommandVariant::Mono},    // Marlet 120
    {LabelWidth::Narrow, SessionEndCommand::Skipped, CommandVariant::Mono},    // Marlet 140
    {LabelWidth::Narrow, SessionEndCommand::Skipped, CommandVariant::Mono},    // Marlet 180
    {LabelWidth::Narrow, SessionEndCommand::Sent, CommandVariant::Mono},       // Marlet 180+
    {LabelWidth::Narrow, SessionEndCommand::Skipped, CommandVariant::Mono},    // Marlet 2200 /80col
    {LabelWidth::Wide, SessionEndCommand::Skipped, CommandVariant::Mono},      // Marlet 2200 /136col
    {LabelWidth::Narrow, SessionEndCommand::Sent, CommandVariant::Colour},     // Marlet TINTA
};

}  // namespace

void ApplyModelProfile(Session& session) {
  // The reader has one shared position, so the seek comes first and the reads follow the block's
  // order: narrow label, wide label, seven names.
  SeekBlock(session.Reader, session.Language, BlockKind::ModelTable);
  const std::string narrowLabel = session.Reader.ReadText();
  const std::string wideLabel = session.Reader.ReadText();
  for (auto& row : session.ModelTable) row = session.Reader.ReadText();

  for (std::size_t i = 0; i < session.ModelTable.size(); ++i) {
    // The comparison is exact and the first equal row wins. Without a match, ModelTable has still
    // been refilled.
    if (session.ModelTable[i] != session.ModelName) continue;
    const RowProfile& profile = RowProfiles[i];
    session.SkipSessionEnd = profile.SessionEnd == SessionEndCommand::Skipped;
    session.OffsetLabel = profile.Label == LabelWidth::Wide ? wideLabel : narrowLabel;
    if (profile.Commands == CommandVariant::Colour) {
      BuildColourCommandSet(session.Cmd);
    } else {
      // ColourOffsetPrefix keeps its bytes from an earlier colour model, because the mono builder
      // does not clear it.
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
