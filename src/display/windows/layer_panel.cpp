#include "display/windows/layer_panel.h"

#include <QApplication>

#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/windows/show_msg_wind.h"
#include "display/logic/display_log.h"
#include "platform/dialogs/color_dialog.h"

namespace display {

namespace {

// A rebuild frees a loop's worth of frames in blocks of every size, which the allocator keeps
// for itself unless told to hand them back.
void HandBackFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

LayerPanel::LayerPanel(const LayerPanelControls& controls, const LayerPanelState& state,
                       LayerPanelHooks hooks)
    : c_(controls), st_(state), hooks_(std::move(hooks)) {}

void LayerPanel::Wire() {
  c_.layersButton.Click = [this] { Command2_Click(); };
  for (int i = 0; i <= 1; ++i) c_.colorLabels(i).Click = [this, i] { Label12_Click(i); };
  for (int i = 0; i < kLayerCount; ++i) c_.orderBoxes(i).Change = [this, i] { Text6_Change(i); };
  c_.apply.Click = [this] { Label8_Click(); };
  c_.cancel.Click = [this] { ClosePanel(); };
  c_.closeBox.Click = [this] { ClosePanel(); };
}

void LayerPanel::Command2_Click() {
  if (c_.panel.Visible()) {
    c_.panel.setVisible(false);
    return;
  }
  const app::Settings& s = st_.settings;
  for (int i = 0; i < kLayerCount; ++i) c_.layerOn(i).setValue(s.LayerOn[static_cast<size_t>(i)]);
  c_.colorLabels(1).setBackColor(s.LayerColor);
  RestoreOrderBoxes();
  c_.panel.Move(c_.miscGroup.Left() - c_.panel.Width(),
                c_.miscGroup.Top() + c_.miscGroup.Height() + 45, c_.panel.Width(),
                c_.panel.Height());
  c_.panel.setVisible(true);
}

void LayerPanel::Label12_Click(int /*Index*/) {
  // A cancelled dialog puts the stored colour back, not one chosen earlier in this opening.
  const std::optional<Long> chosen = platform::ChooseColor(st_.settings.LayerColor, &c_.window);
  c_.colorLabels(1).setBackColor(chosen.value_or(st_.settings.LayerColor));
}

OrderTexts LayerPanel::orderTexts() const {
  OrderTexts texts;
  for (int i = 0; i < kLayerCount; ++i) texts[static_cast<size_t>(i)] = c_.orderBoxes(i).Text();
  return texts;
}

void LayerPanel::RestoreOrderBoxes() {
  OrderBoxesRestoring = 1;
  const OrderTexts texts = OrderTextsOf(st_.settings.LayerOrder);
  for (int i = 0; i < kLayerCount; ++i) c_.orderBoxes(i).setText(texts[static_cast<size_t>(i)]);
  OrderBoxesRestoring = 0;
}

void LayerPanel::Text6_Change(int Index) {
  if (OrderBoxesRestoring == 1) return;
  const OrderBoxOutcome out = OrderBoxChanged(Index, orderTexts());
  if (out.verdict == OrderBoxVerdict::Accept) {
    OrderBoxesRestoring = 1;
    for (int i : out.boxesToEmpty) c_.orderBoxes(i).setText(QString());
    OrderBoxesRestoring = 0;
    return;
  }
  QApplication::beep();
  RestoreOrderBoxes();
  if (out.topographyMessage) {
    app::ShowMsgWind(app::MsgOkay, TopographyOrderMessage(), 0, &c_.window);
  }
}

bool LayerPanel::AnyTabUsed() const {
  for (int j = 1; j <= app::MaxFrames; ++j) {
    if (st_.process.TabUsed[j] == 1) return true;
  }
  return false;
}

void LayerPanel::Label8_Click() {
  app::Settings& s = st_.settings;
  // What the frames show now, unless an earlier Apply's rebuild is still to come.
  const ShownChoice before{s.LayerOn, s.LayerOrder, s.LayerColor, st_.process.CitiesChanged == 1};
  bool changed = false;
  if (st_.process.CitiesChanged == 1) {
    st_.process.CitiesChanged = 0;
    changed = true;
  }
  for (int i = 0; i < kLayerCount; ++i) {
    const Integer on = c_.layerOn(i).Value();
    if (s.LayerOn[static_cast<size_t>(i)] != on) {
      s.LayerOn[static_cast<size_t>(i)] = on;
      changed = true;
    }
  }
  const Long color = c_.colorLabels(1).BackColor();
  if (s.LayerColor != color) {
    changed = true;
    s.LayerColor = color;
    if (hooks_.SetComposeBackColor) hooks_.SetComposeBackColor(color);
  }
  // An order with an empty or doubled box is not taken; the user is told and the panel stays
  // open, while the other changes still count.
  const auto order = ReadLayerOrder(orderTexts());
  if (order) {
    if (s.LayerOrder != *order) {
      s.LayerOrder = *order;
      changed = true;
    }
  } else {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\nThe layer order was not applied.\r\n") + order.error(), 0,
                     &c_.window);
  }

