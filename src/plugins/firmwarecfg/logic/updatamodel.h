#pragma once

#include <loadprogram/ncdefine.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace FirmwareCfg {
namespace Internal {

// One module of a package: the firmware one device model or card model gets from it.
// programTypes, labels, versions and sizes run in step: entry i of each describes the same file or
// section. A version is the package's own text, empty where the package says none; a size is the
// file's bytes, 0 for an image's section (the image goes whole).
struct UpDataModel
{
    QString path;
    int modelId = 0;
    QString version;
    QList<KQ::NCDEFINE::enum_ProgramType> programTypes;
    QStringList labels;
    QStringList versions;
    QList<qint64> sizes;

    // The version the module holds for the component label, from its first file or section of that
    // label; empty when it holds none.
    QString versionOf(const QString &label) const { return versions.value(labels.indexOf(label)); }
    // The bytes of every file of the label.
    qint64 sizeOf(const QString &label) const
    {
        qint64 nSize = 0;
        for (int i = 0; i < labels.size(); ++i)
            nSize += labels.at(i) == label ? sizes.value(i) : 0;
        return nSize;
    }
};

} // namespace Internal
} // namespace FirmwareCfg
