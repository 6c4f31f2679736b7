/*
 * Builds a temporary image store for one site and runs LayerCompositor::ComposeImageLayers on
 * frame 1. Each layer is saved as a GIF or BMP, drawn either as flat shapes or as formula
 * patterns. The compositor draws into three picture surfaces, and the tests read the finished
 * frame back from the second one. The flat-shape tests sample single pixels to check which layers
 * show, their stacking order, the background, missing or broken files, and how a crop is
 * stretched. The busy-store test pins whole frames to recorded SHA-256 digests over three rounds,
 * so a compositor reusing its kept overlays must match a fresh composition pixel for pixel.
 * LayerInputsFromState is checked to copy the shared application state.
 */
#include "display/logic/compose_image_layers.h"

#include "app/state/app_state.h"
#include "platform/graphics/gif.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>

#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace display {

namespace {

using platform::PictureSurface;

// Colours &H00BBGGRR; all of them lie on the platform::GIF writer's colour cube.
constexpr Long kTopo = 0x008080;     // olive
constexpr Long kRiver = 0xFF0000;    // blue
constexpr Long kRadar = 0x00FF00;    // green
constexpr Long kCounty = 0x0000C0;   // dark red
constexpr Long kHighway = 0x00FFFF;  // yellow
constexpr Long kCity = 0xFFFF00;     // cyan
constexpr Long kMarker = 0xFF00FF;   // magenta (the user's city overlay)
constexpr Long kWarning = 0x0080FF;  // orange
constexpr Long kWhite = 0xFFFFFF;
constexpr Long kBlack = 0;
// No layer uses it as ink; it only fills the ground of the radar and city-overlay pictures.
// Marking it transparent therefore removes exactly that ground.
constexpr Long kHidden = 0x404040;  // a background colour that the GIFs mark transparent

// Flips all three colour bytes. For example, Inverted(kCity) is &H0000FF and Inverted(kWhite) is
// 0, which is why the white name pixel is expected black on a light background.
constexpr Long Inverted(Long c) { return c ^ 0xFFFFFF; }

// Where each layer draws (x0, y0, x1, y1 exclusive).
struct Rect {
  int x0, y0, x1, y1;
};
constexpr Rect kRiverRect{0, 10, 600, 20};
constexpr Rect kRadarRect{100, 100, 200, 200};
constexpr Rect kCountyRect{150, 150, 250, 160};
constexpr Rect kHighwayRect{300, 0, 310, 550};
constexpr Rect kCityRect{400, 400, 410, 410};
constexpr Rect kMarkerRect{450, 450, 460, 460};
constexpr Rect kWarningRect{100, 100, 110, 110};

// Sample points.
struct Pt {
  int x, y;
};
// kOnWarning lies in both the radar and warning squares, and kOnCounty in both radar and counties.
// kOnCityWhite is the single white pixel the cities layer sets at (420, 400). kOffCities touches
// no overlay, so it shows bare topography.
constexpr Pt kOnTopo{50, 300}, kOnRiver{50, 15}, kOnRadar{180, 120}, kOnWarning{105, 105},
    kOnCounty{155, 155}, kOnHighway{305, 200}, kOnCity{405, 405}, kOnCityWhite{420, 400},
    kOnMarker{455, 455}, kOffCities{500, 300};

// Fills a 600 by 550 picture, the size of every store picture and surface here, with the
// background, then paints each rectangle pixel by pixel in its colour.
QImage Layer(Long background, std::initializer_list<std::pair<Rect, Long>> shapes) {
  PictureSurface s(600, 550, background);
  for (const auto& [r, color] : shapes)
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) s.PSet(x, y, color);
  return s.image();
}

// The application's own GIF writer; with useTrans set, transColor is marked transparent in the
// saved file.
void WriteGif(const QString& path, const QImage& image, bool useTrans, Long transColor) {
  platform::GIF writer;
  ASSERT_TRUE(writer.SaveGIF(image, path, useTrans, transColor)) << path.toStdString();
}

