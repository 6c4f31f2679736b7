/*
 * Checks the settings record codec against its layout, written out by hand here apart from the
 * program's own table. The numeric and text tables must between them cover each of the 1923 bytes
 * exactly once. The last field, DisregardMissing, starts at 1905 and holds nine 2-byte values,
 * which ends the record at 1923. A golden record puts a distinct value at every field's offset.
 * Decoding, encoding, the first-run record, both sets of default filling and the start-up range
 * rules are then compared with it field by field. Numbers are little-endian throughout.
 */
#include "app/logic/settings_record.h"

#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace app {

namespace {

// The four storage kinds: Integer takes 2 bytes, Long takes 4, Single is a 4-byte float, and Date
// is an 8-byte double.
enum class Kind { Integer, Long, Single, Date };

int SizeOf(Kind kind) {
  switch (kind) {
    case Kind::Integer:
      return 2;
    case Kind::Long:
    case Kind::Single:
      return 4;
    case Kind::Date:
      return 8;
  }
  // Reached only for a value outside the enum.
  return 0;
}

// Widens a scalar field to a one-element vector of double. Scalar and array fields can then be
// compared the same way.
template <class T>
std::vector<double> Values(const T& v) {
  return {static_cast<double>(v)};
}
// Chosen over the general template for Integer arrays because it is more specialised. It yields
// one double per element.
template <std::size_t N>
std::vector<double> Values(const std::array<Integer, N>& a) {
  return {a.begin(), a.end()};
}

// Count is the number of elements stored one after another from offset. Get reads the field out of
// decoded Settings as doubles.
struct NumberField {
  const char* name;
  int offset;
  Kind kind;
  int count;
  std::vector<double> (*get)(const Settings&);
};

// #name gives the printed field name, and the lambda reads s.name. A member name that does not
// exist fails to compile rather than testing nothing. The lambda captures nothing, so it converts
// to the plain function pointer in get.
#define NUM(name, offset, kind, count)                                                 \
  NumberField {                                                                        \
#name, offset, Kind::kind, count, [](const Settings& s) { return Values(s.name); } \
  }

// The record's layout written out by hand, apart from the program's own table.
const std::vector<NumberField> kNumbers = {
    NUM(MainLeft, 0, Single, 1),
    NUM(MainTop, 4, Single, 1),
    NUM(MainWidth, 8, Single, 1),
    NUM(MainHeight, 12, Single, 1),
    NUM(ListLeft, 116, Single, 1),
    NUM(ListTop, 120, Single, 1),
    NUM(ListWidth, 124, Single, 1),
    NUM(ListHeight, 128, Single, 1),
    NUM(ListCol1Width, 132, Single, 1),
    NUM(ListCol2Width, 136, Single, 1),
    NUM(ListOnTop, 140, Integer, 1),
    NUM(ListClearAtClose, 142, Integer, 1),
    NUM(SiteMapPage, 404, Integer, 1),
    NUM(LongRange, 406, Integer, 1),
    NUM(CustomImageSizes, 408, Integer, 1),
    NUM(ClockFormat, 410, Integer, 1),
    NUM(ClockOff, 412, Integer, 1),
    NUM(StampFormat, 414, Integer, 1),
    NUM(EtaConsiderDir, 416, Integer, 1),
    NUM(EtaMethod, 418, Integer, 1),
    NUM(EtaListMode, 420, Integer, 1),
    NUM(ToolTipsOff, 422, Integer, 1),
    NUM(StatusBarHidden, 424, Integer, 1),
    NUM(LoopInterval, 426, Long, 1),
    NUM(FirstImageDelay, 430, Long, 1),
    NUM(LastImageDelay, 434, Long, 1),
    NUM(RockMode, 438, Integer, 1),
    NUM(MaxStartImages, 440, Long, 1),
    NUM(LatLonFormat, 444, Integer, 1),
    NUM(EtaTimeFormat, 446, Integer, 1),
    NUM(UnitFactor, 448, Single, 1),
    NUM(ViewScaleRef, 452, Single, 1),
    NUM(OptionsOnTop, 456, Integer, 1),
    NUM(RefreshInterval, 458, Long, 1),
    NUM(StampBoxHidden, 462, Integer, 1),
    NUM(Zoom, 464, Single, 1),
    NUM(FitToImage, 468, Integer, 1),
    NUM(AutoClickTab, 470, Integer, 1),
    NUM(WindowRectSet, 732, Long, 1),
    NUM(Spare736, 736, Long, 1),
    NUM(Spare740, 740, Long, 1),
    NUM(Spare744, 744, Long, 1),
    NUM(RestartOption, 996, Integer, 1),
    NUM(LatLonBoxHidden, 998, Integer, 1),
    NUM(ZoomMarks, 1000, Integer, 1),
    NUM(LayerOn, 1002, Integer, 7),
    NUM(SidePaneWidth, 1016, Single, 1),
    NUM(LayerColor, 1020, Long, 1),
    NUM(LayerOrder, 1024, Integer, 7),
    NUM(LatDegAdjust, 1038, Single, 1),
    NUM(LonDegAdjust, 1042, Single, 1),
    NUM(Spare1046, 1046, Integer, 1),
    NUM(Reserved1048, 1048, Date, 1),
    NUM(RecordState, 1056, Long, 1),
    NUM(MinZoom, 1060, Single, 1),
    NUM(FilesLeft, 1064, Single, 1),
    NUM(FilesTop, 1068, Single, 1),
    NUM(FilesWidth, 1072, Single, 1),
    NUM(FilesHeight, 1076, Single, 1),
    NUM(FilesBold, 1080, Integer, 1),
    NUM(FilesTimeFormat, 1082, Integer, 1),
    NUM(FrameOrder, 1084, Integer, 4),
    NUM(ProductIndex, 1092, Integer, 1),
    NUM(SetsLeft, 1094, Single, 1),
    NUM(SetsTop, 1098, Single, 1),
    NUM(SetsWidth, 1102, Single, 1),
    NUM(SetsHeight, 1106, Single, 1),
    NUM(SetsColWidth1, 1110, Single, 1),
    NUM(SetsColWidth2, 1114, Single, 1),
    NUM(SetsColWidth3, 1118, Single, 1),
    NUM(SetsColWidth4, 1122, Single, 1),
    NUM(SetsColWidth5, 1126, Single, 1),
    NUM(SetsColWidth6, 1130, Single, 1),
    NUM(SetsSortColumn, 1134, Integer, 1),
    NUM(SetsSortOrder, 1136, Integer, 1),
    NUM(DisregardMissing, 1905, Integer, 9),
};
#undef NUM

template <std::size_t N>
QByteArray B(const char (&text)[N]) {
  // N - 1 drops only the literal's closing NUL. Embedded NULs, such as the one in ReservedBytes,
  // stay in the bytes; building from a char pointer would stop at them.
  return QByteArray(text, N - 1);
}

QByteArray Padded(QByteArray bytes, int width) {
  // Fills to width with spaces, the padding the text fields carry after their value.
  bytes.append(QByteArray(width - bytes.size(), ' '));
  return bytes;
}

// Stored holds the raw bytes of the field. Read holds the QString decoding must give back. Member
// lets one loop check any QString field of Settings.
struct TextField {
  const char* name;
  int offset;
  int width;
  QString Settings::*member;
  QByteArray stored;  // the field's bytes in the golden record
  QString read;
};

QByteArray ReservedBytes() {
  // The 14 bytes include a NUL, two bytes above 0x7F, and leading and trailing spaces. They check
  // that Reserved748 comes back byte for byte, not trimmed or cut at the NUL.
  QByteArray bytes = B(" \0reserved\x81\xE9  ");
  while (bytes.size() < 248) bytes.append(static_cast<char>('a' + bytes.size() % 26));
  // A trailing space checks that this field keeps its padding, unlike the path fields.
  bytes[247] = ' ';
  return bytes;
}

// Path fields are stored as one byte per character and padded with spaces, and they read back with
// the padding gone. Byte 0xE9 is expected to read as U+00E9 and byte 0x80 as U+20AC. MsgStopFlags
// carries its one '1' at index 3.
const std::vector<TextField> kTexts = {
    {"MsgStopFlags", 16, 100, &Settings::MsgStopFlags, QByteArray(100, '0').replace(3, 1, "1"),
     QString(100, u'0').replace(3, 1, QChar(u'1'))},
    {"ListSaveDir", 144, 260, &Settings::ListSaveDir, Padded("/data/list\xE9s", 260),
     QString::fromUtf8("/data/list\u00E9s")},
    {"SetsDir", 472, 260, &Settings::SetsDir, Padded("/data/sets", 260), "/data/sets"},
    {"Reserved748", 748, 248, &Settings::Reserved748, ReservedBytes(),
     QString::fromLatin1(ReservedBytes())},
    {"LastSetPath", 1138, 512, &Settings::LastSetPath, Padded("/data/sets/Storm \x80.sis", 512),
     QString::fromUtf8("/data/sets/Storm \u20AC.sis")},
    {"LastSetFile", 1650, 255, &Settings::LastSetFile, Padded("Storm \x80.sis", 255),
     QString::fromUtf8("Storm \u20AC.sis")},
};

// A distinct value for the number stored at byte b.
double GoldenValue(Kind kind, int b) {
  // Every value here is exact in its type. Integer at 404 gives -404, and a Long at 740 gives
  // 74000007, which fits in 32 bits even at byte 1056. A Single at 0 gives 0.25, and a Date at
  // 1048 gives 41048.5.
  switch (kind) {
    case Kind::Integer:
      return -b;
    case Kind::Long:
      return b * 100000.0 + 7;
    case Kind::Single:
      return b + 0.25;
    case Kind::Date:
      return 40000.5 + b;
  }
  return 0;
}

void Put(QByteArray& bytes, Kind kind, int b, double value) {
  // Writes at byte b of bytes, which must already hold the field's full size.
  auto* at = reinterpret_cast<uchar*>(bytes.data()) + b;
  switch (kind) {
    case Kind::Integer:
      qToLittleEndian<qint16>(static_cast<qint16>(value), at);
      break;
    case Kind::Long:
      qToLittleEndian<qint32>(static_cast<qint32>(value), at);
      break;
    case Kind::Single: {
      // The float's bits are copied with memcpy, not cast, so the stored word is the IEEE pattern
      // of the value.
      const float f = static_cast<float>(value);
      quint32 u;
      std::memcpy(&u, &f, 4);
      qToLittleEndian<quint32>(u, at);
      break;
    }
    case Kind::Date: {
      quint64 u;
      std::memcpy(&u, &value, 8);
      qToLittleEndian<quint64>(u, at);
      break;
    }
  }
}

QByteArray GoldenRecord() {
  // Every byte starts as 0xEE, so a byte the tables leave out shows up in the decoded values.
  QByteArray bytes(kSettingsRecordSize, '\xEE');
  for (const auto& f : kNumbers)
    for (int i = 0; i < f.count; ++i) {
      const int b = f.offset + i * SizeOf(f.kind);
      Put(bytes, f.kind, b, GoldenValue(f.kind, b));
    }
  for (const auto& t : kTexts) bytes.replace(t.offset, t.width, t.stored);
  return bytes;
}

Settings Decoded(const QByteArray& bytes) {
  // A failed decode is recorded as a test failure. Default Settings are still returned so the
  // calling test can go on.
  auto decoded = DecodeSettingsRecord(bytes);
  EXPECT_TRUE(decoded) << decoded.error().toStdString();
  return decoded.valueOr(Settings{});
}

// A record as a user's file holds it after some use: every value in range and most of them
// away from the defaults, with the values every start sets already in place.
Settings StoredInRange() {
  // Each value sits inside what ApplyStartupRules keeps, several at an edge. The StartUpRules
  // cases keep LoopInterval 1 and MinZoom 0.6, and turn 21 start images, product 7 and map page 3
  // back to the baseline.
  Settings s;
  s.MainLeft = 15;
  s.MainTop = 30;
  s.MsgStopFlags = QString(100, u'0').replace(1, 1, QChar(u'1'));
  s.ListLeft = 45;
  s.ListSaveDir = "/home/u/lists";
  s.SiteMapPage = 2;
  s.LoopInterval = 1;
  s.FirstImageDelay = 1;
  s.LastImageDelay = 1;
  s.MaxStartImages = 20;
  s.UnitFactor = kUnitKilometres;
  s.UnitAbbrev = "km";
  s.RefreshInterval = 180;
  s.SetsDir = "/home/u/sets";
  s.WindowRectSet = 1;
  s.Spare740 = 740;
  s.Spare744 = -744;
  s.Reserved748 = QString::fromLatin1(ReservedBytes());
  s.LayerOn = {0, 1, 0, 1, 0, 1, 0};
  s.SidePaneWidth = 0;  // hidden (1 to 1500 would be a blank strip)
  s.LayerOrder = {7, 6, 5, 4, 3, 2, 1};
  s.LatDegAdjust = 0.0001f;
  s.Reserved1048 = 12345.678;
  s.RecordState = 1;
  s.MinZoom = 0.6f;
  s.FilesWidth = 1500;
  s.FilesHeight = 1500;
  s.FrameOrder = {9, 3, 1, 2};
  s.ProductIndex = 6;
  s.LastSetPath = "/home/u/sets/a.sis";
  s.LastSetFile = "a.sis";
  s.DisregardMissing = {1, 1, 0, 0, 0, 0, 0, 0, 1};
  return s;
}

}  // namespace

