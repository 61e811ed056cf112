#include "packageintegrity.h"

#include "checksumlist.h"
#include "nupdataconfig.h"
#include "packageindexreader.h"
#include "parallelfor.h"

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

#include <openssl/evp.h>

#include <memory>
#include <optional>

namespace FirmwareCfg {
namespace Internal {

namespace {

const qint64 ReadChunk = 1 << 20;
const char IndexName[] = "PackageCfg.xml";

using Integrity = PackageIntegrity::Integrity;
using Problem = PackageIntegrity::Problem;

// What one check looks at: the list, the folder its paths are relative to, the files that must
// be listed, and whether other files of the folder are worth a note.
struct Subject
{
    QString listPath;
    QString baseDir;
    // Finding them reads every description: only done where there is a list to hold them.
    std::function<QStringList()> required;
    bool bNoteUnlisted = false;
};

QByteArray readList(const QString &path, bool *pOk)
{
    QFile file(path);
    *pOk = file.open(QIODevice::ReadOnly) && file.size() <= ChecksumList::MaxSize;
    return *pOk ? file.read(ChecksumList::MaxSize + 1) : QByteArray();
}

// Checks one listed file; the problem, or nothing when its content is the listed one.
std::optional<PackageIntegrity::Damage> checkEntry(const ChecksumList::Entry &entry, const QString &baseDir,
    const KQ::NLoad::PackagePath &base, const std::function<bool(qint64)> &read)
{
    // A path out of the package is refused by its text and never opened.
    if (entry.path.isEmpty() || !NUpdataConfig::isInsidePackage(entry.path))
        return PackageIntegrity::Damage {entry.path, Problem::OutsidePackage, {}};
    const QString path = baseDir + QLatin1Char('/') + entry.path;
    const KQ::Utils::PathKind::Kind kind = KQ::Utils::PathKind::of(path);
    if (kind == KQ::Utils::PathKind::Missing && !QFileInfo(path).isSymLink())
        return PackageIntegrity::Damage {entry.path, Problem::Missing, {}};
    if (!base.holds(path))
        return PackageIntegrity::Damage {entry.path, Problem::OutsidePackage, {}};
    if (kind != KQ::Utils::PathKind::RegularFile)
        return PackageIntegrity::Damage {entry.path, Problem::Unreadable, PackageIntegrity::tr("not a file")};
    QByteArray digest;
    if (!PackageIntegrity::fileDigest(path, &digest, read)) {
        QFile file(path);
        return PackageIntegrity::Damage {
            entry.path, Problem::Unreadable, file.open(QIODevice::ReadOnly) ? QString() : file.errorString()};
    }
    if (digest != entry.digest)
        return PackageIntegrity::Damage {entry.path, Problem::Changed, {}};
    return std::nullopt;
}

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

qint64 totalSize(const QList<ChecksumList::Entry> &entries, const QString &baseDir)
{
    qint64 nTotal = 0;
    for (const ChecksumList::Entry &entry : entries) {
        if (NUpdataConfig::isInsidePackage(entry.path))
            nTotal += QFileInfo(baseDir + QLatin1Char('/') + entry.path).size();
    }
    return nTotal;
}

void checkSignature(const Subject &subject, const QByteArray &list, const QString &trustFolder,
    PackageIntegrity::Report &report)
{
    QFile signature(subject.listPath + QLatin1String(".sig"));
    if (!signature.exists())
        return;
    if (!signature.open(QIODevice::ReadOnly)) {
        report.signature = {PackageSignature::Verdict::BadSignature, {},
            PackageIntegrity::tr("the signature does not read: %1").arg(signature.errorString())};
        return;
    }
    report.signature = PackageSignature::verify(list, signature.read(4096), trustFolder);
}

PackageIntegrity::Report checkSubject(
    const Subject &subject, const QString &trustFolder, const PackageIntegrity::Progress &progress)
{
    PackageIntegrity::Report report;
    if (!QFileInfo(subject.listPath).isFile())
        return report;
    bool bRead = false;
    const QByteArray text = readList(subject.listPath, &bRead);
    QList<ChecksumList::Entry> entries;
    QString error;
    if (!bRead || !ChecksumList::parse(text, &entries, &error)) {
        report.integrity = Integrity::Damaged;
        report.damaged.append({QFileInfo(subject.listPath).fileName(), Problem::ListUnreadable,
            bRead ? error : PackageIntegrity::tr("cannot be read")});
        return report;
    }
    checkSignature(subject, text, trustFolder, report);

    // Only a check that reports its progress needs the total, which costs a stat per file.
    const qint64 nTotal = progress ? totalSize(entries, subject.baseDir) : 0;
    qint64 nDone = 0;
    bool bCancelled = false;
    const auto read = [&](qint64 nBytes) {
        nDone += nBytes;
        bCancelled = progress && !progress(nDone, nTotal);
        return !bCancelled;
    };
    QSet<QString> listed;
    const KQ::NLoad::PackagePath base(subject.baseDir);
    for (const ChecksumList::Entry &entry : entries) {
        listed.insert(QDir::cleanPath(entry.path));
        if (const auto damage = checkEntry(entry, subject.baseDir, base, read))
            report.damaged.append(*damage);
        else
            report.digests.insert(
                QDir::cleanPath(subject.baseDir + QLatin1Char('/') + entry.path), entry.digest);
        if (bCancelled) {
            report.bCancelled = true;
            report.damaged.clear();
            return report;
        }
    }
    for (const QString &required : subject.required()) {
        if (!listed.contains(required))
            report.damaged.append({required, Problem::NotListed, {}});
    }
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
    QStringList files {QDir::cleanPath(folderName + QLatin1Char('/') + QFileInfo(description).fileName())};
    // Loaded as the file stands rather than through the loader's reader, which leaves out
    // golden images: they are the package's files all the same.
    KQ::NLoad::DataPackage package;
    KQ::SerializeToXML serializer;
    if (!serializer.loadXml(&package, description, KQ::NLoad::DataPackageReader::factory()))
        return files;
    for (const KQ::NLoad::FileInfo *pFile : package.findChildren<KQ::NLoad::FileInfo *>()) {
        if (NUpdataConfig::isInsidePackage(pFile->fileName()) && !pFile->fileName().isEmpty())
            files.append(QDir::cleanPath(folderName + QLatin1Char('/') + pFile->fileName()));
    }
    return files;
}

Subject folderSubject(const QString &packageDir)
{
    return {PackageIntegrity::listPath(packageDir), packageDir,
        [packageDir] { return PackageIntegrity::packageFiles(packageDir); }, true};
}

Subject imageSubject(const QString &imagePath)
{
    const QFileInfo image(imagePath);
    return {PackageIntegrity::listPath(imagePath), image.path(),
        [image] { return QStringList {image.fileName()}; }, false};
}

} // namespace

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
    case Problem::NotListed:
        return tr("%1: used by the package but not in the checksum list").arg(path);
    case Problem::ListUnreadable:
        return tr("%1: the checksum list is not valid: %2").arg(path, detail);
    }
    return path;
}

