/*
 * Describes one firmware file through properties bound straight to its members, so that a
 * serializer can fill them by name, and inherits the list of commands. The flags, the address and
 * ExtendNum have no accessors and are reached from outside through the property system.
 */
#pragma once

#include "commandholder.h"

#include <QString>

namespace KQ {
namespace NLoad {

// One firmware file of a module, with the commands that belong to it.
class LOADPROGRAM_EXPORT FileInfo : public CommandHolder
{
    Q_OBJECT
    Q_PROPERTY(bool IsSupportBroadcast MEMBER m_bIsSupportBroadcast)
    Q_PROPERTY(bool IsMCUFile MEMBER m_bIsMCUFile)
    Q_PROPERTY(bool IsFileAddrNoIncrease MEMBER m_bIsFileAddrNoIncrease)
    Q_PROPERTY(QString Version MEMBER m_strVersion)
    Q_PROPERTY(QString Remark MEMBER m_strRemark)
    Q_PROPERTY(QString FileName MEMBER m_strFileName)
    Q_PROPERTY(QString FileLabel MEMBER m_strFileLabel)
    Q_PROPERTY(int Address MEMBER m_nAddress)
    Q_PROPERTY(int ExtendNum MEMBER m_nExtendNum)

public:
    FileInfo();
    FileInfo(const FileInfo &other);
    FileInfo &operator=(const FileInfo &other);

    // May be empty; the loader then reports the package's version for this file.
    QString version() const { return m_strVersion; }
    void setVersion(const QString &version) { m_strVersion = version; }
    QString remark() const { return m_strRemark; }
    // Relative to the module folder; the loader refuses absolute names and names that lead out of
    // it.
    QString fileName() const { return m_strFileName; }
    void setFileName(const QString &name) { m_strFileName = name; }
    // Decides the program type, by exact comparison: "MCU" gives en_Mcu.
    QString fileLabel() const { return m_strFileLabel; }
    void setFileLabel(const QString &label) { m_strFileLabel = label; }

private:
    // Every field a property declares; a copy takes them all.
    void copyFields(const FileInfo &other);

    bool m_bIsSupportBroadcast = false;
    bool m_bIsMCUFile = false;
    bool m_bIsFileAddrNoIncrease = false;
    QString m_strVersion;
    QString m_strRemark;
    QString m_strFileName;
    QString m_strFileLabel;
    int m_nAddress = 0;
    int m_nExtendNum = 0;
};

} // namespace NLoad
} // namespace KQ