TEST(SettingsRecord, GoldenRecordHasEveryFieldAtItsOffset) {
  // The hand-written layout above covers each byte of the record once.
  std::vector<int> uses(kSettingsRecordSize, 0);
  // The at() call throws on an offset past the record, so a table entry beyond 1923 fails loudly.
  for (const auto& f : kNumbers)
    for (int b = f.offset; b < f.offset + f.count * SizeOf(f.kind); ++b) ++uses.at(b);
  for (const auto& t : kTexts)
    for (int b = t.offset; b < t.offset + t.width; ++b) ++uses.at(b);
  // Stops at the first byte covered zero times or twice.
  for (int b = 0; b < kSettingsRecordSize; ++b) ASSERT_EQ(uses[b], 1) << "byte " << b;
  EXPECT_EQ(kNumbers.size() + kTexts.size(), 82u);
  // The program's table must have the same 82 fields and report no gap or overlap of its own.
  EXPECT_EQ(SettingsRecordLayout().fields().size(), 82u);
  EXPECT_EQ(SettingsRecordLayout().coverageProblem(), "");

  const QByteArray golden = GoldenRecord();
  const Settings s = Decoded(golden);
  for (const auto& f : kNumbers) {
    std::vector<double> expected;
    for (int i = 0; i < f.count; ++i) {
      const double v = GoldenValue(f.kind, f.offset + i * SizeOf(f.kind));
      // Single fields compare through float, since Values widens the decoded float. 8.25 then
      // matches exactly, and an unrounded double would not.
      expected.push_back(f.kind == Kind::Single ? static_cast<float>(v) : v);
    }
    EXPECT_EQ(f.get(s), expected) << f.name;
  }
  for (const auto& t : kTexts) EXPECT_EQ(s.*t.member, t.read) << t.name;

  // Written back, every field lands where it was read; Spare736 is the one field that changes.
  QByteArray expected = golden;
  expected.replace(736, 4, QByteArray(4, '\0'));
  // The last set path and file are passed as separate arguments. Passing the decoded ones writes
  // the golden bytes back.
  EXPECT_EQ(EncodeSettingsRecord(s, s.LastSetPath, s.LastSetFile), expected);
}

