/*
 * Runs the measurement clicks as a state machine over one ClickState. MouseDown screens the event
 * first: an unusable frame, a right click that clears everything, a point with no geo-reference,
 * or a Ctrl-click. Any other click goes to the ETA method chosen in settings. Each method begins
 * with StartClick while EtaStartX is -1. It then takes a heading and a distance and passes them to
 * ComputeEta, which either measures the storm speed while EtaSpeed is 0 or produces an ETA from a
 * held speed. DistanceOut is the shared fallback. MouseMove reads the same state to show live
 * distances and, in Continuous mode with a speed held, a live ETA.
 */
#include "geo/logic/measurement.h"

#include "geo/logic/geodesy.h"
#include "geo/logic/view_position.h"

namespace geo {

namespace {

// Frame indices run from 1 to MaxFrames, and TabUsed and TabTime are read by them, so the index is
// checked first.
bool ValidIndex(Integer Index) { return Index >= 1 && Index <= app::MaxFrames; }

MarkerChange ShowAt(Single X, Single Y) { return {true, X, Y}; }

}  // namespace

// Markers 1 through kCtrlMarker are all hidden; slot 0 of Marker is never used.
MeasureEffects Measurement::ClearClicks() {
  ClearClickState(state_);
  MeasureEffects fx;
  fx.Text1 = kClearedText;
  fx.Text7 = kClearedText;
  fx.Cleared = true;
  for (int k = 1; k <= kCtrlMarker; ++k) fx.Marker[static_cast<size_t>(k)] = MarkerChange{};
  fx.Line1 = LineChange{};
  fx.Line2 = LineChange{};
  return fx;
}

// A stored speed text equal to kClearedText means no ETA is held. Otherwise the held UTC instant
// is rendered again in the requested format, with no recomputation.
std::optional<QString> Measurement::EtaReadout(Integer EtaTimeFormat) const {
  if (state_.EtaText == kClearedText) return std::nullopt;
  return EtaText(state_.EtaTimeUtc, EtaTimeFormat, state_.EtaText);
}

MeasureEffects Measurement::MouseDown(const MeasureContext& ctx, Integer Index, Integer Button,
                                      Integer Shift, Single X, Single Y) {
  MeasureEffects fx;
  // A click needs TabUsed equal to 1, while MouseMove accepts any nonzero value.
  if (!ValidIndex(Index) || ctx.TabUsed[Index] != 1) {
    fx.Text7 = QString();
    return fx;
  }
  // The right button clears even on a frame with no geo-reference, because it is tested before the
  // point lookup.
  if (Button == kRightButton) return ClearClicks();
  state_.MarkerScale = MarkerScaleFor(ctx.View.Zoom, ctx.Settings.ZoomMarks, ctx.ViewIsN0Z);
  const auto point = ViewPointLatLon(ctx.View.geo, X, Y, ctx.View.Zoom);
  if (!point) {
    fx.Text1 = QLatin1String(kNoGeoReferenceText);
    return fx;
  }
  // Shift is compared for equality, so Ctrl together with another modifier goes to the ETA methods
  // instead.
  if (Shift == kCtrlMask) {
    CtrlClick(ctx, X, Y, point->Lat, point->Lon, fx);
    return fx;
  }
  // Any EtaMethod value other than TwoClick or OneClick is handled as Continuous.
  const auto method = static_cast<EtaMethodKind>(ctx.Settings.EtaMethod);
  if (method == EtaMethodKind::TwoClick) {
    TwoClickEta(ctx, Index, X, Y, point->Lat, point->Lon, fx);
  } else if (method == EtaMethodKind::OneClick) {
    OneClickEta(ctx, Index, X, Y, point->Lat, point->Lon, fx);
  } else {
    ContinuousClick(ctx, Index, X, Y, point->Lat, point->Lon, fx);
  }
  return fx;
}

// Toggles on CtrlDistActive and uses only its own Ctrl fields, so an ETA in progress is not
// disturbed. The first click stores the start and shows marker 4. The second click draws Line2 and
// hides the marker.
void Measurement::CtrlClick(const MeasureContext& ctx, Single X, Single Y, Single lat, Single lon,
                            MeasureEffects& fx) {
  ClickState& s = state_;
  if (s.CtrlDistActive == 0) {
    s.CtrlDistActive = 1;
    s.CtrlStartX = X;
    s.CtrlStartY = Y;
    s.CtrlStartLat = lat;
    s.CtrlStartLon = lon;
    fx.Marker[kCtrlMarker] = ShowAt(X, Y);
    return;
  }
  s.CtrlDistActive = 0;
  Pair pair;
  pair.h = ComputeBearing(ctx.View, s.CtrlStartX, s.CtrlStartY, X, Y, pair.exact);
  fx.Line2 = pair.h < 0 ? LineChange{} : LineThrough(s.CtrlStartX, s.CtrlStartY, X, Y, pair);
  fx.Marker[kCtrlMarker] = MarkerChange{};
  // The readout keeps the live distance at this click (the pointer's last move).
  fx.Text1 = std::nullopt;
}

// For example, with the start on an 18:40 frame and this click on an 18:30 frame, this returns
// true, so heading and speed run from this click to the start. A start or click frame without a
// usable time gives false.
bool Measurement::StartIsLater(const MeasureContext& ctx, Integer Index) const {
  if (state_.EtaStartTab == 0 || !(state_.EtaStartTime > 0)) return false;
  const Date t2 = ctx.TabTime[Index];
  return t2 > 0 && t2 < state_.EtaStartTime;
}

// A different frame is required because a click on the start's own frame has no elapsed time to
// divide by.
bool Measurement::SpeedMeasurable(const MeasureContext& ctx, Integer Index) const {
  return state_.EtaStartTab != 0 && state_.EtaStartTab != Index && ctx.TabUsed[Index] == 1 &&
         ctx.TabTime[Index] > 0;
}

// When a speed is held and the method is not Two-Click, the earlier line and the live distance
// start are left alone. Otherwise the line is hidden and the live distance counts from this click.
void Measurement::StartClick(const MeasureContext& ctx, Integer Index, Single X, Single Y,
                             Single lat, Single lon, MeasureEffects& fx) {
  ClickState& s = state_;
  const auto method = static_cast<EtaMethodKind>(ctx.Settings.EtaMethod);
  s.EtaStartX = X;
  s.EtaStartY = Y;
  s.EtaStartLat = lat;
  s.EtaStartLon = lon;
  fx.Marker[1] = ShowAt(X, Y);
  fx.Marker[2] = MarkerChange{};
  fx.Marker[3] = MarkerChange{};
  const bool speedHeld = s.EtaSpeed > 0;
  fx.Text1 = speedHeld ? QStringLiteral("Got ETA Start") : QStringLiteral("Got Dist/Head");
  if (!speedHeld || method == EtaMethodKind::TwoClick) {
    fx.Line1 = LineChange{};
    s.DistStartSet = DistStart::EtaStart;
    s.DistStartX = X;
    s.DistStartY = Y;
    s.DistStartLat = lat;
    s.DistStartLon = lon;
  }
  s.EtaStartTab = Index;
  s.EtaStartTime = ctx.TabTime[Index];
  // A start frame without a usable time cannot time a speed, so EtaStartTab is set to 0.
  // ComputeEta then shows only a distance.
  if (!(s.EtaStartTime > 0)) s.EtaStartTab = 0;
}

// With a speed held, the heading always runs P to Q and the stored storm heading is left alone.
// CompareHeadings then sets factor. Without a speed, factor stays 0.
Measurement::Pair Measurement::Headings(const MeasureContext& ctx, Single px, Single py, Single qx,
                                        Single qy, bool reversed) {
  Pair pair;
  if (state_.EtaSpeed <= 0) {
    pair.h = reversed ? ComputeBearing(ctx.View, qx, qy, px, py, pair.exact)
                      : ComputeBearing(ctx.View, px, py, qx, qy, pair.exact);
    state_.EtaHeading = pair.h;
  } else {
    pair.h = ComputeBearing(ctx.View, px, py, qx, qy, pair.exact);
    pair.factor = CompareHeadings(state_.EtaHeading, pair.h);
  }
  return pair;
}

LineChange Measurement::LineThrough(Single x1, Single y1, Single x2, Single y2, const Pair& pair) {
  return LineChange{true, x1, y1, x2, y2, pair.exact};
}

void Measurement::SetSpeedEnd(Single X, Single Y, Single lat, Single lon, Date time) {
  state_.SpeedEndX = X;
  state_.SpeedEndY = Y;
  state_.SpeedEndLat = lat;
  state_.SpeedEndLon = lon;
  state_.EtaEndTime = time;
}

std::optional<Single> Measurement::DistanceFromStart(const MeasureContext& ctx, Single lat,
                                                     Single lon) const {
  return PairDistance(state_.EtaStartLat, state_.EtaStartLon, lat, lon, ctx.Settings.Unit,
                      ctx.View.Adjust);
}

// The second click of a pair sets EtaStartX back to -1, so the next click starts a new pair.
// Reversal applies only while a speed is being measured.
void Measurement::TwoClickEta(const MeasureContext& ctx, Integer Index, Single X, Single Y,
                              Single lat, Single lon, MeasureEffects& fx) {
  ClickState& s = state_;
  if (s.EtaStartX == -1) {
    StartClick(ctx, Index, X, Y, lat, lon, fx);
    return;
  }
  fx.Marker[2] = ShowAt(X, Y);
  const bool reversed = s.EtaSpeed <= 0 && StartIsLater(ctx, Index);
  const Pair pair = Headings(ctx, s.EtaStartX, s.EtaStartY, X, Y, reversed);
  fx.Line1 = pair.h < 0 ? LineChange{} : LineThrough(s.EtaStartX, s.EtaStartY, X, Y, pair);
  fx.Line2 = LineChange{};
  s.EtaStartX = -1;
  s.EtaStartY = -1;
  const auto d = DistanceFromStart(ctx, lat, lon);
  ComputeEta(ctx, EtaMethodKind::TwoClick, Index, d, pair, reversed, fx);
}

// After the start, the first later click becomes the speed end. Once a speed is held, each click
// is an ETA target measured from the speed end.
void Measurement::OneClickEta(const MeasureContext& ctx, Integer Index, Single X, Single Y,
                              Single lat, Single lon, MeasureEffects& fx) {
  ClickState& s = state_;
  if (s.EtaStartX == -1) {
    StartClick(ctx, Index, X, Y, lat, lon, fx);
    return;
  }
  const bool speedPhase = s.EtaSpeed <= 0;
  if (speedPhase) {
    fx.Marker[2] = ShowAt(X, Y);
    SetSpeedEnd(X, Y, lat, lon, ctx.TabTime[Index]);
  } else {
    // The start position is replaced by the speed end's position, recomputed under the current
    // view, so DistanceFromStart measures from the speed end. If that lookup fails, the old start
    // position is kept.
    const auto end = ViewPointLatLon(ctx.View.geo, s.SpeedEndX, s.SpeedEndY, ctx.View.Zoom);
    if (end) {
      s.EtaStartLat = end->Lat;
      s.EtaStartLon = end->Lon;
    }
    fx.Marker[3] = ShowAt(X, Y);
  }
  const Single px = speedPhase ? s.EtaStartX : s.SpeedEndX;
  const Single py = speedPhase ? s.EtaStartY : s.SpeedEndY;
  const bool reversed = speedPhase && StartIsLater(ctx, Index);
  const Pair pair = Headings(ctx, px, py, X, Y, reversed);
  // In the ETA phase Line1 keeps showing the speed line, and the target gets marker 3.
  if (speedPhase) {
    fx.Line1 = pair.h < 0 ? LineChange{} : LineThrough(px, py, X, Y, pair);
    fx.Line2 = LineChange{};
  }
  const auto d = DistanceFromStart(ctx, lat, lon);
  ComputeEta(ctx, EtaMethodKind::OneClick, Index, d, pair, reversed, fx);
}

void Measurement::ContinuousClick(const MeasureContext& ctx, Integer Index, Single X, Single Y,
                                  Single lat, Single lon, MeasureEffects& fx) {
  ClickState& s = state_;
  if (s.EtaStartX == -1) {
    StartClick(ctx, Index, X, Y, lat, lon, fx);
    return;
  }
  // After the start, a click on frame 1 changes nothing.
  if (Index == 1) return;
  fx.Marker[2] = ShowAt(X, Y);
  SetSpeedEnd(X, Y, lat, lon, ctx.TabTime[Index]);
  const bool reversed = StartIsLater(ctx, Index);
  Pair pair;
  s.EtaHeading = reversed ? ComputeBearing(ctx.View, X, Y, s.EtaStartX, s.EtaStartY, pair.exact)
                          : ComputeBearing(ctx.View, s.EtaStartX, s.EtaStartY, X, Y, pair.exact);
  pair.h = s.EtaHeading;
  fx.Line1 = pair.h < 0 ? LineChange{} : LineThrough(s.EtaStartX, s.EtaStartY, X, Y, pair);
  fx.Line2 = LineChange{};
  const auto d = DistanceFromStart(ctx, lat, lon);
  // Clearing DistStartSet ends the live distance from the start, so MouseMove can show the live
  // ETA instead.
  s.DistStartSet = DistStart::None;
  if (d && SpeedMeasurable(ctx, Index)) {
    const auto minutes = WholeMinutesBetween(s.EtaStartTime, ctx.TabTime[Index]);
    // For example, 12 units between frames 20 minutes apart gives a held speed of 36.
    const auto speed = minutes ? StormSpeed(*d, *minutes) : std::nullopt;
    if (speed) {
      s.EtaSpeed = *speed;
      if (reversed) {
        // The storm's latest position is the start click, on the later frame.
        SetSpeedEnd(s.EtaStartX, s.EtaStartY, s.EtaStartLat, s.EtaStartLon, s.EtaStartTime);
      }
      fx.Text1 = SpeedText(s.EtaSpeed, s.EtaHeading, ctx.Settings.Unit);
      return;
    }
  }
  fx.Text1 =
      d ? DistanceText(*d, s.EtaHeading, ctx.Settings.Unit) : QLatin1String(kNoGeoReferenceText);
  // A failed speed leaves EtaStartTab at 0, so later clicks only measure distance until a new
  // start is made.
  s.EtaStartTab = 0;
}

// Chooses between three results: a distance readout, a speed measurement (while EtaSpeed is 0), or
// an ETA from the held speed. In Two-Click mode each result ends the pair by zeroing EtaStartTab.
void Measurement::ComputeEta(const MeasureContext& ctx, EtaMethodKind method, Integer Index,
                             std::optional<Single> d, const Pair& pair, bool reversed,
                             MeasureEffects& fx) {
  ClickState& s = state_;
  const bool two = method == EtaMethodKind::TwoClick;
  if (!d || s.EtaStartTab == 0) {
    DistanceOut(ctx, d, pair.h, fx);
    return;
  }
  if (s.EtaSpeed <= 0) {
    // Speed measurement: explicit checks where a division by zero or an overflow used to be
    // trapped; each failure shows the distance text.
    if (s.EtaSpeed != 0 || !SpeedMeasurable(ctx, Index)) {
      DistanceOut(ctx, d, pair.h, fx);
      return;
    }
    const auto minutes = WholeMinutesBetween(s.EtaStartTime, ctx.TabTime[Index]);
    const auto speed = minutes ? StormSpeed(*d, *minutes) : std::nullopt;
    if (!speed) {
      DistanceOut(ctx, d, pair.h, fx);
      return;
    }
    s.EtaSpeed = *speed;
    // Only One-Click moves the speed end here. Two-Click's ETA base comes from the start time or
    // the loop instead.
    if (reversed && method == EtaMethodKind::OneClick) {
      // The later frame's point is where the ETAs count from.
      SetSpeedEnd(s.EtaStartX, s.EtaStartY, s.EtaStartLat, s.EtaStartLon, s.EtaStartTime);
    }
    fx.Text1 = SpeedText(s.EtaSpeed, pair.h, ctx.Settings.Unit);
    s.DistStartSet = DistStart::None;
    if (two) s.EtaStartTab = 0;
    return;
  }
  // A zero distance yields no ETA. Two-Click shows the distance, while One-Click leaves the
  // readouts as they are.
  if (*d <= 0) {
    if (two) DistanceOut(ctx, d, pair.h, fx);
    return;
  }
  Single factor = pair.factor;
  if (ctx.Settings.EtaConsiderDir != 0 && factor == 0) {
    fx.Text1 = kNotMeaningfulText;
    s.DistStartSet = DistStart::None;
    if (two) s.EtaStartTab = 0;
    return;
  }
  if (ctx.Settings.EtaConsiderDir == 0) factor = 1;
  const auto secs = EtaSeconds(*d, s.EtaSpeed);
  if (!secs) {
    DistanceOut(ctx, d, pair.h, fx);
    return;
  }
  Date base = 0;
  if (two) {
    // While the loop runs, the base time is that of the highest-numbered used frame.
    if (ctx.LoopRunning) {
      for (int n = app::MaxFrames; n >= 1; --n) {
        if (ctx.TabUsed[n] == 1) {
          base = ctx.TabTime[n];
          break;
        }
      }
    } else {
      // The storm was seen at the start click, on the start click's frame.
      base = s.EtaStartTime;
    }
  } else {
    base = s.EtaEndTime;
  }
  const auto eta =
      base > 0 ? AddSeconds(base, *secs * static_cast<std::int64_t>(factor)) : std::nullopt;
  if (!eta) {
    DistanceOut(ctx, d, pair.h, fx);
    return;
  }
  s.EtaTimeUtc = *eta;
  s.EtaText = SpeedText(s.EtaSpeed, pair.h, ctx.Settings.Unit);
  Output(ctx, Kind::Eta, EtaText(s.EtaTimeUtc, ctx.Settings.EtaTimeFormat, s.EtaText), fx);
  s.DistStartSet = DistStart::None;
  if (two) s.EtaStartTab = 0;
}

// Also ends any timed pair and the live distance, so the next click cannot reuse this start for a
// speed.
void Measurement::DistanceOut(const MeasureContext& ctx, std::optional<Single> d, Integer h,
                              MeasureEffects& fx) {
  if (d) {
    Output(ctx, Kind::Distance, DistanceText(*d, h, ctx.Settings.Unit), fx);
  } else {
    fx.Text1 = QLatin1String(kNoGeoReferenceText);
  }
  state_.EtaStartTab = 0;
  state_.DistStartSet = DistStart::None;
}

// The kind's value is its bit in EtaListMode. For example, mode 3 lists both ETA rows and distance
// rows, while mode 1 lists only ETA rows.
void Measurement::Output(const MeasureContext& ctx, Kind kind, const QString& text,
                         MeasureEffects& fx) {
  if ((ctx.Settings.EtaListMode & static_cast<Integer>(kind)) != 0) fx.ListRow = text;
  fx.Text1 = text;
}

MeasureEffects Measurement::MouseMove(const MeasureContext& ctx, Integer Index, Single X,
                                      Single Y) {
  MeasureEffects fx;
  if (!ValidIndex(Index) || ctx.TabUsed[Index] == 0) {
    fx.Text7 = QString();
    return fx;
  }
  const auto point = ViewPointLatLon(ctx.View.geo, X, Y, ctx.View.Zoom);
  if (!point) {
    if (ctx.Settings.LatLonBoxHidden == 0) fx.Text7 = QLatin1String(kNoGeoReferenceText);
    return fx;
  }
  ClickState& s = state_;
  const DistanceUnit& unit = ctx.Settings.Unit;
  double exact = 0;
  if (s.CtrlDistActive == 1) {
    // Heading from the pointer back to the start; no heading while on the start itself.
    Integer h = ComputeBearing(ctx.View, s.CtrlStartX, s.CtrlStartY, X, Y, exact);
    if (h >= 0) {
      // For example, a bearing of 10 becomes 190, and 200 becomes 380, which wraps to 20.
      h = static_cast<Integer>(h + 180);
      if (h > 359) h = static_cast<Integer>(h - 360);
    }
    if (const auto d = PairDistance(s.CtrlStartLat, s.CtrlStartLon, point->Lat, point->Lon, unit,
                                    ctx.View.Adjust))
      fx.Text1 = LiveDistanceText(*d, h, unit);
  } else if (s.DistStartSet == DistStart::EtaStart) {
    const Integer h = ComputeBearing(ctx.View, s.DistStartX, s.DistStartY, X, Y, exact);
    if (const auto d = PairDistance(s.DistStartLat, s.DistStartLon, point->Lat, point->Lon, unit,
                                    ctx.View.Adjust))
      fx.Text1 = LiveDistanceText(*d, h, unit);
  }
  if (ctx.Settings.LatLonBoxHidden == 0) {
    fx.Text7 = FormatLatLon(point->Lat, point->Lon, ctx.Settings.LatLonFormat);
  }
  // A live ETA is shown only in Continuous mode with a speed held and no Ctrl measurement running.
  if (s.CtrlDistActive == 1 ||
      static_cast<EtaMethodKind>(ctx.Settings.EtaMethod) != EtaMethodKind::Continuous ||
      !(s.EtaSpeed > 0)) {
    return fx;
  }
  // The live ETA counts from the speed end toward the pointer, and its heading is compared with
  // the storm heading.
  const Integer h = ComputeBearing(ctx.View, s.SpeedEndX, s.SpeedEndY, X, Y, exact);
  Single factor = CompareHeadings(s.EtaHeading, h);
  const auto d =
      PairDistance(s.SpeedEndLat, s.SpeedEndLon, point->Lat, point->Lon, unit, ctx.View.Adjust);
  // With the pointer on the speed end or no distance available, the live distance from the start
  // is dropped and the readout is left unchanged.
  if (!d || *d <= 0) {
    s.DistStartSet = DistStart::None;
    return fx;
  }
  if (ctx.Settings.EtaConsiderDir != 0 && factor == 0) {
    fx.Text1 = kNotMeaningfulText;
    s.DistStartSet = DistStart::None;
    return fx;
  }
  if (ctx.Settings.EtaConsiderDir == 0) factor = 1;
  const auto secs = EtaSeconds(*d, s.EtaSpeed);
  // Without a usable end time or a valid span, the readout keeps its last text.
  if (!secs || !(s.EtaEndTime > 0)) return fx;
  const auto eta = AddSeconds(s.EtaEndTime, *secs * static_cast<std::int64_t>(factor));
  if (!eta) return fx;
  s.EtaTimeUtc = *eta;
  s.EtaText = SpeedText(s.EtaSpeed, h, unit);
  fx.Text1 = EtaText(s.EtaTimeUtc, ctx.Settings.EtaTimeFormat, s.EtaText);
  s.DistStartSet = DistStart::None;
  return fx;
}

}  // namespace geo
