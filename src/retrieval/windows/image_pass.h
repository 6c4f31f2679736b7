#pragma once
// The image pass of a frame: its radar, warnings and legend pictures, fetched beside the frame's
// own files and taken over when the pass goes on, or dropped (pass_files.h); a pass given up, or a
// kill, leaves the frame as it was. The process (RefreshProcess, on Timer3) runs it and shows
// the frame.
#include "app/state/paths.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "retrieval/windows/pass_files.h"

namespace retrieval {

struct ImageFetch {
  int got = 0;           // files that came, and missing ones the user disregards
  bool radarOk = false;  // the radar image came
};

class ImagePass {
 public:
  ImagePass(const app::Paths& paths, const app::Settings& settings, app::ProcessState& process)
      : paths_(paths), settings_(settings), p_(process) {}

  // Fetches frame tab's pictures from ImageUrls; LayerText names each file that did not come. A
  // body that is no whole picture of the layer's size, or one the picture reader refuses, counts
  // as missing and leaves nothing.
  ImageFetch Fetch(int tab, const Downloader& download);
  // The fetched files take the places of frame tab's own, or are dropped.
  void Commit(int tab);
  void Drop(int tab);

 private:
  const app::Paths& paths_;
  const app::Settings& settings_;
  app::ProcessState& p_;
};

}  // namespace retrieval
