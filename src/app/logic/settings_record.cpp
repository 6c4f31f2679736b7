#include "app/logic/settings_record.h"

#include "app/logic/options_rules.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <variant>

namespace app {

namespace {

using platform::StringFit;
using platform::StringMode;

#define FIELD(name, offset) platform::Field<&Settings::name>(#name, offset)
#define TEXT(name, offset, width, ...) \
  platform::StringField<&Settings::name>(#name, offset, width __VA_OPT__(, ) __VA_ARGS__)

platform::RecordLayout<Settings> MakeLayout() {
  return platform::RecordLayout<Settings>(
      kSettingsRecordSize,
      {
          FIELD(MainLeft, 0),
          FIELD(MainTop, 4),
          FIELD(MainWidth, 8),
          FIELD(MainHeight, 12),
          TEXT(MsgStopFlags, 16, 100),
          FIELD(ListLeft, 116),
          FIELD(ListTop, 120),
          FIELD(ListWidth, 124),
          FIELD(ListHeight, 128),
          FIELD(ListCol1Width, 132),
          FIELD(ListCol2Width, 136),
          FIELD(ListOnTop, 140),
          FIELD(ListClearAtClose, 142),
          TEXT(ListSaveDir, 144, 260, StringMode::Trimmed, StringFit::WholeOrEmpty),
          FIELD(SiteMapPage, 404),
          FIELD(LongRange, 406),
          FIELD(CustomImageSizes, 408),
          FIELD(ClockFormat, 410),
          FIELD(ClockOff, 412),
          FIELD(StampFormat, 414),
          FIELD(EtaConsiderDir, 416),
          FIELD(EtaMethod, 418),
          FIELD(EtaListMode, 420),
          FIELD(ToolTipsOff, 422),
          FIELD(StatusBarHidden, 424),
          FIELD(LoopInterval, 426),
          FIELD(FirstImageDelay, 430),
          FIELD(LastImageDelay, 434),
          FIELD(RockMode, 438),
          FIELD(MaxStartImages, 440),
          FIELD(LatLonFormat, 444),
          FIELD(EtaTimeFormat, 446),
          FIELD(UnitFactor, 448),
          FIELD(ViewScaleRef, 452),
          FIELD(OptionsOnTop, 456),
          FIELD(RefreshInterval, 458),
          FIELD(StampBoxHidden, 462),
          FIELD(Zoom, 464),
          FIELD(FitToImage, 468),
          FIELD(AutoClickTab, 470),
          TEXT(SetsDir, 472, 260, StringMode::Trimmed, StringFit::WholeOrEmpty),
          FIELD(WindowRectSet, 732),
          FIELD(Spare736, 736),
          FIELD(Spare740, 740),
          FIELD(Spare744, 744),
          TEXT(Reserved748, 748, 248, StringMode::Untrimmed),
          FIELD(RestartOption, 996),
          FIELD(LatLonBoxHidden, 998),
          FIELD(ZoomMarks, 1000),
          FIELD(LayerOn, 1002),
          FIELD(SidePaneWidth, 1016),
          FIELD(LayerColor, 1020),
          FIELD(LayerOrder, 1024),
          FIELD(LatDegAdjust, 1038),
          FIELD(LonDegAdjust, 1042),
          FIELD(Spare1046, 1046),
          FIELD(Reserved1048, 1048),
          FIELD(RecordState, 1056),
          FIELD(MinZoom, 1060),
          FIELD(FilesLeft, 1064),
          FIELD(FilesTop, 1068),
          FIELD(FilesWidth, 1072),
          FIELD(FilesHeight, 1076),
          FIELD(FilesBold, 1080),
          FIELD(FilesTimeFormat, 1082),
          FIELD(FrameOrder, 1084),
          FIELD(ProductIndex, 1092),
          FIELD(SetsLeft, 1094),
          FIELD(SetsTop, 1098),
          FIELD(SetsWidth, 1102),
          FIELD(SetsHeight, 1106),
          FIELD(SetsColWidth1, 1110),
          FIELD(SetsColWidth2, 1114),
          FIELD(SetsColWidth3, 1118),
          FIELD(SetsColWidth4, 1122),
          FIELD(SetsColWidth5, 1126),
          FIELD(SetsColWidth6, 1130),
          FIELD(SetsSortColumn, 1134),
          FIELD(SetsSortOrder, 1136),
          TEXT(LastSetPath, 1138, 512, StringMode::Trimmed, StringFit::WholeOrEmpty),
          TEXT(LastSetFile, 1650, 255, StringMode::Trimmed, StringFit::WholeOrEmpty),
          FIELD(DisregardMissing, 1905),
      });
}

#undef FIELD
#undef TEXT

constexpr Single kViewScaleRef = 31.1f;

Single ViewScaleOf(Single viewScaleRef) {
  // The product is taken in double and stored as Single.
  return static_cast<Single>(static_cast<double>(viewScaleRef) * 0.64309);
}

// Each of 1 to n exactly once.
bool IsOrderOf1ToN(std::span<const Integer> values) {
  std::vector<Integer> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i] != static_cast<Integer>(i + 1)) return false;
  return true;
}

bool IsMessageFlags(const QString& flags) {
  return flags.size() == 100 &&
         std::all_of(flags.begin(), flags.end(), [](QChar c) { return c == u'0' || c == u'1'; });
}

void SetUnit(Settings& s) {
  if (s.UnitFactor == 1.0f) {
    s.UnitAbbrev = QStringLiteral("mi");
  } else if (s.UnitFactor == 0.0f) {
    s.UnitFactor = 1.0f;
    s.UnitAbbrev = QStringLiteral("mi");
  } else if (s.UnitFactor > 1.0f) {
    s.UnitAbbrev = QStringLiteral("km");
  } else {
    s.UnitAbbrev = QStringLiteral("nm");
  }
  // A factor that is none of the three units (say -2, shown as "nm") would scale every
  // distance wrongly: it takes the factor of the unit its abbreviation names.
  if (s.UnitAbbrev == u"km") s.UnitFactor = kUnitKilometres;
  if (s.UnitAbbrev == u"nm") s.UnitFactor = kUnitNauticalMiles;
}

}  // namespace

