/*
 * Checks a package folder or a single image against a SHA-256 checksum list and its signature, and
 * writes such lists. Both kinds become a Subject, which checkSubject() carries through: read and
 * parse the list, check the signature over its bytes, locate the listed files, hash them in
 * parallel, then compare and look for required files the list leaves out. The findings gather in a
 * Report, whose digests later let changedSince() tell whether a file still has the content that
 * was read. Where there is no list, the files can be hashed as they stand for that same later
 * comparison.
 */
#include "packageintegrity.h"

#include "checksumlist.h"
#include "nupdataconfig.h"
#include "packageindexreader.h"
#include "parallelfor.h"
#include "regularfile.h"
#include "sha256.h"

#include <loadprogram/datapackage.h>
#include <loadprogram/datapackagereader.h>
#include <loadprogram/fileinfo.h>
#include <loadprogram/packagepath.h>
#include <utils/objectfactory.h>
#include <utils/pathkind.h>
#include <utils/serializetoxml.h>
#include <utils/wholefile.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVector>

#include <QMutex>

#include <atomic>
#include <optional>

namespace FirmwareCfg {
namespace Internal {

namespace {

// Upper bound of the read buffer, 1 MiB; each file being hashed at the same time holds a buffer of
// its own.
const qint64 ReadChunk = 1 << 20;
const char IndexName[] = "PackageCfg.xml";

using Integrity = PackageIntegrity::Integrity;
using Problem = PackageIntegrity::Problem;

// What one check looks at: the list, the folder its paths are relative to, the files that must
// be listed, and whether other files of the folder are worth a note. In a package folder each
// file belongs to the module folder its path starts with, and the loader refuses a link that
// leaves it; the check refuses it too.
struct Subject
{
    QString listPath;
    QString baseDir;
    // Finding them reads every description: only done where there is a list to hold them.
    std::function<QStringList()> required;
    bool bNoteUnlisted = false;
    bool bModuleFolders = false;
};

// A file of the list that is to be hashed, and what it must hash to.
struct Listed
{
    QString path; // as the list names it
    QString absolutePath;
    QByteArray digest;
};

// Where the paths of a subject may lead once links are followed.
class Confinement
{
public:
    explicit Confinement(const Subject &subject)
        : m_baseDir(subject.baseDir)
        , m_bModuleFolders(subject.bModuleFolders)
        , m_package(subject.baseDir)
    { }

