#pragma once

#include "loadprogram_global.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace KQ {
namespace NLoad {

class BeforeStartCmd;
class EndSendCmd;
class FileInfo;

/**
 * The description of one module of a package: its version and model id, the commands sent
 * before and after its files, and the files. A package owns its files and its two command
 * holders, which exist for its whole life; all of them are also its QObject children, so
 * the serializer writes the tree. Copies are deep: a copy shares nothing with its source.
 */
class LOADPROGRAM_EXPORT DataPackage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString DeviceTypes MEMBER m_strDeviceTypes)
    Q_PROPERTY(QString Version MEMBER m_strVersion)
    Q_PROPERTY(QString ModuleID MEMBER m_strModuleID)
    Q_PROPERTY(bool IsSupportFromScratch MEMBER m_bIsSupportFromScratch)
    Q_PROPERTY(int StepType MEMBER m_nStepType)

public:
    DataPackage();
    DataPackage(const DataPackage &other);
    // Keeps this package's own command holders and replaces their commands.
    DataPackage &operator=(const DataPackage &other);
    ~DataPackage() override;

    QString version() const { return m_strVersion; }
    void setVersion(const QString &version) { m_strVersion = version; }
    QString moduleID() const { return m_strModuleID; }
    void setModuleID(const QString &moduleId) { m_strModuleID = moduleId; }

    QList<FileInfo *> &files() { return m_files; }
    const QList<FileInfo *> &files() const { return m_files; }
    // Takes ownership of pFile and appends it.
    void addFile(FileInfo *pFile);
    BeforeStartCmd *beforeStartCmd() const { return m_pBeforeStartCmd; }
    EndSendCmd *endSendCmd() const { return m_pEndSendCmd; }

private:
    QString m_strDeviceTypes;
    QString m_strVersion;
    QString m_strModuleID = QStringLiteral("0");
    bool m_bIsSupportFromScratch = false;
    int m_nStepType = 0;
    BeforeStartCmd *m_pBeforeStartCmd;
    EndSendCmd *m_pEndSendCmd;
    QList<FileInfo *> m_files;
};

} // namespace NLoad
} // namespace KQ

Q_DECLARE_METATYPE(KQ::NLoad::DataPackage)
