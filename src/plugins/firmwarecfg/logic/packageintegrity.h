#pragma once

#include "packagesignature.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace FirmwareCfg {
namespace Internal {

/**
 * Whether a package folder or an image is what its checksum list says, before anything of it is
 * written to a device. A folder's list (SHA256SUMS beside PackageCfg.xml) covers the index,
 * every module description and every firmware file they name; an image's list is IMAGE.sha256
 * beside it. Both are in the form sha256sum -c reads, and either may carry a signature
 * (LIST.sig, see PackageSignature).
 */
class PackageIntegrity
{
    Q_DECLARE_TR_FUNCTIONS(FirmwareCfg::Internal::PackageIntegrity)

public:
    enum class Integrity { Unchecked, Whole, Damaged };
    enum class Problem { Missing, Changed, Unreadable, OutsidePackage, NotListed, ListUnreadable };

    struct Damage
    {
        QString path; // as the list names it, relative to the package
        Problem problem;
        QString detail;
        QString text() const;
    };

    struct Report
    {
        Integrity integrity = Integrity::Unchecked;
        QList<Damage> damaged;
        // Files on disk that the list does not name and the package does not use.
        QStringList unlisted;
        PackageSignature::Check signature;
        bool bCancelled = false;
        // The list's digests by the absolute path of their file, for the check at hand-over.
        QHash<QString, QByteArray> digests;

        // Damaged, or a signature that does not verify or is not trusted.
        bool isRefused() const;
        QStringList damagedFiles() const;
        // Every reason for a refusal, one per line.
        QString refusalText() const;
    };

    // nDone of nTotal bytes hashed; false cancels the check.
    using Progress = std::function<bool(qint64 nDone, qint64 nTotal)>;

    // A folder as a package folder, anything else as an image.
    static Report check(
        const QString &packagePath, const QString &trustFolder, const Progress &progress = {});
    static Report checkFolder(
        const QString &packageDir, const QString &trustFolder, const Progress &progress = {});
    static Report checkImage(
        const QString &imagePath, const QString &trustFolder, const Progress &progress = {});

    static bool writeFolderList(const QString &packageDir, QString *pError);
    static bool writeImageList(const QString &imagePath, QString *pError);
    // PACKAGE's list: SHA256SUMS of a folder, IMAGE.sha256 of an image.
    static QString listPath(const QString &packagePath);
    // "whole", "damaged" or "unchecked", as reports and the host read it.
    static QString integrityName(Integrity integrity);

    // The files of a package folder that the page and the loader read, relative to it: the
    // index, every module description and every firmware file they name.
    static QStringList packageFiles(const QString &packageDir);

    // The first file below folder whose content is no longer what the check found listed; empty
    // when all are as listed.
    static QString changedSince(const Report &report, const QString &folder);

    // SHA-256 of the file at path; false when it does not read or progress cancels.
    static bool fileDigest(
        const QString &path, QByteArray *pDigest, const std::function<bool(qint64)> &read = {});
};

} // namespace Internal
} // namespace FirmwareCfg
