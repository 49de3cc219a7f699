// A minimal GIF89a encoder: one frame, a global palette of up to 256 colours, LZW data, and
// the transparent index when the picture has transparent pixels. Qt reads GIF but cannot write it.
#pragma once

#include <QByteArray>
#include <QImage>

QByteArray EncodeGif(const QImage& image);