TEST(SettingsRecord, RefusesARecordOfTheWrongSize) {
  // One byte short and one byte long of the 1923-byte record are both refused, with an error text.
  for (int size : {0, 1922, 1924}) {
    const auto decoded = DecodeSettingsRecord(QByteArray(size, '\0'));
    EXPECT_FALSE(decoded) << size;
    EXPECT_FALSE(decoded.error().isEmpty());
  }
}

// The path and file arguments replace the stored last set. Spare736 is written as 0 whatever it
// held. The other spare and reserved fields are written back as they are.
TEST(SettingsRecord, WritesTheSetShownNowAndKeepsWhatItDoesNotUse) {
  Settings s = StoredInRange();
  s.Spare736 = 99;
  const QByteArray bytes = EncodeSettingsRecord(s, "/home/u/sets/now.sis", "now.sis");
  ASSERT_EQ(bytes.size(), kSettingsRecordSize);
  const Settings back = Decoded(bytes);
  EXPECT_EQ(back.Spare736, 0);
  EXPECT_EQ(back.LastSetPath, "/home/u/sets/now.sis");
  EXPECT_EQ(back.LastSetFile, "now.sis");
  EXPECT_EQ(back.Spare740, 740);
  EXPECT_EQ(back.Spare744, -744);
  EXPECT_EQ(back.Reserved1048, 12345.678);
  EXPECT_EQ(back.FrameOrder[0], 9);
  EXPECT_EQ(bytes.mid(748, 248), ReservedBytes());
}

