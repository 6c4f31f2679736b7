#pragma once
// The program's windows, one instance each for the program's life (the default instances):
// made by Main, released at the end in reverse order, Form1 first.
#include <memory>
#include <vector>

#include "app/windows/form5_link_opener.h"
#include "display/windows/form2.h"
#include "display/windows/form6_legend.h"
#include "geo/windows/form9_result_list.h"
#include "retrieval/windows/form8_latest_files.h"

namespace geo {
class Form7;
}  // namespace geo
namespace app {
class Form4;
}  // namespace app

namespace shell {

class Form1;

struct Windows {
  Windows();
  ~Windows();
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  std::unique_ptr<retrieval::Form8> form8;  // latest files
  std::unique_ptr<geo::Form9> form9;        // result list
  std::unique_ptr<display::Form2> form2;    // compositing surfaces
  std::unique_ptr<app::Form5> form5;        // link opener
  std::unique_ptr<display::Form6> form6;    // legend message
  // Made by the main window on first use: the options window and the city-marker window.
  std::unique_ptr<app::Form4> form4;
  std::unique_ptr<geo::Form7> form7;
  std::unique_ptr<Form1> form1;

  // The windows the main window's close unloads, in that order (those that exist).
  std::vector<platform::Form*> UnloadOrder() const;
};

}  // namespace shell
