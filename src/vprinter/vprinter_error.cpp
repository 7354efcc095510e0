#include "vprinter/vprinter_error.h"

#include <string_view>

#include "vprinter/vprinter_messages.h"

namespace marletcal {
namespace {

std::string_view TextOf(VprinterErrorKind kind, const VprinterMessages& m) {
  switch (kind) {
    case VprinterErrorKind::None: return {};
    case VprinterErrorKind::CannotRead: return m.CannotRead;
    case VprinterErrorKind::CannotLookAt: return m.CannotLookAt;
    case VprinterErrorKind::CannotMakeFifo: return m.CannotMakeFifo;
    case VprinterErrorKind::NotAFifo: return m.NotAFifo;
    case VprinterErrorKind::CannotOpenForReading: return m.CannotOpenForReading;
    case VprinterErrorKind::FifoBecameLink: return m.FifoBecameLink;
    case VprinterErrorKind::FifoReplaced: return m.FifoReplaced;
    case VprinterErrorKind::CannotWaitOn: return m.CannotWaitOn;
    case VprinterErrorKind::CannotWatchSignals: return m.CannotWatchSignals;
    case VprinterErrorKind::CannotListen: return m.CannotListen;
    case VprinterErrorKind::NoListenAddress: return m.NoListenAddress;
    case VprinterErrorKind::CannotTakeConnection: return m.CannotTakeConnection;
    case VprinterErrorKind::CannotWaitOnConnection: return m.CannotWaitOnConnection;
    case VprinterErrorKind::CannotMakeFolder: return m.CannotMakeFolder;
    case VprinterErrorKind::CannotOpenFolder: return m.CannotOpenFolder;
    case VprinterErrorKind::CannotReadFolder: return m.CannotReadFolder;
    case VprinterErrorKind::FolderHoldsSheet: return m.FolderHoldsSheet;
    case VprinterErrorKind::PictureAlreadyThere: return m.PictureAlreadyThere;
    case VprinterErrorKind::CannotCreate: return m.CannotCreate;
    case VprinterErrorKind::CannotWrite: return m.CannotWrite;
    case VprinterErrorKind::NoMemoryForPicture: return m.NoMemoryForPicture;
    case VprinterErrorKind::FontLibraryFailed: return m.FontLibraryFailed;
    case VprinterErrorKind::CannotLoadFont: return m.CannotLoadFont;
    case VprinterErrorKind::FontHasNoSize: return m.FontHasNoSize;
  }
  return {};
}

}  // namespace

std::string Worded(const VprinterError& error, const VprinterMessages& messages) {
  return FilledIn(TextOf(error.Kind, messages), {{"PATH", error.Subject},
                                                 {"ADDRESS", error.Subject},
                                                 {"REASON", error.Detail},
                                                 {"SHEET", error.Detail},
                                                 {"SIZE", error.Detail}});
}

}  // namespace marletcal