// The folders of a working image store in a temporary place: frame 1's and the city overlays'.
class StoreFolders {
 public:
  // LoopSetPath ends in "Set" with no number because the frame number is appended to it: frame 1's
  // radar and warnings live in "Set1".
  StoreFolders() {
    QDir root(tmp_.path());
    root.mkpath("Loop Images/Set1");
    root.mkpath("OpCities");
    paths_.UserAppDir = tmp_.path();
    paths_.LoopSetPath = tmp_.path() + "/Loop Images/Set";
  }
  const LayerFilePaths& paths() const { return paths_; }

 protected:
  // The topography is a JPEG by name; it is written as a BMP (read by content) so that its
  // colours come through exactly.
  void WriteTopography(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    tmp_.write("Loop Images/file0.jpg", bytes);
  }

  testsupport::TempDir tmp_;
  LayerFilePaths paths_;
};

// The working image store of one site with frame 1, as the download leaves it.
class Store : public StoreFolders {
 public:
  // Files follow the layer table: file0 topography, file1 rivers, file2 counties, file3 highways
  // and file4 cities in the store folder. Radar (file5) and warnings (file6) go in the frame's set
  // folder.
  Store() {
    WriteTopography(Layer(kTopo, {}));
    WriteGif(Overlay(1), Layer(kWhite, {{kRiverRect, kRiver}}), false, 0);
    WriteGif(Overlay(2), Layer(kWhite, {{kCountyRect, kCounty}}), false, 0);
    WriteGif(Overlay(3), Layer(kWhite, {{kHighwayRect, kHighway}}), false, 0);
    // Cities: black ground, a white name pixel; the overlay's ground is marked transparent.
    WriteGif(Overlay(4), Layer(kBlack, {{kCityRect, kCity}, {Rect{420, 400, 421, 401}, kWhite}}),
             false, 0);
    // The name carries the product range and the site, N0R and ATX, to match Inputs below. One
    // test renames it to see the markers vanish.
    WriteGif(CityOverlay("N0R"), Layer(kHidden, {{kMarkerRect, kMarker}}), true, kHidden);
    // Radar: its ground is marked transparent, so it takes Picture1's white and is dropped.
    WriteGif(Frame(1, 5), Layer(kHidden, {{kRadarRect, kRadar}}), true, kHidden);
    // This white ground is not transparent in the file. The default case still expects radar all
    // round the warning square, so a white ground must not cover the layers beneath it.
    WriteGif(Frame(1, 6), Layer(kWhite, {{kWarningRect, kWarning}}), false, 0);
  }

  QString Overlay(int fileNo) const {
    return tmp_.file(QString("Loop Images/file%1.gif").arg(fileNo));
  }
  QString Frame(int n, int fileNo) const {
    return tmp_.file(QString("Loop Images/Set%1/file%2.gif").arg(n).arg(fileNo));
  }
  QString CityOverlay(const char* range) const {
    return tmp_.file(QString("OpCities/zOpCity%1ATX.gif").arg(range));
  }
};

// p2 is the frame the tests read, and they set its back colour to the LayerColor in use. refs is
// declared after the three surfaces, so they already exist when it is built from them.
struct Surfaces {
  PictureSurface p1{600, 550, kWhite}, p2{600, 550, kBlack}, p3{600, 550, kBlack};
  LayerSurfaces refs{p1, p2, p3};
};

// Turns every layer on and uses site ATX with product N0R, so the lookup finds the city overlay
// Store wrote. Stacking order and crop keep LayerInputs' defaults.
LayerInputs Inputs(const Store& store, Long color = 0) {
  LayerInputs in;
  in.LayerOn = {1, 1, 1, 1, 1, 1, 1};
  in.LayerColor = color;
  in.paths = store.paths();
  in.SiteId = "ATX";
  in.ProductCode = "N0R";
  return in;
}

}  // namespace