const platform::RecordLayout<Settings>& SettingsRecordLayout() {
  static const platform::RecordLayout<Settings> layout = MakeLayout();
  return layout;
}

platform::Result<Settings> DecodeSettingsRecord(const QByteArray& record) {
  return SettingsRecordLayout().decode(record);
}

QByteArray EncodeSettingsRecord(const Settings& settings, const QString& currSetPath,
                                const QString& currSetFile) {
  Settings out = settings;
  out.Spare736 = 0;
  // With no set shown now, the set of the previous exit stays named while this run has not
  // used it up (its first reload, an open or a new loop empty the working copies): a run
  // closed without a reload must not forget it.
  if (!currSetPath.isEmpty() || !currSetFile.isEmpty()) {
    out.LastSetPath = currSetPath;
    out.LastSetFile = currSetFile;
  }
  return SettingsRecordLayout().encode(out);
}

QByteArray FirstRunRecord(const QByteArray& recordAsRead) {
  QByteArray out = recordAsRead;
  if (out.size() == kSettingsRecordSize)
    platform::WriteLong(out, SettingsRecordLayout().find(&Settings::RecordState)->offset, 0);
  return out;
}

void ApplyFirstRunDefaults(Settings& s, const QString& userAppDir) {
  s.MsgStopFlags = QString(100, QChar('0'));
  s.ListCol1Width = 1500;
  s.ListCol2Width = 4740;
  s.ListOnTop = 0;
  s.ListClearAtClose = 0;
  s.ListSaveDir.clear();
  s.LongRange = 0;
  s.CustomImageSizes = 0;
  s.ClockFormat = 0;
  s.ClockOff = 0;
  s.StampFormat = 0;
  s.EtaConsiderDir = 0;
  s.EtaMethod = 0;
  s.EtaListMode = 0;
  s.ToolTipsOff = 0;
  s.StatusBarHidden = 0;
  s.LoopInterval = 120;
  s.FirstImageDelay = 500;
  s.LastImageDelay = 1000;
  s.RockMode = 0;
  s.MaxStartImages = 5;
  s.LatLonFormat = 0;
  s.EtaTimeFormat = 0;
  s.UnitFactor = kUnitMiles;
  s.UnitAbbrev = QStringLiteral("mi");
  s.OptionsOnTop = 0;
  s.RefreshInterval = 5;
  s.StampBoxHidden = 1;
  s.FitToImage = 1;
  s.AutoClickTab = 1;
  s.SetsDir = userAppDir + QStringLiteral("/Saved Image Sets");
  s.WindowRectSet = 0;
  s.RestartOption = 0;
  s.LatLonBoxHidden = 0;
  s.ZoomMarks = 0;
  s.LayerOn = {1, 0, 1, 1, 1, 1, 1};
  s.SidePaneWidth = 1770;
  s.LayerColor = 0;
  s.LayerOrder = {1, 2, 3, 4, 5, 6, 7};
  s.LatDegAdjust = 1.0f;
  s.LonDegAdjust = 1.0f;
  s.Spare1046 = 0;
  s.RecordState = 1;
  s.MinZoom = 1.0f;
  s.FilesLeft = 300;
  s.FilesTop = 300;
  s.FilesWidth = 2250;
  s.FilesHeight = 6105;
  s.FilesBold = 0;
  s.FilesTimeFormat = 0;
  s.FrameOrder[1] = 1;
  s.FrameOrder[2] = 2;
  s.FrameOrder[3] = 3;
  s.SetsLeft = 900;
  s.SetsTop = 900;
  s.SetsWidth = 6240;
  s.SetsHeight = 5610;
  s.SetsSortColumn = 0;
  s.SetsSortOrder = 0;
  s.LastSetPath.clear();
  s.LastSetFile.clear();
  s.DisregardMissing = {0, 0, 0, 0, 0, 0, 1, 0, 0};
}

