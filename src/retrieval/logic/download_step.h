#pragma once
// The fixed parts of the download step: where each layer file of a pass goes, which
// "disregard missing" setting guards it, the names and messages the step shows, and the check
// that a downloaded file is a whole picture.
#include <QString>

#include "app/state/paths.h"
#include "app/state/process_state.h"
#include "platform/system/types.h"

namespace retrieval {

// The overlay pass fetches FileNo 0 to 4 (and the world file); the image pass 5 to 7.
inline constexpr int OverlayFirst = 0;
inline constexpr int OverlayLast = 4;
inline constexpr int ImageFirst = 5;
inline constexpr int ImageLast = 7;
// Files the passes count: five overlays and the world file; radar, warnings and legend.
inline constexpr int OverlayPassFiles = 6;
inline constexpr int ImagePassFiles = 3;

// "Topo", "Rivers", "Counties", "Highways", "Cities", "Radar", "Warnings", "Legend"; empty
// outside 0 to 7.
QString LayerFileName(int fileNo);
inline constexpr char WorldFileName[] = "World File";

// Overlays: "<UserAppDir>/Loop Images/file<k><ext>"; frame files: LoopSetPath & tab &
// "/file<k><ext>".
QString LayerTargetPath(const app::Paths& paths, int fileNo, int tab);

// The entry of the DisregardMissing setting that guards a file: the options window labels the
// entries by layer (0 topography, 1 rivers, 2 radar, 3 counties, 4 highways, 5 cities,
// 6 warnings, 7 legend), so the file's layer picks it. -1 outside 0 to 7.
int DisregardEntry(int fileNo);

// The tab the next image pass writes: ProcStage + 1, or ProcStage itself when that frame holds
// the same image time as PendingImageTime (the newest frame came without its radar image and
// this fetch of the same time replaces it, rather than adding a second frame of that time).
int NextFrameTab(const app::ProcessState& process);

// The question after a pass with missing files (kind MsgYesNo); tab is ProcStage + 1, below 1
// for the overlay pass, whose files are named without a tab. layerText names each missing file.
QString MissingFilesText(int tab, const QString& layerText);
// The same question when files came but could not be written here: it names the local cause
// and the folder instead of the server.
enum class LocalCause { DiskFull, NotWritable };
QString UnsavedFilesText(int tab, const QString& layerText, LocalCause cause,
                         const QString& folder);
// The status text of a pass that ends without its files.
QString MissingStatusText(bool overlayPass, int got);
// The message of the shut-down after a failed pass.
QString StepShutDownText(const QString& status);

// True when the file holds a whole GIF or JPEG picture (a body that is no picture, or a cut-off
// one, is false; so is a link, a pipe, a folder or a file larger than any picture read at the
// path, which is not read).
bool IsWholePicture(const QString& path);

// A whole picture of the size the layer must have (600 by 550 for the overlays, radar and
// warnings; the legend may be any size).
bool IsLayerPicture(const QString& path, int fileNo);
inline constexpr int LayerPictureWidth = 600;
inline constexpr int LayerPictureHeight = 550;

}  // namespace retrieval
