#pragma once
// A quick reader for the plain GIF files the program itself writes and loads for every loop
// frame: the first image covers the whole screen, is not interlaced, and its LZW codes never
// grow wider than the first code width. Anything else (or anything unexpected) is left to
// Qt's reader by answering nothing, so both readers give the same pixels.
#include <QByteArray>
#include <QImage>

#include <optional>

#include "platform/system/types.h"

namespace platform {

// The picture over `backColor` (the transparent index takes it), as Format_RGB32; nothing when
// the file is not of the plain kind or its data do not decode cleanly.
std::optional<QImage> DecodePlainGif(const QByteArray& data, Long backColor);

}  // namespace platform