bool PackageIntegrity::Report::isRefused() const
{
    return integrity == Integrity::Damaged || signature.verdict == PackageSignature::Verdict::BadSignature
        || signature.verdict == PackageSignature::Verdict::UntrustedKey;
}

QStringList PackageIntegrity::Report::damagedFiles() const
{
    QStringList files;
    for (const Damage &damage : damaged)
        files.append(damage.path);
    return files;
}

QString PackageIntegrity::Report::refusalText() const
{
    QStringList lines;
    for (const Damage &damage : damaged)
        lines.append(damage.text());
    if (!signature.problem.isEmpty())
        lines.append(signature.problem);
    return lines.join(QLatin1Char('\n'));
}

PackageIntegrity::Report PackageIntegrity::check(
    const QString &packagePath, const QString &trustFolder, const Progress &progress)
{
    return QFileInfo(packagePath).isDir() ? checkFolder(packagePath, trustFolder, progress)
                                          : checkImage(packagePath, trustFolder, progress);
}

PackageIntegrity::Report PackageIntegrity::checkFolder(
    const QString &packageDir, const QString &trustFolder, const Progress &progress)
{
    return checkSubject(folderSubject(packageDir), trustFolder, progress);
}

PackageIntegrity::Report PackageIntegrity::checkImage(
    const QString &imagePath, const QString &trustFolder, const Progress &progress)
{
    return checkSubject(imageSubject(imagePath), trustFolder, progress);
}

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
    QStringList files {QLatin1String(IndexName)};
    QStringList entries;
    QString error;
    if (!PackageIndexReader::read(packageDir + QLatin1Char('/') + QLatin1String(IndexName), &entries, &error))
        return files;
    QStringList folderNames;
    QStringList descriptions;
    for (const QString &folderName : qAsConst(entries)) {
        const QString folder = packageDir + QLatin1Char('/') + folderName;
        if (!NUpdataConfig::isInsidePackage(folderName) || !QFileInfo(folder).isDir())
            continue;
        const QString description = KQ::NLoad::DataPackageReader::descriptionPath(folder);
        if (description.isEmpty())
            continue;
        folderNames.append(folderName);
        descriptions.append(description);
    }
    // The descriptions are read on all cores, each on its own; their files keep the index order.
    QVector<QStringList> moduleFiles(descriptions.size());
    parallelFor(descriptions.size(),
        [&](int i) { moduleFiles[i] = descriptionFiles(folderNames.at(i), descriptions.at(i)); });
    for (const QStringList &module : qAsConst(moduleFiles))
        files.append(module);
    files.removeDuplicates();
    return files;
}

QString PackageIntegrity::changedSince(const Report &report, const QString &folder)
{
    const QString prefix = QDir::cleanPath(folder) + QLatin1Char('/');
    for (auto it = report.digests.cbegin(); it != report.digests.cend(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        QByteArray digest;
        if (!fileDigest(it.key(), &digest) || digest != it.value())
            return it.key();
    }
    return {};
}

bool PackageIntegrity::fileDigest(
    const QString &path, QByteArray *pDigest, const std::function<bool(qint64)> &read)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> pContext(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!pContext || EVP_DigestInit_ex(pContext.get(), EVP_sha256(), nullptr) != 1)
        return false;
    // Most files of a package are far smaller than a chunk.
    QByteArray chunk(int(qBound<qint64>(1, file.size(), ReadChunk)), Qt::Uninitialized);
    for (;;) {
        const qint64 nRead = file.read(chunk.data(), chunk.size());
        if (nRead < 0)
            return false;
        if (nRead == 0)
            break;
        EVP_DigestUpdate(pContext.get(), chunk.constData(), size_t(nRead));
        if (read && !read(nRead))
            return false;
    }
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int nLength = 0;
    EVP_DigestFinal_ex(pContext.get(), reinterpret_cast<unsigned char *>(digest.data()), &nLength);
    digest.truncate(int(nLength));
    *pDigest = digest;
    return true;
}

} // namespace Internal
} // namespace FirmwareCfg
