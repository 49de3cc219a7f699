// Writes an icon file: one 32-bit device-independent bitmap per size with its AND mask, the
// form every shell reads.
#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

QByteArray EncodeIco(const std::vector<QImage>& sizes);