void ApplyStartupRules(Settings& s) {
  // A damaged file can hold NaN or infinity in any Single; geometry and factors built on it
  // would be meaningless, so such a field takes the template's value first.
  const Settings fallback{};
  for (const auto& f : SettingsRecordLayout().fields()) {
    if (const auto* m = std::get_if<Single Settings::*>(&f.member); m && !std::isfinite(s.**m))
      s.** m = fallback.**m;
  }

  s.StampBoxHidden = 1;
  s.LatLonBoxHidden = 0;
  if (!IsOrderOf1ToN(std::span<const Integer>(s.FrameOrder).subspan(1))) {
    s.FrameOrder[1] = 1;
    s.FrameOrder[2] = 2;
    s.FrameOrder[3] = 3;
  }
  if (!IsOrderOf1ToN(s.LayerOrder)) s.LayerOrder = {1, 2, 3, 4, 5, 6, 7};
  if (s.MinZoom < 0.6f) s.MinZoom = 1.0f;
  if (s.LatDegAdjust <= 0) s.LatDegAdjust = 1.0f;
  if (s.LonDegAdjust <= 0) s.LonDegAdjust = 1.0f;
  // A pane wider than 1500 is shown at its one width; a stored width up to 1500 stays as it is.
  // A width below 0 is no width the program writes: the pane is hidden.
  if (s.SidePaneWidth > 1500) {
    s.SidePaneWidth = 1770;
  } else if (s.SidePaneWidth < 0) {
    s.SidePaneWidth = 0;
  }
  if (s.MainLeft < 0) s.MainLeft = 0;
  if (s.MainTop < 0) s.MainTop = 0;
  // Blank, short or NUL-holding flags would silence or garble every numbered message.
  if (!IsMessageFlags(s.MsgStopFlags)) s.MsgStopFlags = QString(100, QChar('0'));
  s.ViewScaleRef = kViewScaleRef;
  s.ViewScale = ViewScaleOf(s.ViewScaleRef);
  SetUnit(s);
  if (s.ListLeft < 0) s.ListLeft = 0;
  if (s.ListTop < 0) s.ListTop = 0;
  if (s.FilesLeft < 0) s.FilesLeft = 0;
  if (s.FilesTop < 0) s.FilesTop = 0;
  if (s.FilesWidth < 1500) s.FilesWidth = 1500;
  if (s.FilesHeight < 1500) s.FilesHeight = 1500;
  s.Zoom = 1.0f;
  if (s.LoopInterval <= 0) s.LoopInterval = 100;
  // 0 ms is a delay the options window offers: only a value it never gives is replaced.
  if (s.FirstImageDelay < 0) s.FirstImageDelay = 500;
  if (s.LastImageDelay < 0) s.LastImageDelay = 1000;
  // The options window offers 0 to 5000 ms; a larger stored value would step outside its range.
  s.FirstImageDelay = ClampImageDelay(s.FirstImageDelay);
  s.LastImageDelay = ClampImageDelay(s.LastImageDelay);
  if (s.RefreshInterval < 1 || s.RefreshInterval > 180) s.RefreshInterval = 6;
  if (s.MaxStartImages < 1 || s.MaxStartImages > 20) s.MaxStartImages = 5;
  if (s.ProductIndex < 0 || s.ProductIndex > 6) s.ProductIndex = 0;
  if (s.SiteMapPage < 0 || s.SiteMapPage > 2) s.SiteMapPage = 0;
}

void ApplyErrorPathDefaults(Settings& s, const QString& userAppDir) {
  ApplyFirstRunDefaults(s, userAppDir);
  s.ViewScaleRef = kViewScaleRef;
  s.ViewScale = ViewScaleOf(s.ViewScaleRef);
  s.Zoom = 1.0f;
  s.UnitFactor = kUnitMiles;
  s.UnitAbbrev = QStringLiteral("mi");
}

QByteArray TemplateSettingsRecord() { return EncodeSettingsRecord(Settings{}, {}, {}); }

}  // namespace app
