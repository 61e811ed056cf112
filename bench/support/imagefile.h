#pragma once

#include <QByteArray>
#include <QString>

namespace Bench {

// Writes content to the file at path; false when it cannot.
bool writeFile(const QString &path, const QByteArray &content);

// Makes a network-upgrade image of nMiB of payload at imagePath with fwpkg make-image, its header
// from the JSON file at headerPath. The payload differs from MiB to MiB, so that nothing on the
// way can shortcut it. False when the image could not be made.
bool makeImage(const QString &fwpkg, const QString &headerPath, qint64 nMiB, const QString &imagePath);

} // namespace Bench
