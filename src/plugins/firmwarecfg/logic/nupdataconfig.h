#pragma once

#include "updatamodel.h"

#include <loadprogram/ncdefine.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace KQ {
namespace NLoad {
class DataPackage;
class PackagePath;
} // namespace NLoad
} // namespace KQ

namespace FirmwareCfg {
namespace Internal {

// Reads an upgrade package, a package folder or a network-upgrade image, into its modules and
// answers questions about single modules by model id.
class NUpdataConfig : public QObject
{
    Q_OBJECT

public:
    explicit NUpdataConfig(QObject *parent = nullptr);

    // Reads the package folder at path. False when its index could not be read; the module
    // list is emptied either way.
    bool setUpdatePath(const QString &path);
    QList<UpDataModel> getModels() const { return models; }

    // Reads the header of the image at path. mainControllerId and backplaneId receive the model
    // ids of the image's last main controller and backplane entries, and keep their values when
    // the image has none.
    const QList<UpDataModel> &setArmUpdatePath(QString path, int &mainControllerId, int &backplaneId);
    // Why the last folder or image read gave no module list, in words for the operator; empty
    // when it was read.
    QString problem() const { return strProblem; }

    bool containsModule(int modelId) const;
    // The last module with modelId, or a default one.
    UpDataModel getModel(int modelId) const;
    // The folder of the last module with modelId; empty for none and for image modules.
    QString getModulePath(int modelId) const;

    void getXmlInfo(QString path, KQ::NLoad::DataPackage &package);

    // An image header is a short list of cards and sections; a longer one is refused instead of
    // read into memory.
    static constexpr qint32 MaxImageHeaderLength = 16 * 1024 * 1024;

    static KQ::NCDEFINE::enum_ProgramType toProgramType(const QString &label);
    // The component a section code of an input or output card stands for; empty for codes
    // without one.
    static QString sectionName(int code);
    // The label under which the upgrade tree shows a section of a card group ("mainControl",
    // "backPlane", "inputCard", "outputCard"); empty for codes the group does not name.
    static QString sectionLabel(const QString &group, int code);
    // Whether an index entry names a folder inside the package: relative, and not climbing out.
    static bool isInsidePackage(const QString &folderName);

private:
    static QString entryProblem(
        const KQ::NLoad::PackagePath &package, const QString &packagePath, const QString &folderName);
    struct ModuleFiles
    {
        QString folderPath;
        QString descriptionPath;
    };
    static QString moduleDescription(const KQ::NLoad::PackagePath &package, const QString &folderPath);
    static QList<std::optional<UpDataModel>> readModules(const QList<ModuleFiles> &modules);
    static std::optional<UpDataModel> readModule(const ModuleFiles &files);

    bool readImageHeader(const QString &path, QJsonArray &header, QString *pProblem) const;
    void appendMainModule(const QJsonObject &header, int &mainControllerId, int &backplaneId);
    void appendCardModules(const QJsonArray &cards);
    void appendControllerSections(const QJsonArray &sections, const QHash<int, QString> &names);
    void clearScratch();
    void appendScratchSection(const QString &name, const QString &version);

    QList<UpDataModel> models;
    QString strProblem;
    QList<KQ::NCDEFINE::enum_ProgramType> scratchProgramTypes;
    QStringList scratchLabels;
    QStringList scratchVersions;
    QList<qint64> scratchSizes;
};

} // namespace Internal
} // namespace FirmwareCfg