TEST(ComposeImageLayers, LayersByOnOrderAndBackground) {
  Store store;
  struct Case {
    const char* what;
    std::array<Integer, 7> on;
    std::array<Integer, 7> order;
    Long color;
    std::vector<std::pair<Pt, Long>> expected;
  };
  const std::array<Integer, 7> all = {1, 1, 1, 1, 1, 1, 1};
  const std::array<Integer, 7> noTopo = {0, 1, 1, 1, 1, 1, 1};
  const std::array<Integer, 7> byTable = {1, 2, 3, 4, 5, 6, 7};
  // The indexes of on and order follow the layer table: 0 topography, 1 rivers, 2 radar, 3
  // counties, 4 highways, 5 cities, 6 warnings. A higher place lies on top, so at kOnCounty the
  // counties (place 4) cover radar (3). When rivers and radar both claim place 2, only rivers, the
  // lower index, is drawn and place 3 stays empty. The light cases straddle &HC0C0C0: &HC0C0BF and
  // &HBFFFFF sit just below it.
  const Case cases[] = {
      {"all layers off",
       {0, 0, 0, 0, 0, 0, 0},
       byTable,
       0x123456,
       {{kOnTopo, 0x123456}, {kOnRadar, 0x123456}, {kOnCity, 0x123456}}},
      {"default order: warnings on top, radar under the counties",
       all,
       byTable,
       0,
       {{kOnTopo, kTopo},
        {kOnRiver, kRiver},
        {kOnRadar, kRadar},
        {kOnWarning, kWarning},
        {kOnCounty, kCounty},
        {kOnHighway, kHighway},
        {kOnCity, kCity},
        {kOnCityWhite, kWhite},
        {kOnMarker, kMarker},
        {kOffCities, kTopo}}},
      {"topography covers LayerColor",
       all,
       byTable,
       0xC0C0C0,
       {{kOnTopo, kTopo}, {kOffCities, kTopo}}},
      {"light grey is light: counties black, cities and markers inverted",
       noTopo,
       byTable,
       0xC0C0C0,
       {{kOnTopo, 0xC0C0C0},
        {kOnCounty, kBlack},
        {kOnCity, Inverted(kCity)},
        {kOnCityWhite, kBlack},
        {kOnMarker, Inverted(kMarker)},
        {kOffCities, 0xC0C0C0},
        {kOnRadar, kRadar}}},
      {"&HC10000 (dark blue) is light by the test",
       noTopo,
       byTable,
       0xC10000,
       {{kOnCounty, kBlack}, {kOnCity, Inverted(kCity)}, {kOffCities, 0xC10000}}},
      {"&HC0C0BF is not light",
       noTopo,
       byTable,
       0xC0C0BF,
       {{kOnCounty, kCounty}, {kOnCity, kCity}, {kOnMarker, kMarker}, {kOffCities, 0xC0C0BF}}},
      {"&HBFFFFF is not light",
       noTopo,
       byTable,
       0xBFFFFF,
       {{kOnCounty, kCounty}, {kOnCity, kCity}, {kOnCityWhite, kWhite}}},
      {"a duplicated position draws the lower index only",
       all,
       {1, 2, 2, 4, 5, 6, 7},
       0,
       {{kOnRiver, kRiver}, {kOnRadar, kTopo}, {kOnCounty, kCounty}, {kOnWarning, kWarning}}},
      {"radar moved to the top",
       all,
       {1, 2, 7, 4, 5, 6, 3},
       0,
       {{kOnWarning, kRadar}, {kOnCounty, kRadar}, {kOnRadar, kRadar}}},
      {"positions outside 1 to 7 are never drawn",
       all,
       {1, 0, 8, 4, 5, 6, 7},
       0,
       {{kOnRiver, kTopo}, {kOnRadar, kTopo}, {kOnHighway, kHighway}}},
      {"rivers off", {1, 0, 1, 1, 1, 1, 1}, byTable, 0, {{kOnRiver, kTopo}}},
      {"cities off: no markers either",
       {1, 1, 1, 1, 1, 0, 1},
       byTable,
       0,
       {{kOnCity, kTopo}, {kOnMarker, kTopo}}},
  };
  // Each case gets fresh surfaces and a fresh compositor, so no overlay kept by an earlier case
  // can decide its pixels. p2's back colour follows LayerColor, which is all the all-off case
  // shows.
  for (const Case& c : cases) {
    Surfaces s;
    LayerInputs in = Inputs(store, c.color);
    in.LayerOn = c.on;
    in.LayerOrder = c.order;
    s.p2.setBackColor(c.color);
    LayerCompositor compositor;
    ASSERT_TRUE(compositor.ComposeImageLayers(1, in, s.refs).ok()) << c.what;
    for (const auto& [pt, color] : c.expected) {
      EXPECT_EQ(s.p2.Point(pt.x, pt.y), color) << c.what << " at " << pt.x << "," << pt.y;
    }
  }
}