TEST(SettingsRecord, PathsThatDoNotFitAreStoredEmptyNotCut) {
  struct Case {
    const char* field;
    int width;
    std::function<QByteArray(const QString&)> write;
    QString Settings::*member;
  };
  const Case cases[] = {
      {"LastSetPath", 512, [](const QString& v) { return EncodeSettingsRecord({}, v, ""); },
       &Settings::LastSetPath},
      {"LastSetFile", 255, [](const QString& v) { return EncodeSettingsRecord({}, "", v); },
       &Settings::LastSetFile},
      {"SetsDir", 260,
       [](const QString& v) {
         Settings s;
         s.SetsDir = v;
         return EncodeSettingsRecord(s, "", "");
       },
       &Settings::SetsDir},
      {"ListSaveDir", 260,
       [](const QString& v) {
         Settings s;
         s.ListSaveDir = v;
         return EncodeSettingsRecord(s, "", "");
       },
       &Settings::ListSaveDir},
  };
  // Each path field is tried at exactly its width, padded with spaces, one byte too long, and with
  // short Greek text. A value that does not fit comes back empty and is never cut. The Greek case
  // is short enough to fit, yet it also comes back empty.
  for (const auto& c : cases) {
    // For example, LastSetFile gives 255 characters, exactly its width.
    const QString fits = "/" + QString(c.width - 1, u'p');
    const QString tooLong = fits + "q";
    const QString greek = QString::fromUtf8("/home/\u0395\u03BB\u03AD\u03BD\u03B7/x");
    EXPECT_EQ(Decoded(c.write(fits)).*c.member, fits) << c.field;
    EXPECT_EQ(Decoded(c.write("  " + fits + "  ")).*c.member, fits) << c.field;
    EXPECT_EQ(Decoded(c.write(tooLong)).*c.member, "") << c.field;
    EXPECT_EQ(Decoded(c.write(greek)).*c.member, "") << c.field;
  }
}