    // False, with the problem, when path leaves the package or its module folder.
    std::optional<Problem> problemWith(const QString &listedPath, const QString &path)
    {
        // This test applies to paths of any depth; the module test below only narrows it further.
        if (!m_package.holds(path))
            return Problem::OutsidePackage;
        // For "mod/a.bin" the module is "mod". A path without a slash, such as PackageCfg.xml,
        // lies in the package root and has no module folder to stay in.
        const int nSlash = listedPath.indexOf(QLatin1Char('/'));
        if (!m_bModuleFolders || nSlash < 0)
            return std::nullopt;
        const QString module = listedPath.left(nSlash);
        // Kept per module, so a list with many files in one folder builds that folder's
        // PackagePath once.
        auto it = m_modules.find(module);
        if (it == m_modules.end())
            it = m_modules.insert(module, KQ::NLoad::PackagePath(m_baseDir + QLatin1Char('/') + module));
        if (!it->holds(path))
            return Problem::OutsideModule;
        return std::nullopt;
    }

private:
    QString m_baseDir;
    bool m_bModuleFolders;
    KQ::NLoad::PackagePath m_package;
    QHash<QString, KQ::NLoad::PackagePath> m_modules;
};

// Where a listed file is and what it is, without reading it: the problem, or nothing when it is
// to be hashed.
std::optional<PackageIntegrity::Damage> locate(
    const QString &listedPath, const QString &baseDir, Confinement &confinement)
{
    // A path out of the package is refused by its text and never opened.
    if (listedPath.isEmpty() || !NUpdataConfig::isInsidePackage(listedPath))
        return PackageIntegrity::Damage {listedPath, Problem::OutsidePackage, {}};
    const QString path = baseDir + QLatin1Char('/') + listedPath;
    const KQ::Utils::PathKind::Kind kind = KQ::Utils::PathKind::of(path);
    // A symbolic link is not reported as missing even when its target is: it goes on to the
    // confinement test and, if it passes that, ends as unreadable with its kind as the reason.
    if (kind == KQ::Utils::PathKind::Missing && !QFileInfo(path).isSymLink())
        return PackageIntegrity::Damage {listedPath, Problem::Missing, {}};
    // Comes before the test of the kind, so a link that leads out is reported for where it leads
    // and not for what it points at.
    if (const auto problem = confinement.problemWith(listedPath, path))
        return PackageIntegrity::Damage {listedPath, *problem, {}};
    if (kind != KQ::Utils::PathKind::RegularFile)
        return PackageIntegrity::Damage {listedPath, Problem::Unreadable, KQ::Utils::PathKind::phrase(kind)};
    return std::nullopt;
}

// Hashes every file on all cores; a digest, or an empty one where the file did not read. Progress
// is reported from whichever thread read last, one report at a time.
QVector<QByteArray> hashFiles(
    const QList<Listed> &files, const PackageIntegrity::Progress &progress, bool *pCancelled)
{
    qint64 nTotal = 0;
    // The total serves only the progress report, so without one the sizes are not queried.
    if (progress) {
        for (const Listed &file : files)
            nTotal += QFileInfo(file.absolutePath).size();
    }
    // One slot per file: a task writes only its own index, so the digests need no lock and keep
    // the order of files.
    QVector<QByteArray> digests(files.size());
    std::atomic<qint64> nDone {0};
    std::atomic<bool> bCancelled {false};
    QMutex reporting;
    const auto read = [&](qint64 nBytes) {
        const qint64 nNow = nDone += nBytes;
        if (progress) {
            QMutexLocker locker(&reporting);
            // The flag is tested under the lock, so once progress has returned false, a thread
            // that was waiting here does not call it again.
            if (!bCancelled && !progress(nNow, nTotal))
                bCancelled = true;
        }
        return !bCancelled;
    };
    parallelFor(files.size(), [&](int i) {
        // After a cancel, files not yet begun are skipped and those being read stop at their next
        // chunk, because read then returns false. Their digests stay empty.
        if (!bCancelled)
            PackageIntegrity::fileDigest(files.at(i).absolutePath, &digests[i], read);
    });
    *pCancelled = bCancelled;
    return digests;
}

// Makes the keys of Report::digests, and digestOf() and changedSince() go through it as well, so
// "pkg/./a.bin" and "pkg/a.bin" find the same entry. It works on the text of the path and does not
// resolve links.
QString absolutePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The list's entries, each path as written once: a repeat with the same digest is noted, one with
// another digest is damage.
QList<Listed> listedFiles(const QList<ChecksumList::Entry> &entries, const Subject &subject,
    PackageIntegrity::Report &report, QSet<QString> *pListed)
{
    QList<Listed> files;
    QHash<QString, QByteArray> seen;
    Confinement confinement(subject);
    for (const ChecksumList::Entry &entry : entries) {
        // Stored cleaned, the form in which packageFiles() and filesOnDisk() give their paths, so
        // that the later lookups match. Entries refused below are included too, which keeps them
        // from being reported a second time as not listed.
        pListed->insert(QDir::cleanPath(entry.path));
        // Repeats are found by the path exactly as written. seen keeps the first digest, so a
        // third naming is also compared with the first one.
        const auto before = seen.constFind(entry.path);
        if (before != seen.cend()) {
            if (*before == entry.digest)
                report.repeated.append(entry.path);
            else
                report.damaged.append({entry.path, Problem::ListedTwice, {}});
            continue;
        }
        seen.insert(entry.path, entry.digest);
        if (const auto damage = locate(entry.path, subject.baseDir, confinement))
            report.damaged.append(*damage);
        else
            files.append(
                {entry.path, absolutePath(subject.baseDir + QLatin1Char('/') + entry.path), entry.digest});
    }
    return files;
}

// A signature file that does not read counts as a bad signature, not as an absent one: *pCheck is
// filled in here, and checkSignature() leaves it as it is.
bool readSignatureFile(const QString &path, QByteArray *pSignature, PackageSignature::Check *pCheck)
{
    QString problem;
    if (RegularFile::read(path, 4096, pSignature, &problem))
        return true;
    *pCheck = {PackageSignature::Verdict::BadSignature, {},
        PackageIntegrity::tr("%1 %2; it is not read").arg(QFileInfo(path).fileName(), problem)};
    return false;
}

// Unsigned: refused where the trust folder holds keys, unless the command accepts it.
void requireSignature(
    const Subject &subject, const PackageIntegrity::Options &options, PackageIntegrity::Report &report)
{
    // A folder goes by its own name, an image by its list's name without the last suffix: the list
    // "fw.bin.sha256" gives "fw.bin".
    if (!options.bAllowUnsigned && PackageSignature::holdsKeys(options.trustFolder))
        report.signature = PackageSignature::requiredCheck(subject.bModuleFolders
                ? QDir(subject.baseDir).dirName()
                : QFileInfo(subject.listPath).completeBaseName(),
            options.trustFolder);
}

void checkSignature(const Subject &subject, const QByteArray &list, const PackageIntegrity::Options &options,
    PackageIntegrity::Report &report)
{
    const QString path = subject.listPath + QLatin1String(".sig");
    // exists() follows links and is false for one whose target is gone. Asking isSymLink() as well
    // keeps such a link from passing for an unsigned package.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return requireSignature(subject, options, report);
    QByteArray signature;
    // The signature is verified over the list's bytes as read, not over the parsed entries; the
    // files themselves are covered through the digests in that list.
    if (readSignatureFile(path, &signature, &report.signature))
        report.signature = PackageSignature::verify(list, signature, options.trustFolder);
}

// A package without a list: nothing to compare with, but what the run writes is what is read now.
void pinUnlisted(
    const Subject &subject, const PackageIntegrity::Options &options, PackageIntegrity::Report &report)
{
    QList<Listed> files;
    Confinement confinement(subject);
    for (const QString &path : subject.required()) {
        // Only files that locate() accepts are hashed. With no list to compare against, a problem
        // found here adds nothing to report.damaged and leaves the integrity as it was.
        if (!locate(path, subject.baseDir, confinement))
            files.append({path, absolutePath(subject.baseDir + QLatin1Char('/') + path), {}});
    }
    bool bCancelled = false;
    const QVector<QByteArray> digests = hashFiles(files, options.progress, &bCancelled);
    report.bCancelled = bCancelled;
    // A cancelled run stores no digests at all, so a partial set is not taken for the whole
    // package.
    for (int i = 0; i < files.size() && !bCancelled; ++i) {
        if (!digests.at(i).isEmpty())
            report.digests.insert(files.at(i).absolutePath, digests.at(i));
    }
}

// Lists files in all subfolders, hidden ones included, as paths relative to baseDir. Links to
// folders are not followed, so a link cycle cannot keep the walk going. QDirIterator promises no
// order, hence the sort.
QStringList filesOnDisk(const QString &baseDir)
{
    QStringList files;
    const QDir base(QFileInfo(baseDir).absoluteFilePath());
    QDirIterator it(base.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(base.relativeFilePath(it.next()));
    files.sort();
    return files;
}

PackageIntegrity::Report checkSubject(const Subject &subject, const PackageIntegrity::Options &options)
{
    PackageIntegrity::Report report;
    QByteArray text;
    QString problem;
    // Only a list that is truly absent takes this branch. One that exists but does not read, or a
    // link in its place, falls through to the damage branch below, which relies on problem having
    // been filled in; otherwise an unreadable list would pass for none.
    if (!RegularFile::read(subject.listPath, ChecksumList::MaxSize, &text, &problem)
        && KQ::Utils::PathKind::of(subject.listPath) == KQ::Utils::PathKind::Missing
        && !QFileInfo(subject.listPath).isSymLink()) {
        // A signature without its list signs nothing.
        requireSignature(subject, options, report);
        // Pinning hashes every required file, so it is spared for a package already refused for
        // its missing signature.
        if (options.bPinUnlisted && !report.isRefused())
            pinUnlisted(subject, options, report);
        return report;
    }
    QList<ChecksumList::Entry> entries;
    // A failed read leaves its reason in problem, which skips the parse; otherwise parse()
    // supplies the reason. No file is hashed without a valid list.
    if (!problem.isEmpty() || !ChecksumList::parse(text, &entries, &problem)) {
        report.integrity = Integrity::Damaged;
        report.damaged.append({QFileInfo(subject.listPath).fileName(), Problem::ListUnreadable, problem});
        return report;
    }
    // Done before the hashing, so a cancelled run still carries the signature's result. A refused
    // signature does not end the check: the files are compared all the same, and the report shows
    // both.
    checkSignature(subject, text, options, report);

    QSet<QString> listed;
    const QList<Listed> files = listedFiles(entries, subject, report, &listed);
    bool bCancelled = false;
    const QVector<QByteArray> digests = hashFiles(files, options.progress, &bCancelled);
    // After a cancel an empty digest may only mean that the file was not reached. The comparison
    // is therefore skipped, the damage found so far is dropped and the integrity is left unset.
    if (bCancelled) {
        report.bCancelled = true;
        report.damaged.clear();
        return report;
    }
    // An empty digest marks a file that did not read. Only files that match their entry get into
    // report.digests, so digestOf() gives nothing for a damaged one.
    for (int i = 0; i < files.size(); ++i) {
        if (digests.at(i).isEmpty())
            report.damaged.append({files.at(i).path, Problem::Unreadable, {}});
        else if (digests.at(i) != files.at(i).digest)
            report.damaged.append({files.at(i).path, Problem::Changed, {}});
        else
            report.digests.insert(files.at(i).absolutePath, files.at(i).digest);
    }
    // Without this, a list could pass simply by leaving out a file that the package uses.
    for (const QString &required : subject.required()) {
        if (!listed.contains(required))
            report.damaged.append({required, Problem::NotListed, {}});
    }
    // These are notes only: the integrity below depends on damaged alone. The list and its
    // signature are skipped because the list cannot hold its own digest and the signature is made
    // over the finished list.
    if (subject.bNoteUnlisted) {
        const QString listName = QFileInfo(subject.listPath).fileName();
        for (const QString &file : filesOnDisk(subject.baseDir)) {
            if (!listed.contains(file) && file != listName && file != listName + QLatin1String(".sig"))
                report.unlisted.append(file);
        }
    }
    report.integrity = report.damaged.isEmpty() ? Integrity::Whole : Integrity::Damaged;
    return report;
}

bool writeList(const QString &listPath, const QString &baseDir, const QStringList &files, QString *pError)
{
    QList<ChecksumList::Entry> entries;
    for (const QString &file : files) {
        ChecksumList::Entry entry {{}, file};
        // All digests are computed before anything is written, so a file that does not read leaves
        // an existing list untouched.
        if (!PackageIntegrity::fileDigest(baseDir + QLatin1Char('/') + file, &entry.digest)) {
            *pError = PackageIntegrity::tr("%1: cannot be read").arg(baseDir + QLatin1Char('/') + file);
            return false;
        }
        entries.append(entry);
    }
    QString reason;
    if (KQ::Utils::WholeFile::write(listPath, ChecksumList::format(entries), &reason))
        return true;
    *pError = QStringLiteral("%1: %2").arg(listPath, reason);
    return false;
}

// The description and the files it names, as paths in the package.
QStringList descriptionFiles(const QString &folderName, const QString &description)
{
    // The description itself comes first and is returned even when it does not load, so the list
    // has to name it in either case.
    QStringList files {QDir::cleanPath(folderName + QLatin1Char('/') + QFileInfo(description).fileName())};
    // Loaded as the file stands rather than through the loader's reader, which leaves out
    // golden images: they are the package's files all the same.
    KQ::NLoad::DataPackage package;
    KQ::SerializeToXML serializer;
    if (!serializer.loadXml(&package, description, KQ::NLoad::DataPackageReader::factory()))
        return files;
    for (const KQ::NLoad::FileInfo *pFile : package.findChildren<KQ::NLoad::FileInfo *>()) {
        // The names come from the description's text. An empty one, or one that climbs out such as
        // "../x.bin", is left out here, so the list is not required to hold it.
        if (NUpdataConfig::isInsidePackage(pFile->fileName()) && !pFile->fileName().isEmpty())
            files.append(QDir::cleanPath(folderName + QLatin1Char('/') + pFile->fileName()));
    }
    return files;
}

Subject folderSubject(const QString &packageDir)
{
    // The values follow the order of Subject's fields, ending with bNoteUnlisted and
    // bModuleFolders. The lambda copies packageDir because it runs after this function has
    // returned.
    return {PackageIntegrity::listPath(packageDir), packageDir,
        [packageDir] { return PackageIntegrity::packageFiles(packageDir); }, true, true};
}

// The list of an image has to name just the image, relative to the folder it lies in. Other files
// there need not belong to it, so they are not noted, and no module folders apply.
Subject imageSubject(const QString &imagePath)
{
    const QFileInfo image(imagePath);
    return {PackageIntegrity::listPath(imagePath), image.path(),
        [image] { return QStringList {image.fileName()}; }, false, false};
}

} // namespace

// detail holds the reason for Unreadable and ListUnreadable. Unreadable comes without one when the
// file was located but failed during hashing, and the brackets are then left out.
QString PackageIntegrity::Damage::text() const
{
    switch (problem) {
    case Problem::Missing:
        return tr("%1: missing").arg(path);
    case Problem::Changed:
        return tr("%1: changed").arg(path);
    case Problem::Unreadable:
        return detail.isEmpty() ? tr("%1: unreadable").arg(path)
                                : tr("%1: unreadable (%2)").arg(path, detail);
    case Problem::OutsidePackage:
        return tr("%1: names a path outside the package; not opened").arg(path);
    case Problem::OutsideModule:
        return tr("%1: resolves outside the module folder; not opened").arg(path);
    case Problem::NotListed:
        return tr("%1: used by the package but not in the checksum list").arg(path);
    case Problem::ListUnreadable:
        return tr("%1: the checksum list is not valid: %2").arg(path, detail);
    case Problem::ListedTwice:
        return tr("%1: listed twice with different digests").arg(path);
    }
    return path;
}

// Empty for a file without a recorded digest, such as one that is damaged or not listed, and after
// a cancelled run. The path may be relative or uncleaned.
QByteArray PackageIntegrity::Report::digestOf(const QString &path) const
{
    return digests.value(absolutePath(path));
}

// A package that was merely not checked is not refused on that ground; then the signature alone
// decides.
bool PackageIntegrity::Report::isRefused() const
{
    return integrity == Integrity::Damaged || signature.isRefused();
}

QStringList PackageIntegrity::Report::damagedFiles() const
{
    QStringList files;
    for (const Damage &damage : damaged)
        files.append(damage.path);
    return files;
}

// One line per damage in the order found, then the signature's problem if it has one; empty when
// there is neither.
QString PackageIntegrity::Report::refusalText() const
{
    QStringList lines;
    for (const Damage &damage : damaged)
        lines.append(damage.text());
    if (!signature.problem.isEmpty())
        lines.append(signature.problem);
    return lines.join(QLatin1Char('\n'));
}

// Anything that is not an existing folder is treated as an image, a path that does not exist
// included.
PackageIntegrity::Report PackageIntegrity::check(const QString &packagePath, const Options &options)
{
    return QFileInfo(packagePath).isDir() ? checkFolder(packagePath, options)
                                          : checkImage(packagePath, options);
}

PackageIntegrity::Report PackageIntegrity::check(
    const QString &packagePath, const QString &trustFolder, const Progress &progress)
{
    Options options(trustFolder);
    options.progress = progress;
    return check(packagePath, options);
}

PackageIntegrity::Report PackageIntegrity::checkFolder(const QString &packageDir, const Options &options)
{
    return checkSubject(folderSubject(packageDir), options);
}

PackageIntegrity::Report PackageIntegrity::checkImage(const QString &imagePath, const Options &options)
{
    return checkSubject(imageSubject(imagePath), options);
}

// Writes exactly the files that a check requires, from the same required(), so a fresh list leaves
// nothing to report as not listed while the package stays unchanged.
bool PackageIntegrity::writeFolderList(const QString &packageDir, QString *pError)
{
    const Subject subject = folderSubject(packageDir);
    return writeList(subject.listPath, subject.baseDir, subject.required(), pError);
}

bool PackageIntegrity::writeImageList(const QString &imagePath, QString *pError)
{
    const Subject subject = imageSubject(imagePath);
    return writeList(subject.listPath, subject.baseDir, subject.required(), pError);
}

// A folder's list lies inside it, an image's beside it with the suffix added to the full name:
// "fw.bin" gives "fw.bin.sha256", and checkSignature() then looks for "fw.bin.sha256.sig".
QString PackageIntegrity::listPath(const QString &packagePath)
{
    if (QFileInfo(packagePath).isDir())
        return packagePath + QLatin1Char('/') + QLatin1String(ChecksumList::FileName);
    return packagePath + QLatin1String(".sha256");
}

QString PackageIntegrity::integrityName(Integrity integrity)
{
    switch (integrity) {
    case Integrity::Whole:
        return QStringLiteral("whole");
    case Integrity::Damaged:
        return QStringLiteral("damaged");
    case Integrity::Unchecked:
        break;
    }
    return QStringLiteral("unchecked");
}

QStringList PackageIntegrity::packageFiles(const QString &packageDir)
{
    // The index is part of the result even when it does not read, so a list has to name it in any
    // case.
    QStringList files {QLatin1String(IndexName)};
    QStringList entries;
    QString error;
    if (!PackageIndexReader::read(packageDir + QLatin1Char('/') + QLatin1String(IndexName), &entries, &error))
        return files;
    QStringList folderNames;
    QStringList descriptions;
    for (const QString &folderName : qAsConst(entries)) {
        const QString folder = packageDir + QLatin1Char('/') + folderName;
        // An entry that leaves the package or is no folder adds no files, and neither does a
        // folder without a description. The text test comes first, so isDir() is not asked about a
        // path outside.
        if (!NUpdataConfig::isInsidePackage(folderName) || !QFileInfo(folder).isDir())
            continue;
        const QString description = KQ::NLoad::DataPackageReader::descriptionPath(folder);
        if (description.isEmpty())
            continue;
        // Both lists grow together, so one index stands for the same module in each when the tasks
        // below run.
        folderNames.append(folderName);
        descriptions.append(description);
    }
    // The descriptions are read on all cores, each on its own; their files keep the index order.
    QVector<QStringList> moduleFiles(descriptions.size());
    parallelFor(descriptions.size(),
        [&](int i) { moduleFiles[i] = descriptionFiles(folderNames.at(i), descriptions.at(i)); });
    for (const QStringList &module : qAsConst(moduleFiles))
        files.append(module);
    // A description may name a file twice, or name itself. Keeping the first naming gives
    // writeList() one entry per file.
    files.removeDuplicates();
    return files;
}

// Hashes the recorded files below folder again and returns the first one met that differs, or an
// empty string when none does. Files without a recorded digest are not looked at.
QString PackageIntegrity::changedSince(const Report &report, const QString &folder)
{
    // The closing slash keeps the folder "pkg/mod1" from also matching "pkg/mod10/a.bin".
    const QString prefix = absolutePath(folder) + QLatin1Char('/');
    for (auto it = report.digests.cbegin(); it != report.digests.cend(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        QByteArray digest;
        // A file that no longer reads counts as changed, just like one with another digest.
        if (!fileDigest(it.key(), &digest) || digest != it.value())
            return it.key();
    }
    return {};
}

// *pDigest is written only on success. False means that the file did not open, that a read failed,
// or that the callback asked to stop; callers that leave the digest empty beforehand can tell by
// that alone.
bool PackageIntegrity::fileDigest(
    const QString &path, QByteArray *pDigest, const std::function<bool(qint64)> &read)
{
    QFile file;
    QString problem;
    if (!RegularFile::open(file, path, &problem))
        return false;
    Sha256 hash;
    // Most files of a package are far smaller than a chunk.
    QByteArray chunk(int(qBound<qint64>(1, file.size(), ReadChunk)), Qt::Uninitialized);
    // Runs until read() gives 0 instead of counting up to size(), so a file that has grown is
    // still read to its end. A file of 2.5 MiB goes in as 1, 1 and 0.5 MiB. The buffer holds at
    // least one byte, since a zero-length read would look like the end of the file.
    for (;;) {
        const qint64 nRead = file.read(chunk.data(), chunk.size());
        if (nRead < 0)
            return false;
        if (nRead == 0)
            break;
        hash.addData(chunk.constData(), nRead);
        // The callback gets the bytes of this chunk, not a running total; hashFiles() adds them up
        // across its threads.
        if (read && !read(nRead))
            return false;
    }
    *pDigest = hash.result();
    return true;
}

} // namespace Internal
} // namespace FirmwareCfg