TEST(ComposeImageLayers, MissingFilesSkipTheirLayer) {
  struct Case {
    const char* what;
    // Captureless lambdas that become function pointers; each is called with the case's fresh
    // store to name a file to delete.
    std::vector<QString (*)(const Store&)> remove;
    std::vector<std::pair<Pt, Long>> expected;
  };
  const Case cases[] = {
      {"no radar for the frame",
       {[](const Store& s) { return s.Frame(1, 5); }},
       {{kOnRadar, kTopo}, {kOnWarning, kWarning}, {kOnCounty, kCounty}}},
      {"no cities file: the city overlay is skipped too",
       {[](const Store& s) { return s.Overlay(4); }},
       {{kOnCity, kTopo}, {kOnMarker, kTopo}}},
      {"no city overlay",
       {[](const Store& s) { return s.CityOverlay("N0R"); }},
       {{kOnCity, kCity}, {kOnMarker, kTopo}}},
      {"no topography",
       {[](const Store& s) { return QString(s.paths().UserAppDir + "/Loop Images/file0.jpg"); }},
       {{kOnTopo, 0x000080}}},
  };
  // Each case needs a fresh Store because it deletes files. A missing layer leaves the layers
  // beneath it showing, and a missing topography leaves the &H000080 back colour. Deleting the
  // cities file also drops the markers; deleting only the marker overlay keeps the cities.
  for (const Case& c : cases) {
    Store store;
    for (const auto& path : c.remove) ASSERT_TRUE(QFile::remove(path(store))) << c.what;
    Surfaces s;
    s.p2.setBackColor(0x000080);
    LayerCompositor compositor;
    ASSERT_TRUE(compositor.ComposeImageLayers(1, Inputs(store, 0x000080), s.refs).ok()) << c.what;
    for (const auto& [pt, color] : c.expected) {
      EXPECT_EQ(s.p2.Point(pt.x, pt.y), color) << c.what << " at " << pt.x << "," << pt.y;
    }
  }
}

TEST(ComposeImageLayers, CityOverlayOfTheProductsRange) {
  Store store;
  // After the rename only an N0Z overlay exists, so the marker appears for N0Z alone. N0R and NCR
  // find no overlay and show topography there.
  ASSERT_TRUE(QFile::rename(store.CityOverlay("N0R"), store.CityOverlay("N0Z")));
  struct Case {
    const char* product;
    Long atMarker;
  };
  for (const Case& c : {Case{"N0R", kTopo}, Case{"NCR", kTopo}, Case{"N0Z", kMarker}}) {
    Surfaces s;
    LayerInputs in = Inputs(store);
    in.ProductCode = c.product;
    LayerCompositor compositor;
    ASSERT_TRUE(compositor.ComposeImageLayers(1, in, s.refs).ok());
    EXPECT_EQ(s.p2.Point(kOnMarker.x, kOnMarker.y), c.atMarker) << c.product;
  }
}