  if (changed && AnyTabUsed()) {
    if (!shown_) shown_ = before;
    if (hooks_.ClearClicks) hooks_.ClearClicks();
    c_.note.setText(QStringLiteral("Loading"));
    c_.note.setVisible(true);
    st_.form1.KeepLayersOnReload = 1;
    c_.deferred.Defer(app::DeferredCode::RebuildLayers);
  }
  if (order) c_.panel.setVisible(false);
}

void LayerPanel::ClosePanel() { c_.panel.setVisible(false); }

platform::Result<int> LayerPanel::RebuildLoadedFrames() {
  const std::optional<ShownChoice> shown = std::exchange(shown_, std::nullopt);
  // A reload asked after the Apply has cleared the tabs: it composes them again, and keeps the
  // layers chosen (KeepLayersOnReload stays 1 for it).
  if (!AnyTabUsed()) return 0;
  st_.form1.KeepLayersOnReload = 0;
  // Each frame is held as the tab would hold it as soon as it is composed (a difference from the
  // frame before where it can be), so that a loop's worth of whole frames never lives at once;
  // they go into the tabs once all came out.
  std::vector<std::pair<int, platform::ImagePictures::Held>> frames;
  QString failure;
  for (int n = 1; n <= app::MaxFrames && failure.isEmpty(); ++n) {
    if (st_.process.TabUsed[n] != 1) continue;
    platform::Result<QImage> frame =
        hooks_.ComposeFrame ? hooks_.ComposeFrame(n)
                            : platform::Result<QImage>(platform::Failure{"no compositor"});
    if (!frame) {
      failure = QStringLiteral("Image %1: %2").arg(n).arg(frame.error());
      break;
    }
    frames.emplace_back(n, c_.tabImages(n).holdPicture(frame.value()));
  }
  if (!failure.isEmpty()) {
    qCWarning(lcDisplay) << "layer rebuild failed:" << failure;
    frames.clear();
    HandBackFreedMemory();
    // The frames keep the layers they were composed with, and so do the settings.
    if (shown) {
      app::Settings& s = st_.settings;
      s.LayerOn = shown->layerOn;
      s.LayerOrder = shown->layerOrder;
      if (s.LayerColor != shown->layerColor) {
        s.LayerColor = shown->layerColor;
        if (hooks_.SetComposeBackColor) hooks_.SetComposeBackColor(s.LayerColor);
      }
      if (shown->citiesChanged) st_.process.CitiesChanged = 1;
    }
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\n\r\n\r\nAn Error Occurred Rebuilding The Image Set\r\n") +
                         failure +
                         QStringLiteral("\r\nThe images shown and their layer settings were kept."),
                     0, &c_.window);
    return platform::Failure{failure};
  }
  if (frames.empty()) return 0;
  const QSize size = frames.front().second.size();
  for (auto& [n, picture] : frames) c_.tabImages(n).setHeldPicture(std::move(picture));
  const auto put = static_cast<int>(frames.size());
  frames.clear();
  HandBackFreedMemory();
  if (hooks_.FramesReplaced) hooks_.FramesReplaced(size);
  return put;
}

}  // namespace display
