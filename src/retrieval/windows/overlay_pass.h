#pragma once
// The overlay pass of a start: the site's overlays and its world file, fetched beside the working
// files and taken over all at once when the pass is kept, or dropped (pass_files.h). The process
// (RefreshProcess, on Timer3) runs it and decides what follows.
#include "app/state/paths.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "retrieval/windows/pass_files.h"

namespace retrieval {

struct OverlayFetch {
  int got = 0;           // files that came, and missing ones the user disregards
  bool worldOk = false;  // the world file came
};

class OverlayPass {
 public:
  OverlayPass(const app::Paths& paths, const app::Settings& settings, app::ProcessState& process)
      : paths_(paths), settings_(settings), p_(process) {}

  // Fetches the overlays (for frame tab) and the world file from ImageUrls and WorldFileUrl;
  // LayerText names each file that did not come.
  OverlayFetch Fetch(int tab, const Downloader& download);
  // The fetched files take their places (keep), or are dropped.
  void Commit(bool keep);

 private:
  const app::Paths& paths_;
  const app::Settings& settings_;
  app::ProcessState& p_;
};

}  // namespace retrieval