TEST(ComposeImageLayers, StretchesTheCropOntoTheFrame) {
  Store store;
  Surfaces s;
  s.p2.Resize(600, 300);
  LayerInputs in = Inputs(store);
  // A crop of source (100, 100)..(300, 200), 200 by 100, onto the 600 by 300 frame p2 was resized
  // to is a scale of 3 each way. The checked points follow source = 100 + frame / 3, rounded down.
  // For example, (30, 29) maps to (110, 109), just past the warning square and inside the radar.
  in.CropSrcX = 100;
  in.CropSrcY = 100;
  in.CropSrcW = 200;
  in.CropSrcH = 100;
  in.CropDestW = 600;
  in.CropDestH = 300;
  LayerCompositor compositor;
  ASSERT_TRUE(compositor.ComposeImageLayers(1, in, s.refs).ok());
  // Each source pixel covers 3 x 3 frame pixels: the warning square (100..109) is 30 wide.
  EXPECT_EQ(s.p2.Point(0, 0), kWarning);
  EXPECT_EQ(s.p2.Point(29, 29), kWarning);
  EXPECT_EQ(s.p2.Point(30, 29), kRadar);
  EXPECT_EQ(s.p2.Point(240, 60), kRadar);
  EXPECT_EQ(s.p2.Point(165, 165), kCounty);  // source (155, 155)
  EXPECT_EQ(s.p2.Point(599, 299), kTopo);    // source (299, 199)
}

TEST(ComposeImageLayers, AFileThatDoesNotDecodeIsReportedNotDrawnAsEmpty) {
  Store store;
  const QByteArray good = testsupport::readAll(store.Overlay(3));
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  // The highways file fails two ways: bytes that are no picture at all, and the first half of a
  // valid GIF. Either must fail the whole composition with an error naming the file.
  const Case cases[] = {{"garbage", QByteArray("not a picture")},
                        {"cut short", good.left(good.size() / 2)}};
  for (const Case& c : cases) {
    QFile file(store.Overlay(3));
    // Truncate makes the shorter bytes replace the whole file, not just its start.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();
    Surfaces s;
    LayerCompositor compositor;
    const platform::Result<QImage> frame = compositor.ComposeImageLayers(1, Inputs(store), s.refs);
    ASSERT_FALSE(frame) << c.what;
    EXPECT_TRUE(frame.error().contains(store.Overlay(3))) << c.what;
  }
}

