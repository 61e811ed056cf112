#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace Fwpkg {

/**
 * Where make-package and make-image write their set (files, checksum list, signature): a
 * temporary folder beside the target, put in place whole only once everything in it is
 * written. A failure on the way leaves the target as it was; what the old set held and the new
 * one does not (an old signature) does not stay beside the new one.
 */
class StagedOutput
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::StagedOutput)

public:
    enum class Kind { Folder, Files };

    // For Folder, target is the package folder; for Files, one file of the set (the image),
    // whose folder receives the set.
    StagedOutput(Kind kind, const QString &target);

    // Creates the temporary folder; false with the reason when the target cannot be replaced.
    bool prepare(QString *pError);
    // Where the set is written: the staged package folder, or the staged path of the image.
    QString stagedPath() const;
    // Puts the set in place. setNames: for Files, the names of every file the set may hold,
    // those missing from the staged set are removed from the target's folder.
    bool commit(const QStringList &setNames, QString *pError);

private:
    bool swapFolder(QString *pError);
    bool moveFiles(const QStringList &setNames, QString *pError);

    Kind m_kind;
    QString m_target;
    std::unique_ptr<QTemporaryDir> m_pStaging;
};

} // namespace Fwpkg
