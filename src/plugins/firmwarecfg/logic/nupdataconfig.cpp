#include "nupdataconfig.h"
#include "firmwarecfglogging.h"

#include "packageindexreader.h"
#include "parallelfor.h"

#include <loadprogram/datapackage.h>
#include <loadprogram/datapackagereader.h>
#include <loadprogram/moduledescription.h>
#include <loadprogram/packagepath.h>
#include <utils/pathkind.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QVector>
#include <QtEndian>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FirmwareCfg {
namespace Internal {

namespace {

const QString MainControlGroup = QStringLiteral("mainControl");
const QString BackPlaneGroup = QStringLiteral("backPlane");

// The main controller and the backplane name their sections by whole codes of their own.
const QHash<int, QString> &controllerNames(const QString &group)
{
    static const QHash<int, QString> mainControlNames
        = {{0x21, QStringLiteral("FPGA")}, {0x51, QStringLiteral("ARM")}};
    static const QHash<int, QString> backPlaneNames
        = {{0x14, QStringLiteral("Back_MCU")}, {0x24, QStringLiteral("Back-FPGA")}};
    static const QHash<int, QString> none;
    return group == MainControlGroup ? mainControlNames : group == BackPlaneGroup ? backPlaneNames : none;
}

QString displayLabel(QString label)
{
    return label.replace(QLatin1Char('_'), QLatin1Char('-'));
}

// A module's folder, opened once for the sizes of its files: a size is then one stat() of a name
// in it, not a walk down the whole path for each file of thousands of modules.
class ModuleFolder
{
public:
    explicit ModuleFolder(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
    { }
    ~ModuleFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ModuleFolder(const ModuleFolder &) = delete;
    ModuleFolder &operator=(const ModuleFolder &) = delete;

    // The size of the file, following links as a stat() of its path does; 0 for one that is
    // not there.
    qint64 fileSize(const QString &fileName) const
    {
        struct stat status
        { };
        if (m_fd < 0 || fileName.isEmpty()
            || ::fstatat(m_fd, QFile::encodeName(fileName).constData(), &status, 0) != 0)
            return 0;
        return status.st_size;
    }

private:
    int m_fd;
};

int integer(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toInt();
}

QJsonArray array(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toArray();
}

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

} // namespace

NUpdataConfig::NUpdataConfig(QObject *parent)
    : QObject(parent)
{ }

bool NUpdataConfig::setUpdatePath(const QString &path)
{
    models.clear();
    strProblem.clear();
    if (!QFileInfo::exists(path)) {
        strProblem = tr("%1 does not exist").arg(path);
        return false;
    }

    const QString indexPath = path + QLatin1String("/PackageCfg.xml");
    if (!QFileInfo::exists(indexPath)) {
        strProblem = tr("%1 holds no PackageCfg.xml: it is no package folder").arg(path);
        return false;
    }
    const KQ::NLoad::PackagePath package(path);
    if (!package.holds(indexPath)) {
        qCWarning(lcFirmwareCfg).noquote()
            << QStringLiteral("package index %1 resolves outside the package folder; not read")
                   .arg(indexPath);
        return false;
    }
    QStringList distinct;
    QHash<QString, int> namings;
    QString error;
    if (!PackageIndexReader::read(indexPath, &distinct, &error, &namings)) {
        qCWarning(lcFirmwareCfg).noquote() << QStringLiteral("package index %1; not read").arg(error);
        strProblem = tr("its PackageCfg.xml cannot be read: %1").arg(error);
        return false;
    }

    // The module folders read so far, in index order, by their clean paths: an index may name a
    // folder any number of times, also as "./A" or "A/", and its module is read and listed once,
    // where the index names it first, so the cost follows the package and not the index.
    QStringList folders;
    QHash<QString, int> folderNamings;
    QList<ModuleFiles> modules;
    for (const QString &folderName : distinct) {
        const QString folderPath = path + QLatin1Char('/') + folderName;
        const QString problem = entryProblem(package, path, folderName);
        if (!problem.isEmpty()) {
            qCWarning(lcFirmwareCfg).noquote()
                << QStringLiteral("package index %1: the entry \"%2\" %3; no module for it")
                       .arg(indexPath, folderName, problem);
            continue;
        }
        const QString folder = QDir::cleanPath(folderName);
        const bool bRead = folderNamings.contains(folder);
        folderNamings[folder] += namings.value(folderName);
        if (bRead)
            continue;
        folders.append(folder);
        const QString descriptionPath = moduleDescription(package, folderPath);
        if (!descriptionPath.isEmpty())
            modules.append({folderPath, descriptionPath});
    }
    for (std::optional<UpDataModel> &module : readModules(modules)) {
        if (module)
            models.append(*module);
    }
    for (const QString &folder : qAsConst(folders)) {
        if (folderNamings.value(folder) > 1)
            qCWarning(lcFirmwareCfg).noquote() << QStringLiteral(
                "package index %1: the folder \"%2\" is named %3 times; its module is read once")
                                                      .arg(indexPath, folder)
                                                      .arg(folderNamings.value(folder));
    }
    return true;
}

// Entries are outside input: one that leaves the package, by its text or through a symbolic
// link, would make us read, and later hand the loader, files the package does not own; one
// that names the package folder itself would read the index as a description.
QString NUpdataConfig::entryProblem(
    const KQ::NLoad::PackagePath &package, const QString &packagePath, const QString &folderName)
{
    if (!isInsidePackage(folderName))
        return QStringLiteral("names a folder outside the package folder");
    const QString folderPath = packagePath + QLatin1Char('/') + folderName;
    if (QDir::cleanPath(folderName) == QLatin1String(".") || package.isFolder(folderPath))
        return QStringLiteral("names the package folder itself");
    if (!package.namesFolder(folderPath))
        return QStringLiteral("names the module folder %1, which does not exist").arg(folderPath);
    if (!package.holds(folderPath))
        return QStringLiteral("names the module folder %1, which resolves outside the package folder")
            .arg(folderPath);
    return {};
}

// The description of a module folder, checked to lie inside the package; empty, with a warning,
// when there is none to read.
QString NUpdataConfig::moduleDescription(const KQ::NLoad::PackagePath &package, const QString &folderPath)
{
    QString descriptionPath = KQ::NLoad::DataPackageReader::descriptionPath(folderPath);
    if (descriptionPath.isEmpty()) {
        qCWarning(lcFirmwareCfg).noquote()
            << "module folder" << folderPath << "holds no description (*.xml); no module for it";
        return {};
    }
    if (!package.holds(descriptionPath)) {
        qCWarning(lcFirmwareCfg).noquote()
            << QStringLiteral("module description %1 resolves outside the package folder; no module for it")
                   .arg(descriptionPath);
        return {};
    }
    return descriptionPath;
}

// Each description is read on its own, so they are read on all cores: in a package of
// thousands of cards that is most of the time the package takes. The results keep the order of
// the list.
QList<std::optional<UpDataModel>> NUpdataConfig::readModules(const QList<ModuleFiles> &modules)
{
    QVector<std::optional<UpDataModel>> results(modules.size());
    parallelFor(modules.size(), [&](int i) { results[i] = readModule(modules.at(i)); });
    return results.toList();
}

// A folder without a readable description would give a module that only repeats the module
// read before it, or one of model 0; such a folder names no module.
std::optional<UpDataModel> NUpdataConfig::readModule(const ModuleFiles &files)
{
    KQ::NLoad::ModuleDescription description;
    QString error;
    if (!KQ::NLoad::DataPackageReader::read(files.descriptionPath, description, &error)) {
        qCWarning(lcFirmwareCfg).noquote()
            << QStringLiteral("module description %1 does not read (%2); no module for it")
                   .arg(files.descriptionPath, error);
        return std::nullopt;
    }
    UpDataModel module {
        files.folderPath, description.moduleID.toInt(nullptr, 16), description.version, {}, {}, {}, {}};
    const ModuleFolder folder(QFileInfo(files.descriptionPath).path());
    for (const KQ::NLoad::ModuleDescription::File &file : qAsConst(description.files)) {
        module.programTypes.append(toProgramType(file.fileLabel));
        module.labels.append(displayLabel(file.fileLabel));
        module.versions.append(file.version);
        module.sizes.append(folder.fileSize(file.fileName));
    }
    return module;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
void NUpdataConfig::getXmlInfo(QString path, KQ::NLoad::DataPackage &package)
{
    KQ::NLoad::DataPackageReader::read(path, package);
}

const QList<UpDataModel> &NUpdataConfig::setArmUpdatePath(
    // NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
    QString path, int &mainControllerId, int &backplaneId)
{
    models.clear();
    strProblem.clear();
    QJsonArray header;
    if (!readImageHeader(path, header, &strProblem))
        return models;
    if (header.isEmpty()) {
        qCDebug(lcFirmwareCfg) << "json data  error!";
        strProblem = tr("%1 is no image: its header names no card").arg(path);
        return models;
    }

    // Versions are what the header says of each card and section; the image's own version is not a
    // card's.
    const QJsonObject first = header.first().toObject();
    appendMainModule(first, mainControllerId, backplaneId);
    appendCardModules(array(first, "inputCard"));
    appendCardModules(array(first, "outputCard"));
    return models;
}

// Reads only the length field and the header text: the payload behind them is the firmware
// itself and may be large.
bool NUpdataConfig::readImageHeader(const QString &path, QJsonArray &header, QString *pProblem) const
{
    // A FIFO or a device would block the read or never end it.
    const QString problem = KQ::Utils::PathKind::notRegularFile(path);
    if (!problem.isEmpty()) {
        qCWarning(lcFirmwareCfg).noquote() << QStringLiteral("image %1 %2; not read").arg(path, problem);
        *pProblem = path + QLatin1Char(' ') + problem;
        return false;
    }
    QFile image(path);
    if (!image.open(QIODevice::ReadOnly)) {
        *pProblem = tr("%1 cannot be read: %2").arg(path, image.errorString());
        return false;
    }

    uchar lengthField[4];
    const bool bHasLength = image.read(reinterpret_cast<char *>(lengthField), 4) == 4;
    const qint32 nLength = qFromLittleEndian<qint32>(lengthField);
    if (bHasLength && nLength > MaxImageHeaderLength && nLength <= image.size()) {
        qCWarning(lcFirmwareCfg).noquote()
            << QStringLiteral("image %1: the header length %2 exceeds the limit of %3 MiB")
                   .arg(path)
                   .arg(nLength)
                   .arg(MaxImageHeaderLength >> 20);
        *pProblem = tr("%1 is no image: its header is longer than the limit of %2 MiB")
                        .arg(path)
                        .arg(MaxImageHeaderLength >> 20);
        return false;
    }
    if (!bHasLength || nLength < 0 || nLength > image.size()) {
        qCDebug(lcFirmwareCfg).noquote() << QStringLiteral("read file %1 json data header error!").arg(path);
        *pProblem = tr("%1 is no image: the header it announces is longer than the file").arg(path);
        return false;
    }

    header = QJsonDocument::fromJson(QByteArray::fromBase64(image.read(nLength))).array();
    return true;
}

void NUpdataConfig::appendMainModule(const QJsonObject &header, int &mainControllerId, int &backplaneId)
{
    clearScratch();
    UpDataModel mainModule;

    const QJsonArray mainControl = array(header, "mainControl");
    for (const QJsonValue &entry : mainControl) {
        const QJsonObject card = entry.toObject();
        mainModule.modelId = integer(card, "modelId");
        mainModule.version = text(card, "version");
        mainControllerId = mainModule.modelId;
        appendControllerSections(array(card, "sections"), controllerNames(MainControlGroup));
    }

    const QJsonArray backPlane = array(header, "backPlane");
    for (const QJsonValue &entry : backPlane) {
        const QJsonObject card = entry.toObject();
        backplaneId = integer(card, "modelId");
        appendControllerSections(array(card, "sections"), controllerNames(BackPlaneGroup));
    }

    if (mainControl.isEmpty() && backPlane.isEmpty())
        return;
    mainModule.programTypes = scratchProgramTypes;
    mainModule.labels = scratchLabels;
    mainModule.versions = scratchVersions;
    mainModule.sizes = scratchSizes;
    models.append(mainModule);
}

// A code the controller does not name repeats the component named before it.
void NUpdataConfig::appendControllerSections(const QJsonArray &sections, const QHash<int, QString> &names)
{
    QString name;
    for (const QJsonValue &section : sections) {
        name = names.value(integer(section.toObject(), "code"), name);
        appendScratchSection(name, text(section.toObject(), "version"));
    }
}

void NUpdataConfig::appendCardModules(const QJsonArray &cards)
{
    for (const QJsonValue &entry : cards) {
        const QJsonObject card = entry.toObject();
        clearScratch();
        const QJsonArray sections = array(card, "sections");
        for (const QJsonValue &section : sections) {
            const QJsonObject object = section.toObject();
            appendScratchSection(sectionName(integer(object, "code")), text(object, "version"));
        }
        models.append({QString(), integer(card, "modelId"), text(card, "version"), scratchProgramTypes,
            scratchLabels, scratchVersions, scratchSizes});
    }
}

void NUpdataConfig::clearScratch()
{
    scratchProgramTypes.clear();
    scratchLabels.clear();
    scratchVersions.clear();
    scratchSizes.clear();
}

void NUpdataConfig::appendScratchSection(const QString &name, const QString &version)
{
    scratchProgramTypes.append(toProgramType(name));
    scratchLabels.append(displayLabel(name));
    scratchVersions.append(version);
    scratchSizes.append(0);
}

bool NUpdataConfig::containsModule(int modelId) const
{
    return std::any_of(models.cbegin(), models.cend(),
        [modelId](const UpDataModel &model) { return model.modelId == modelId; });
}

UpDataModel NUpdataConfig::getModel(int modelId) const
{
    UpDataModel found;
    for (const UpDataModel &model : models) {
        if (model.modelId == modelId)
            found = model;
    }
    return found;
}

QString NUpdataConfig::getModulePath(int modelId) const
{
    return getModel(modelId).path;
}

KQ::NCDEFINE::enum_ProgramType NUpdataConfig::toProgramType(const QString &label)
{
    return KQ::NCDEFINE::programTypeForLabel(label);
}

// An entry that is absolute or climbs out would make us read, and later hand the loader, files
// the package does not own.
bool NUpdataConfig::isInsidePackage(const QString &folderName)
{
    if (QDir::isAbsolutePath(folderName))
        return false;
    const QString cleaned = QDir::cleanPath(folderName);
    return cleaned != QLatin1String("..") && !cleaned.startsWith(QLatin1String("../"));
}

QString NUpdataConfig::sectionLabel(const QString &group, int code)
{
    const QHash<int, QString> &names = controllerNames(group);
    return displayLabel(names.isEmpty() ? sectionName(code) : names.value(code));
}

QString NUpdataConfig::sectionName(int code)
{
    const uint nHigh = (uint(code) >> 4) & 0xF;
    const uint nLow = uint(code) & 0xF;
    switch (nHigh) {
    case 1:
        switch (nLow) {
        case 1:
            return QStringLiteral("MCU");
        case 2:
            return QStringLiteral("MCU_Core");
        case 4:
            return QStringLiteral("Back_MCU");
        }
        break;
    case 2:
        switch (nLow) {
        case 1:
            return QStringLiteral("FPGA");
        case 2:
            return QStringLiteral("FPGA_A");
        case 3:
            return QStringLiteral("FPGA_B");
        }
        break;
    case 3:
        return QStringLiteral("ImageLib");
    case 4:
        return QStringLiteral("FontLib");
    }
    return {};
}

} // namespace Internal
} // namespace FirmwareCfg