TEST(ComposeImageLayers, ReusedOverlaysGiveTheSameFramesAndChangedFilesAreReadAgain) {
  Store store;
  // Topography is off here, so the light colour brings in the inverted cities and black counties.
  // A compositor used twice must give the same frame both times, and the same as a fresh
  // compositor. The cache check shows the second call had overlays kept.
  for (const Long color : {Long{0}, Long{0xC0C0C0}}) {
    LayerInputs in = Inputs(store, color);
    in.LayerOn = {0, 1, 1, 1, 1, 1, 1};
    LayerCompositor reused;
    Surfaces a;
    a.p2.setBackColor(color);
    ASSERT_TRUE(reused.ComposeImageLayers(1, in, a.refs).ok());
    // copy() makes a deep copy, so redrawing p2 on the second call cannot change the first frame
    // kept here.
    const QImage first = a.p2.image().copy();
    ASSERT_TRUE(reused.ComposeImageLayers(1, in, a.refs).ok());
    EXPECT_GT(reused.cache().size(), 0u);
    EXPECT_EQ(a.p2.image(), first) << color;
    Surfaces b;
    b.p2.setBackColor(color);
    LayerCompositor fresh;
    ASSERT_TRUE(fresh.ComposeImageLayers(1, in, b.refs).ok());
    EXPECT_EQ(b.p2.image(), first) << color;
  }

  LayerCompositor compositor;
  Surfaces s;
  ASSERT_TRUE(compositor.ComposeImageLayers(1, Inputs(store), s.refs).ok());
  EXPECT_EQ(s.p2.Point(kOnHighway.x, kOnHighway.y), kHighway);
  // Replaced by the writer (a new file under the same name) ...
  WriteGif(store.Overlay(3), Layer(kWhite, {{kHighwayRect, kRiver}}), false, 0);
  // Same compositor and surfaces as before, yet the highway must now show the river colour, so
  // kept overlays are checked against their files, not just reused.
  ASSERT_TRUE(compositor.ComposeImageLayers(1, Inputs(store), s.refs).ok());
  EXPECT_EQ(s.p2.Point(kOnHighway.x, kOnHighway.y), kRiver);
  // ... or rewritten in place with bytes of the same length.
  platform::GIF writer;
  // The same shapes in another colour of the writer's cube; the next line checks, rather than
  // assumes, that the encoded size matches.
  const QByteArray other = writer.Encode(Layer(kWhite, {{kHighwayRect, kMarker}}), false, 0);
  ASSERT_EQ(other.size(), testsupport::readAll(store.Overlay(3)).size());
  QFile file(store.Overlay(3));
  // ReadWrite without Truncate overwrites in place, so the file keeps its name and length. The
  // change must still be seen, so comparing sizes alone would not catch it.
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  file.write(other);
  file.close();
  ASSERT_TRUE(compositor.ComposeImageLayers(1, Inputs(store), s.refs).ok());
  EXPECT_EQ(s.p2.Point(kOnHighway.x, kOnHighway.y), kMarker);
}

namespace {

// A store whose pictures are busy everywhere, as the server's are: a shaded topography, lines
// of every overlay crossing each other and the picture's edges, names of cities in white on
// black, radar echoes in steps over a transparent ground, warning boxes. Drawn by formulas so
// that the same pixels come out on every machine.
class BusyStore : public StoreFolders {
 public:
  // Each channel comes from a formula. At (10, 20), red is (70 + 60) % 256 = 130, green is 200 /
  // 97 = 2, and blue is 10 ^ 20 = 30.
  BusyStore() {
    QImage topo(600, 550, QImage::Format_RGB32);
    for (int y = 0; y < 550; ++y)
      for (int x = 0; x < 600; ++x)
        topo.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y / 97) % 256, (x ^ y) % 256));
    WriteTopography(topo);
    // Each overlay has its own step and phase, so their lines fall apart and cross. Only the city
    // overlay and the radar have kHidden marked transparent.
    write("Loop Images/file1.gif", Lines(kWhite, kRiver, 23, 1), false);
    write("Loop Images/file2.gif", Lines(kWhite, 0x808080, 17, 2), false);
    write("Loop Images/file3.gif", Lines(kWhite, kHighway, 41, 3), false);
    write("Loop Images/file4.gif", Names(), false);
    write("OpCities/zOpCityN0RATX.gif", Lines(kHidden, kMarker, 97, 5), true);
    write("Loop Images/Set1/file5.gif", Echoes(), true);
    write("Loop Images/Set1/file6.gif", Lines(kWhite, kWarning, 61, 7), false);
  }

 private:
  // Slanted lines every `step` rows and columns, one pixel and three pixels wide.
  static QImage Lines(Long ground, Long ink, int step, int phase) {
    PictureSurface s(600, 550, ground);
    for (int y = 0; y < 550; ++y) {
      for (int x = 0; x < 600; ++x) {
        // across marks one row in every step, rising one row every 5 columns. down marks a band
        // three columns wide every step + 4 columns, shifting every 7 rows. With step 23 and phase
        // 1, (0, 22) lies on an across line because 22 + 0 + 1 = 23.
        const bool across = (y + x / 5 + phase) % step == 0;
        const bool down = (x + y / 7 + phase) % (step + 4) < 3;
        if (across || down) s.PSet(x, y, ink);
      }
    }
    return s.image();
  }
  // White and cyan dots on black, touching the left and right edges.
  static QImage Names() {
    PictureSurface s(600, 550, kBlack);
    // Rows 3, 14, 25 and so on carry runs of six pixels alternating cyan and white. Runs start at
    // (y * 13) % 37 and are spaced 29 to 33 apart, and the inner bound cuts a run off at the right
    // edge.
    for (int y = 3; y < 550; y += 11) {
      for (int x = (y * 13) % 37; x < 600; x += 29 + y % 5) {
        for (int k = 0; k < 6 && x + k < 600; ++k) s.PSet(x + k, y, k % 2 ? kWhite : kCity);
      }
      s.PSet(0, y, kWhite);
      s.PSet(599, y, kCity);
    }
    return s.image();
  }
  // Rings of the radar's steps over the transparent ground.
  static QImage Echoes() {
    PictureSurface s(600, 550, kHidden);
    const Long steps[] = {0x00FF00, 0x00C000, 0x008000, 0x00FFFF, 0x0080FF, 0x0000FF};
    for (int y = 0; y < 550; ++y) {
      for (int x = 0; x < 600; ++x) {
        // Distance is measured from (260, 300), with the squared vertical distance counted twice,
        // so the rings are ellipses. Each ring spans 3 units of d, and d below 60 gives 20 rings
        // cycling through the six colours. For example, (320, 300) gives 3600 / 900 = 4: ring 1,
        // &H00C000.
        const int d = ((x - 260) * (x - 260) + (y - 300) * (y - 300) * 2) / 900;
        if (d < 60) s.PSet(x, y, steps[(d / 3) % 6]);
      }
    }
    return s.image();
  }
  void write(const char* name, const QImage& image, bool transparentGround) {
    WriteGif(tmp_.file(name), image, transparentGround, kHidden);
  }
};

