#pragma once
// Form6, the legend message window: shows a picture that the radar image server sent in place
// of a legend, stretched over its client area (6000 x 5505 twips), with a caption naming the
// frame. The user's close only hides it; it stays loaded with its picture until the next
// message shows it again. The program's own unload at shut-down goes ahead.
#include <QImage>
#include <QString>

#include "platform/forms/form.h"
#include "platform/forms/image.h"

namespace display {

class Form6 : public platform::Form {
  Q_OBJECT

 public:
  Form6();

  platform::Image Image1;

  // Sets the picture and the caption and shows the window.
  void ShowLegendMessage(const QImage& picture, const QString& caption);

 protected:
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;
};

}  // namespace display