TEST(SettingsRecord, FirstRunRecordIsTheRecordAsReadWithRecordStateZero) {
  // Only bytes 1056 to 1059, the RecordState field, become zero. A record of the wrong size comes
  // back unchanged.
  const QByteArray golden = GoldenRecord();
  const QByteArray written = FirstRunRecord(golden);
  QByteArray expected = golden;
  expected.replace(1056, 4, QByteArray(4, '\0'));
  EXPECT_EQ(written, expected);
  EXPECT_EQ(FirstRunRecord(QByteArray(10, 'x')), QByteArray(10, 'x'));
}

TEST(SettingsRecord, FirstRunDefaultsLeaveTheTemplateFields) {
  // Decoding the golden record first makes each kept template field show its golden value.
  // MainLeft is 0.25, Spare740 is 740 * 100000 + 7, and FrameOrder[0] is -1084, while its other
  // elements take 1, 2, 3.
  Settings s = Decoded(GoldenRecord());
  ApplyFirstRunDefaults(s, "/home/u/.local/share/Cumulor");
  // Fields whose default is the template keep what the record held.
  EXPECT_EQ(s.MainLeft, 0.25f);
  EXPECT_EQ(s.MainWidth, 8.25f);
  EXPECT_EQ(s.ListHeight, 128.25f);
  EXPECT_EQ(s.SiteMapPage, -404);
  EXPECT_EQ(s.ProductIndex, -1092);
  EXPECT_EQ(s.SetsColWidth6, 1130.25f);
  EXPECT_EQ(s.Spare740, 74000007);
  EXPECT_EQ(s.FrameOrder[0], -1084);
  EXPECT_EQ(s.Reserved748, QString::fromLatin1(ReservedBytes()));
  // The others take their defaults.
  EXPECT_EQ(s.MsgStopFlags, QString(100, u'0'));
  EXPECT_EQ(s.ListCol1Width, 1500);
  EXPECT_EQ(s.ListCol2Width, 4740);
  EXPECT_EQ(s.LoopInterval, 120);
  EXPECT_EQ(s.RefreshInterval, 5);
  EXPECT_EQ(s.StampBoxHidden, 1);
  EXPECT_EQ(s.FitToImage, 1);
  // SetsDir is the data folder given, followed by "/Saved Image Sets".
  EXPECT_EQ(s.SetsDir, "/home/u/.local/share/Cumulor/Saved Image Sets");
  EXPECT_EQ(s.WindowRectSet, 0);
  EXPECT_EQ(s.LayerOn, (std::array<Integer, 7>{1, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(s.LayerOrder, (std::array<Integer, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(s.SidePaneWidth, 1770);
  EXPECT_EQ(s.RecordState, 1);
  EXPECT_EQ(s.FilesHeight, 6105);
  EXPECT_EQ(s.FrameOrder, (std::array<Integer, 4>{-1084, 1, 2, 3}));
  EXPECT_EQ(s.SetsWidth, 6240);
  EXPECT_EQ(s.LastSetPath, "");
  EXPECT_EQ(s.DisregardMissing, (std::array<Integer, 9>{0, 0, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(s.UnitAbbrev, "mi");
}

// The error path fills in defaults and also derives ViewScale. It multiplies the 31.1 reference by
// 0.64309 in double, about 20.0, then narrows the result to float.
TEST(SettingsRecord, ErrorPathSetsDefaultsAndTheDisplayScale) {
  Settings s = Decoded(GoldenRecord());
  ApplyErrorPathDefaults(s, "/u");
  EXPECT_EQ(s.LoopInterval, 120);
  EXPECT_EQ(s.SetsDir, "/u/Saved Image Sets");
  EXPECT_EQ(s.ViewScaleRef, 31.1f);
  EXPECT_EQ(s.ViewScale, static_cast<float>(double{31.1f} * 0.64309));
  EXPECT_EQ(s.Zoom, 1.0f);
  EXPECT_EQ(s.UnitFactor, 1.0f);
  EXPECT_EQ(s.UnitAbbrev, "mi");
}

TEST(SettingsRecord, InRangeValuesPassTheStartUpRulesUnchanged) {
  const Settings stored = StoredInRange();
  Settings s = stored;
  ApplyStartupRules(s);
  // Comparing the encoded records checks every stored field at once. UnitAbbrev is not in the
  // record, so it is checked on its own.
  EXPECT_EQ(EncodeSettingsRecord(s, "", ""), EncodeSettingsRecord(stored, "", ""));
  EXPECT_EQ(s.UnitAbbrev, "km");
}

namespace {

// The fields in which two working copies differ, by the record's table.
std::string Differences(const Settings& a, const Settings& b) {
  // Each copy is encoded with its own last set path and file, so those fields are compared too.
  // Comparing bytes also makes two NaNs with the same bits count as equal.
  const QByteArray x = EncodeSettingsRecord(a, a.LastSetPath, a.LastSetFile);
  const QByteArray y = EncodeSettingsRecord(b, b.LastSetPath, b.LastSetFile);
  QStringList names;
  for (const auto& f : SettingsRecordLayout().fields())
    if (x.mid(f.offset, f.size) != y.mid(f.offset, f.size)) names << f.name;
  // These two values live only in Settings, outside the record, so they are compared directly.
  if (a.UnitAbbrev != b.UnitAbbrev) names << "UnitAbbrev";
  if (a.ViewScale != b.ViewScale) names << "ViewScale";
  return names.join(", ").toStdString();
}

}  // namespace

// Each case changes a copy of the baseline and runs the rules. It then lists, by field name, every
// field that differs from the baseline plus the case's expected change; an empty list passes.
TEST(SettingsRecord, StartUpRules) {
  using S = Settings;
  struct Case {
    const char* what;
    void (*stored)(S&);    // the record as read, from an in-range baseline
    void (*expected)(S&);  // the change the rules leave, from the same baseline
  };
  // The baseline holds the template's values, which are also what the rules give a value out
  // of range: such a case ends as the baseline.
  const auto asBaseline = [](S&) {};
  // Any message flags the rules reject end as 100 '0' characters.
  const auto zeros = [](S& s) { s.MsgStopFlags = QString(100, u'0'); };
  const auto frames123 = [](S& s) { s.FrameOrder = {9, 1, 2, 3}; };
  const auto layers1to7 = [](S& s) { s.LayerOrder = {1, 2, 3, 4, 5, 6, 7}; };
  const auto nm = [](S& s) {
    s.UnitFactor = kUnitNauticalMiles;
    s.UnitAbbrev = "nm";
  };
  const auto km = [](S& s) {
    s.UnitFactor = kUnitKilometres;
    s.UnitAbbrev = "km";
  };
  const auto mi = [](S& s) {
    s.UnitFactor = kUnitMiles;
    s.UnitAbbrev = "mi";
  };
  const Case cases[] = {
      // Set at every start, whatever the record holds.
      {"every start",
       [](S& s) {
         s.StampBoxHidden = 0;
         s.LatLonBoxHidden = 1;
       },
       asBaseline},
      {"zoom and scale",
       [](S& s) {
         s.Zoom = 4;
         s.ViewScaleRef = 9;
         s.ViewScale = 2;
       },
       asBaseline},
      // Units.
      {"unit 0", [](S& s) { s.UnitFactor = 0; }, mi},
      {"unit 1", [](S& s) { s.UnitFactor = 1; }, mi},
      {"unit km", [](S& s) { s.UnitFactor = 1.609344f; }, km},
      {"unit nm", [](S& s) { s.UnitFactor = 0.8689762f; }, nm},
      {"unit -2: nm, at the nautical factor", [](S& s) { s.UnitFactor = -2; }, nm},
      {"unit 2: km, at the kilometre factor", [](S& s) { s.UnitFactor = 2; }, km},
      {"unit infinite", [](S& s) { s.UnitFactor = HUGE_VALF; }, mi},
      // Side pane.
      // Above 1500 the pane is shown at 1770; a width up to 1500 stays as stored. A width below
      // 0 hides the pane; no number at all takes the template's width.
      {"side pane 1500", [](S& s) { s.SidePaneWidth = 1500; },
       [](S& s) { s.SidePaneWidth = 1500; }},
      {"side pane 885", [](S& s) { s.SidePaneWidth = 885; }, [](S& s) { s.SidePaneWidth = 885; }},
      {"side pane 884", [](S& s) { s.SidePaneWidth = 884; }, [](S& s) { s.SidePaneWidth = 884; }},
      {"side pane 1", [](S& s) { s.SidePaneWidth = 1; }, [](S& s) { s.SidePaneWidth = 1; }},
      {"side pane -40", [](S& s) { s.SidePaneWidth = -40; }, [](S& s) { s.SidePaneWidth = 0; }},
      {"side pane NaN", [](S& s) { s.SidePaneWidth = std::nanf(""); }, asBaseline},
      {"side pane 1501", [](S& s) { s.SidePaneWidth = 1501; }, asBaseline},
      {"side pane infinite", [](S& s) { s.SidePaneWidth = HUGE_VALF; }, asBaseline},
      {"side pane 0", [](S& s) { s.SidePaneWidth = 0; }, [](S& s) { s.SidePaneWidth = 0; }},
      // Frame and layer orders; FrameOrder element 0 is not looked at.
      {"frames 2 0 3",
       [](S& s) {
         // The 0 lies outside 1 to 3, so elements 1 to 3 become 1, 2, 3 while element 0 keeps its
         // 9.
         s.FrameOrder = {9, 2, 0, 3};
       },
       frames123},
      {"frames 3 1 2",
       [](S& s) {
         s.FrameOrder = {9, 3, 1, 2};
       },
       [](S& s) {
         s.FrameOrder = {9, 3, 1, 2};
       }},
      {"frames 1 1 3",
       [](S& s) {
         // A repeated 1 also resets the order, even though every value lies in range.
         s.FrameOrder = {9, 1, 1, 3};
       },
       frames123},
      {"frames 4 1 2",
       [](S& s) {
         s.FrameOrder = {9, 4, 1, 2};
       },
       frames123},
      {"layers 1 to 6, 6", [](S& s) { s.LayerOrder = {1, 2, 3, 4, 5, 6, 6}; }, layers1to7},
      {"layers 0, 2 to 7", [](S& s) { s.LayerOrder = {0, 2, 3, 4, 5, 6, 7}; }, layers1to7},
      {"layers reordered", [](S& s) { s.LayerOrder = {2, 1, 3, 4, 5, 7, 6}; },
       [](S& s) { s.LayerOrder = {2, 1, 3, 4, 5, 7, 6}; }},
      // Zoom and degree adjustments.
      {"min zoom 0.6", [](S& s) { s.MinZoom = 0.6f; }, [](S& s) { s.MinZoom = 0.6f; }},
      {"min zoom 0.5", [](S& s) { s.MinZoom = 0.5f; }, [](S& s) { s.MinZoom = 1; }},
      {"degree adjust 0, -3",
       [](S& s) {
         s.LatDegAdjust = 0;
         s.LonDegAdjust = -3;
       },
       asBaseline},
      {"degree adjust small",
       [](S& s) {
         s.LatDegAdjust = 0.0001f;
         s.LonDegAdjust = 2.5f;
       },
       [](S& s) {
         s.LatDegAdjust = 0.0001f;
         s.LonDegAdjust = 2.5f;
       }},
      // Window positions and sizes.
      {"main window above left",
       [](S& s) {
         s.MainLeft = -1;
         s.MainTop = -2;
       },
       asBaseline},
      {"list window above left",
       [](S& s) {
         s.ListLeft = -3;
         s.ListTop = -4;
       },
       [](S& s) {
         s.ListLeft = 0;
         s.ListTop = 0;
       }},
      {"files window above left",
       [](S& s) {
         s.FilesLeft = -5;
         s.FilesTop = -6;
       },
       [](S& s) {
         s.FilesLeft = 0;
         s.FilesTop = 0;
       }},
      {"files window small",
       [](S& s) {
         s.FilesWidth = 1499;
         s.FilesHeight = -1;
       },
       [](S& s) {
         s.FilesWidth = 1500;
         s.FilesHeight = 1500;
       }},
      {"not a number",
       [](S& s) {
         // NaN in a position, size or column width gives back the baseline's value for that field.
         s.MainWidth = NAN;
         s.FilesTop = NAN;
         s.SetsColWidth2 = NAN;
       },
       asBaseline},
      // Message flags.
      {"flags with a NUL", [](S& s) { s.MsgStopFlags[5] = QChar(0); }, zeros},
      {"flags blank", [](S& s) { s.MsgStopFlags = ""; }, zeros},
      {"flags short", [](S& s) { s.MsgStopFlags = QString(99, u'1'); }, zeros},
      {"flags not 0 or 1", [](S& s) { s.MsgStopFlags = QString(99, u'1') + "x"; }, zeros},
      {"flags all 1", [](S& s) { s.MsgStopFlags = QString(100, u'1'); },
       [](S& s) { s.MsgStopFlags = QString(100, u'1'); }},
      // Intervals and counts.
      {"loop interval 0: 100, not the first-run 120", [](S& s) { s.LoopInterval = 0; },
       [](S& s) { s.LoopInterval = 100; }},
      // 0 is a delay the options window offers; it used to come back as 500 and 1000.
      {"delays 0 kept",
       [](S& s) {
         s.FirstImageDelay = 0;
         s.LastImageDelay = 0;
       },
       [](S& s) {
         s.FirstImageDelay = 0;
         s.LastImageDelay = 0;
       }},
      {"times negative",
       [](S& s) {
         // The negative loop interval becomes 100. Both negative delays end as the baseline's
         // delays.
         s.LoopInterval = -5;
         s.FirstImageDelay = -1;
         s.LastImageDelay = -9;
       },
       [](S& s) { s.LoopInterval = 100; }},
      {"delays above the spinners' 5000: 5000",
       [](S& s) {
         s.FirstImageDelay = 7000;
         s.LastImageDelay = 5001;
       },
       [](S& s) {
         s.FirstImageDelay = 5000;
         s.LastImageDelay = 5000;
       }},
      {"delays 5000 kept",
       [](S& s) {
         s.FirstImageDelay = 5000;
         s.LastImageDelay = 4990;
       },
       [](S& s) {
         s.FirstImageDelay = 5000;
         s.LastImageDelay = 4990;
       }},
      {"loop interval 1", [](S& s) { s.LoopInterval = 1; }, [](S& s) { s.LoopInterval = 1; }},
      {"refresh 0", [](S& s) { s.RefreshInterval = 0; }, [](S& s) { s.RefreshInterval = 6; }},
      {"refresh 181", [](S& s) { s.RefreshInterval = 181; }, [](S& s) { s.RefreshInterval = 6; }},
      {"refresh -3", [](S& s) { s.RefreshInterval = -3; }, [](S& s) { s.RefreshInterval = 6; }},
      {"refresh 1", [](S& s) { s.RefreshInterval = 1; }, [](S& s) { s.RefreshInterval = 1; }},
      {"start images 0", [](S& s) { s.MaxStartImages = 0; }, asBaseline},
      {"start images 21", [](S& s) { s.MaxStartImages = 21; }, asBaseline},
      {"start images 1", [](S& s) { s.MaxStartImages = 1; }, [](S& s) { s.MaxStartImages = 1; }},
      {"product 7", [](S& s) { s.ProductIndex = 7; }, asBaseline},
      {"product -1", [](S& s) { s.ProductIndex = -1; }, asBaseline},
      {"product 6", [](S& s) { s.ProductIndex = 6; }, [](S& s) { s.ProductIndex = 6; }},
      {"map page 3", [](S& s) { s.SiteMapPage = 3; }, asBaseline},
      {"map page -1", [](S& s) { s.SiteMapPage = -1; }, asBaseline},
      {"map page 2", [](S& s) { s.SiteMapPage = 2; }, [](S& s) { s.SiteMapPage = 2; }},
  };
  // The template's values, as a user's file holds them after the first start.
  S baseline;
  // FrameOrder[0] is set to 9, which no rule gives, so a rule that touched element 0 would show up
  // as a difference.
  baseline.RecordState = 0;
  baseline.FrameOrder[0] = 9;
  for (const auto& c : cases) {
    S s = baseline;
    c.stored(s);
    ApplyStartupRules(s);
    S expected = baseline;
    c.expected(expected);
    EXPECT_EQ(Differences(s, expected), "") << c.what;
  }
}

TEST(SettingsRecord, TemplateIsANeverUsedRecordThatStartsCleanly) {
  // A RecordState of -1 marks the template as never used. Once first-run defaults are applied, the
  // start-up rules must change no stored byte.
  const QByteArray bytes = TemplateSettingsRecord();
  ASSERT_EQ(bytes.size(), kSettingsRecordSize);
  EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 1056), -1);  // RecordState
  Settings s = Decoded(bytes);
  EXPECT_EQ(s.MainWidth, 15360);
  EXPECT_EQ(s.MainHeight, 11520);
  EXPECT_EQ(s.ViewScaleRef, 31.1f);
  EXPECT_EQ(s.Zoom, 1.0f);
  EXPECT_GT(s.SetsColWidth1, 0);
  EXPECT_EQ(s.Reserved748, QString(248, u' '));
  ApplyFirstRunDefaults(s, "/u");
  const Settings before = s;
  ApplyStartupRules(s);
  EXPECT_EQ(EncodeSettingsRecord(s, "", ""), EncodeSettingsRecord(before, "", ""));
}

}  // namespace app
