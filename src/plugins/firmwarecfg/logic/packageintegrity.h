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
    enum class Problem {
        Missing,
        Changed,
        Unreadable,
        OutsidePackage,
        OutsideModule,
        NotListed,
        ListUnreadable,
        ListedTwice
    };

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
        // Paths the list names more than once, each time with the same digest.
        QStringList repeated;
        PackageSignature::Check signature;
        bool bCancelled = false;
        // What each file of the package held when it was checked, by its absolute path: the
        // list's digests, or for a package without a list, when pinned, the digests of its files
        // as they were read. The run writes nothing else.
        QHash<QString, QByteArray> digests;

        // The digest of the file at path as it was checked; empty when it was not.
        QByteArray digestOf(const QString &path) const;
        // Damaged, or a signature that does not verify, is not trusted, or is missing where the
        // trust folder requires one.
        bool isRefused() const;
        QStringList damagedFiles() const;
        // Every reason for a refusal, one per line.
        QString refusalText() const;
    };

    // nDone of nTotal bytes hashed; false cancels the check.
    using Progress = std::function<bool(qint64 nDone, qint64 nTotal)>;

    struct Options
    {
        // NOLINTNEXTLINE(google-explicit-constructor): most checks need only the trust folder.
        Options(const QString &folder = {})
            : trustFolder(folder)
        { }

        QString trustFolder;
        // Accept an unsigned package although the trust folder holds keys (--allow-unsigned).
        bool bAllowUnsigned = false;
        // Hash the files of a package without a list all the same, for Report::digests.
        bool bPinUnlisted = false;
        // Called from the threads that hash, one at a time.
        Progress progress;
    };

    // A folder as a package folder, anything else as an image. The files are hashed on all
    // cores, each file once however often the list names it.
    static Report check(const QString &packagePath, const Options &options);
    static Report check(const QString &packagePath, const QString &trustFolder, const Progress &progress);
    static Report checkFolder(const QString &packageDir, const Options &options);
    static Report checkImage(const QString &imagePath, const Options &options);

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