// Hashes the first width * 4 bytes of each row, so it expects four bytes per pixel and skips any
// bytes a row may carry beyond that.
QByteArray Sha256Hex(const QImage& image) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (int y = 0; y < image.height(); ++y)
    hash.addData(
        QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
  return hash.result().toHex();
}

}  // namespace

// The frames of a busy store keep their recorded pixels, composed afresh and again from the
// overlays kept between frames: dark and light backgrounds, a crop shown one to one, a crop
// stretched onto a wider frame, and a stacking order of the user's.
TEST(ComposeImageLayers, BusyFramesKeepTheirRecordedPixels) {
  BusyStore store;
  struct Case {
    const char* what;
    Long color;
    std::array<Integer, 7> on;
    std::array<Integer, 7> order;
    Rect crop;  // the source rectangle shown
    int frameW, frameH;
    const char* sha256;
  };
  const std::array<Integer, 7> all = {1, 1, 1, 1, 1, 1, 1};
  const std::array<Integer, 7> noTopo = {0, 1, 1, 1, 1, 1, 1};
  const std::array<Integer, 7> byTable = {1, 2, 3, 4, 5, 6, 7};
  // The one-to-one crops make the frame exactly the crop's size, 400 by 300 or 597 by 549. The
  // stretched crop maps 300 by 200 onto 600 by 500: twice across and two and a half times down.
  const Case cases[] = {
      {"every layer",
       0,
       all,
       byTable,
       {0, 0, 600, 550},
       600,
       550,
       "b349fd6ce254cac1c5730be653a4366629c7b7be4059164d976c640d5952d297"},
      {"light background",
       0xC0C0C0,
       noTopo,
       byTable,
       {0, 0, 600, 550},
       600,
       550,
       "fee75c4537edf5b3c7c0dbb00bcb1385a750a18175140a99aa81f2b40fa573aa"},
      {"dark background",
       0x203040,
       noTopo,
       {1, 7, 2, 6, 3, 5, 4},
       {0, 0, 600, 550},
       600,
       550,
       "0a4e7c574d2418ab7a1480da317124fb3dbec2ab670eeec9f2a457fa62bae137"},
      {"crop one to one",
       0,
       all,
       byTable,
       {37, 51, 437, 351},
       400,
       300,
       "983430fc7b01c54fdc4dd155ac66690f03676e493ee2e181103a356154a6d434"},
      {"light crop one to one",
       0xFFFFFF,
       noTopo,
       byTable,
       {3, 1, 600, 550},
       597,
       549,
       "e1255de634bb14993bf721ab8c1629758f447a6b63bd9a103a722f0b011d6b53"},
      {"crop stretched",
       0,
       all,
       byTable,
       {100, 90, 400, 290},
       600,
       500,
       "441d880504335a4236283fdd117dba77c1d2f4f2a11e0b35ace57623daad8967"},
  };
  for (const Case& c : cases) {
    LayerInputs in;
    in.LayerOn = c.on;
    in.LayerOrder = c.order;
    in.LayerColor = c.color;
    in.paths = store.paths();
    in.SiteId = "ATX";
    in.ProductCode = "N0R";
    in.CropSrcX = c.crop.x0;
    in.CropSrcY = c.crop.y0;
    in.CropSrcW = c.crop.x1 - c.crop.x0;
    in.CropSrcH = c.crop.y1 - c.crop.y0;
    in.CropDestW = c.frameW;
    in.CropDestH = c.frameH;
    LayerCompositor compositor;
    Surfaces s;
    s.p2.setBackColor(c.color);
    s.p2.Resize(c.frameW, c.frameH);
    for (int round = 0; round < 3; ++round) {  // afresh, then from the kept overlays
      ASSERT_TRUE(compositor.ComposeImageLayers(1, in, s.refs).ok()) << c.what;
      // All three rounds must hit the one recorded digest, so any drift between fresh and kept
      // overlays fails round 1 or 2.
      EXPECT_EQ(Sha256Hex(s.p2.image()), QByteArray(c.sha256)) << c.what << " round " << round;
    }
  }
}

