#pragma once
// The measurement clicks on the loop image as a state machine: a click or a pointer move goes in
// with what the handlers read of the program (the view, the frames' times, the settings), and
// what the readouts, markers, lines and the result list must show comes out. The window object
// applies the effects to its controls.
//
// Clear (right button), the Ctrl measurement (two Ctrl-clicks: distance and heading, beside any
// ETA in progress) and the three ETA methods: One-Click (start, speed end, then one click per
// ETA), Two-Click (pairs of clicks) and Continuous (each later click re-measures the speed; the
// ETA follows the pointer). A pair of clicks on two frames is oriented by the frames' times, the
// earlier frame first, so the order of the clicks does not change heading or speed.
#include <QString>
#include <array>
#include <optional>

#include "app/state/frames.h"
#include "geo/logic/click_state.h"
#include "geo/logic/measure_text.h"
#include "platform/system/types.h"

namespace geo {

inline constexpr int kCtrlMarker = 4;  // the Ctrl measurement's own start marker

// Mouse buttons and the Ctrl modifier as the mouse events give them.
inline constexpr Integer kLeftButton = 1;
inline constexpr Integer kRightButton = 2;
inline constexpr Integer kCtrlMask = 2;

inline const QString kNotMeaningfulText = QStringLiteral("Directional ETA Not Meaningful");

struct MeasureSettings {
  Integer EtaMethod = 0;
  Integer EtaConsiderDir = 0;
  Integer EtaListMode = 0;  // bit value 1: ETA rows; 2: distance/direction rows
  Integer EtaTimeFormat = 0;
  Integer LatLonFormat = 0;
  Integer LatLonBoxHidden = 0;
  Integer ZoomMarks = 0;
  DistanceUnit Unit;
};

// What a handler reads of the program at the moment of the event.
struct MeasureContext {
  ClickView View;
  Integer ViewIsN0Z = 0;
  const app::FrameArray<Integer>& TabUsed;
  const app::FrameArray<Date>& TabTime;  // UTC
  bool LoopRunning = false;
  MeasureSettings Settings;
};

// A marker or line change; X, Y in twips over the clicked image.
struct MarkerChange {
  bool Visible = false;
  Single X = 0, Y = 0;
};
struct LineChange {
  bool Visible = false;
  Single X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double Heading = 0;
};

struct MeasureEffects {
  std::optional<QString> Text1;
  std::optional<QString> Text7;
  std::array<std::optional<MarkerChange>, kCtrlMarker + 1> Marker;  // 1..3 and the Ctrl marker
  std::optional<LineChange> Line1;
  std::optional<LineChange> Line2;
  std::optional<QString> ListRow;  // a row for the result list
  bool Cleared = false;            // everything was cleared: hide all markers and lines
};

class Measurement {
 public:
  Measurement() = default;

  const ClickState& state() const { return state_; }
  ClickState& state() { return state_; }

  MeasureEffects ClearClicks();
  MeasureEffects MouseDown(const MeasureContext& ctx, Integer Index, Integer Button, Integer Shift,
                           Single X, Single Y);
  MeasureEffects MouseMove(const MeasureContext& ctx, Integer Index, Single X, Single Y);
  // The readout of the last ETA in another time format; nothing while no ETA is held.
  std::optional<QString> EtaReadout(Integer EtaTimeFormat) const;

 private:
  struct Pair {
    Integer h = -1;
    double exact = 0;
    Single factor = 0;
  };
  enum class Kind : Integer { Eta = 1, Distance = 2 };

  void CtrlClick(const MeasureContext& ctx, Single X, Single Y, Single lat, Single lon,
                 MeasureEffects& fx);
  void StartClick(const MeasureContext& ctx, Integer Index, Single X, Single Y, Single lat,
                  Single lon, MeasureEffects& fx);
  void TwoClickEta(const MeasureContext& ctx, Integer Index, Single X, Single Y, Single lat,
                   Single lon, MeasureEffects& fx);
  void OneClickEta(const MeasureContext& ctx, Integer Index, Single X, Single Y, Single lat,
                   Single lon, MeasureEffects& fx);
  void ContinuousClick(const MeasureContext& ctx, Integer Index, Single X, Single Y, Single lat,
                       Single lon, MeasureEffects& fx);
  // Heading of a pair P -> Q; while no speed is held it becomes the storm heading, oriented
  // from the earlier frame to the later one when `reversed`.
  Pair Headings(const MeasureContext& ctx, Single px, Single py, Single qx, Single qy,
                bool reversed);
  bool StartIsLater(const MeasureContext& ctx, Integer Index) const;
  bool SpeedMeasurable(const MeasureContext& ctx, Integer Index) const;
  void ComputeEta(const MeasureContext& ctx, EtaMethodKind method, Integer Index,
                  std::optional<Single> d, const Pair& pair, bool reversed, MeasureEffects& fx);
  void DistanceOut(const MeasureContext& ctx, std::optional<Single> d, Integer h,
                   MeasureEffects& fx);
  void Output(const MeasureContext& ctx, Kind kind, const QString& text, MeasureEffects& fx);
  static LineChange LineThrough(Single x1, Single y1, Single x2, Single y2, const Pair& pair);
  // The storm's latest place and time: where the ETAs count from.
  void SetSpeedEnd(Single X, Single Y, Single lat, Single lon, Date time);
  // Distance in the chosen unit from the ETA start to (lat, lon); none without a geo-reference.
  std::optional<Single> DistanceFromStart(const MeasureContext& ctx, Single lat, Single lon) const;

  ClickState state_;
};

}  // namespace geo
