#pragma once

#include <string>

namespace marletcal {

struct VprinterMessages;

// What went wrong outside the stream: files, folders, the font, the FIFO,
// the socket. The lower layers only say which and about what; the words come
// at the program's edge, in the build's language.
enum class VprinterErrorKind {
  None,
  CannotRead,             // Subject: a path; Detail: the system's reason
  CannotLookAt,           // path, reason
  CannotMakeFifo,         // path, reason
  NotAFifo,               // path
  CannotOpenForReading,   // path, reason
  FifoBecameLink,         // path
  FifoReplaced,           // path
  CannotWaitOn,           // a path or an address, reason
  CannotWatchSignals,     // reason
  CannotListen,           // address (or host), the system's or the resolver's reason
  NoListenAddress,        // address
  CannotTakeConnection,   // address, reason
  CannotWaitOnConnection, // reason
  CannotMakeFolder,       // path, reason
  CannotOpenFolder,       // path, reason
  CannotReadFolder,       // path, reason
  FolderHoldsSheet,       // path; Detail: the sheet's name
  PictureAlreadyThere,    // path
  CannotCreate,           // path, reason
  CannotWrite,            // path; Detail: the system's or the PNG library's reason
  NoMemoryForPicture,     // path
  FontLibraryFailed,
  CannotLoadFont,         // path
  FontHasNoSize,          // path; Detail: the size in pixels
};

struct VprinterError {
  VprinterErrorKind Kind = VprinterErrorKind::None;
  std::string Subject;
  std::string Detail;

  explicit operator bool() const { return Kind != VprinterErrorKind::None; }
};

// The error as the user reads it: {PATH} (or {ADDRESS}) the subject, {REASON}
// (or {SHEET}, {SIZE}) the detail, as they came.
std::string Worded(const VprinterError& error, const VprinterMessages& messages);

}  // namespace marletcal
