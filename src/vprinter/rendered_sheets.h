#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vprinter/glyph_rasteriser.h"
#include "vprinter/sheet_output.h"
#include "vprinter/unique_fd.h"

namespace marletcal {

// Every sheet as a PNG picture, sheet-001.png, sheet-002.png and so on, in
// one folder (made when missing). A folder that already holds a sheet is
// refused before anything is written. A picture is only ever a new file: one
// of the name already there, or a link, is left alone and is an error.
//
// The file is made at once; the sheet is drawn and written by one of a few
// workers (one per core, at most MaxWorkers) while the stream is read on,
// and each worker holds one sheet's pixels. They share the font, which
// only is read. Without a worker, the caller draws.
class RenderedSheets final : public SheetOutput {
 public:
  static constexpr unsigned MaxWorkers = 4;

  RenderedSheets(std::string folder, const std::string& fontPath, unsigned workers);
  ~RenderedSheets() override;
  RenderedSheets(const RenderedSheets&) = delete;
  RenderedSheets& operator=(const RenderedSheets&) = delete;

  // None when the font loaded and the folder is there.
  const VprinterError& Error() const;
  SheetDelivery Deliver(const PrinterSheet& sheet, int columns) override;
  Flushed Flush() override;

 private:
  struct Job {
    PrinterSheet Sheet;
    int Columns = 0;
    UniqueFd File;
    std::string Path;
  };

  void Work();
  VprinterError Render(Job& job) const;

  std::string folder_;
  VprinterError folderError_;
  UniqueFd folderFd_;
  const GlyphRasteriser font_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::size_t busy_ = 0;
  bool stopping_ = false;
  Flushed failed_;
  std::vector<std::thread> workers_;
};

}  // namespace marletcal