TEST(LayerInputsFromState, ReadsTheSharedVariables) {
  app::ScopedAppState scoped;
  app::AppState& st = scoped.state();
  st.settings.LayerOn = {1, 0, 0, 1, 0, 1, 0};
  st.settings.LayerOrder = {1, 3, 2, 4, 5, 7, 6};
  st.settings.LayerColor = 0xC0C0C0;
  st.paths.UserAppDir = "/u";
  st.paths.LoopSetPath = "/u/Loop Images/Set";
  st.process.SiteId = "ATX";
  st.process.ProductCode = "N0Z";
  // geo holds the crop in the order CropSrcX, CropSrcY, CropSrcW, CropSrcH, CropDestW, CropDestH,
  // as the last check shows with the distinct values 1 to 6.
  st.geo = {1, 2, 3, 4, 5, 6};
  const LayerInputs in = LayerInputsFromState(app::State());
  EXPECT_EQ(in.LayerOn, st.settings.LayerOn);
  EXPECT_EQ(in.LayerOrder, st.settings.LayerOrder);
  EXPECT_EQ(in.LayerColor, 0xC0C0C0);
  // Paths are checked through LayerFilePath: frame 3's radar lands under LoopSetPath with 3
  // appended.
  EXPECT_EQ(LayerFilePath(LayerRadar, 3, in.paths), "/u/Loop Images/Set3/file5.gif");
  EXPECT_EQ(in.ProductCode, "N0Z");
  EXPECT_EQ(in.SiteId, "ATX");
  EXPECT_EQ((std::array<Long, 6>{in.CropSrcX, in.CropSrcY, in.CropSrcW, in.CropSrcH, in.CropDestW,
                                 in.CropDestH}),
            (std::array<Long, 6>{1, 2, 3, 4, 5, 6}));
}

}  // namespace display
