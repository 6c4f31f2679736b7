#pragma once
// The program's windows as its start makes them (the satellite windows loaded hidden, then the
// main window shown), with fresh state and a scratch user data tree, under the window manager.
#include <functional>
#include <memory>

#include "display/windows/form2.h"
#include "display/windows/form6_legend.h"
#include "end-to-end/program_environment.h"
#include "geo/windows/form9_result_list.h"
#include "retrieval/windows/form8_latest_files.h"
#include "shell/form1.h"
#include "shell/windows.h"
#include "window_manager/x11_probe.h"

namespace app {

struct ShownProgram {
  // The main window's stored rectangle (twips, outer).
  explicit ShownProgram(float left = 1500, float top = 900, float width = 12405,
                        float height = 11520,
                        const std::function<void(Settings&)>& stored = nullptr) {
    AppState& st = State();
    Settings& s = st.settings;
    if (stored) stored(s);
    s.WindowRectSet = 1;
    s.MainLeft = left;
    s.MainTop = top;
    s.MainWidth = width;
    s.MainHeight = height;
    s.Zoom = 1.0f;
    windows.form8 = std::make_unique<retrieval::Form8>(st.settings, st.process);
    windows.form9 = std::make_unique<geo::Form9>(st.settings);
    windows.form2 = std::make_unique<display::Form2>();
    windows.form6 = std::make_unique<display::Form6>();
    windows.form1 = std::make_unique<shell::Form1>(windows);
    windows.form8->Load();
    windows.form9->Load();
    windows.form2->Load();
    windows.form6->Load();
    windows.form1->Show();
    shown = wmtest::WaitForFrame(*windows.form1);
    wmtest::Settle();
  }
  ~ShownProgram() {
    if (windows.form1) windows.form1->Unload();
  }
  shell::Form1& main() { return *windows.form1; }
  // The main window fitted to a loop of 600 x 550 frames.
  void fitToLoopFrames() {
    for (int n = 1; n <= 20; ++n) main().Image1(n).Move(0, 0, 9000, 8250);
    main().FitFormToImage();
    wmtest::Settle();
  }
  // The result list shown with one row, framed by the window manager.
  bool showResultListWithARow() {
    windows.form9->AddRow(QStringLiteral("12.3 mi"));
    return wmtest::WaitForFrame(*windows.form9);
  }

  ProgramEnvironment env;
  shell::Windows windows;
  bool shown = false;
};

}  // namespace app
