// A package index: PackageCfg.xml of a package folder that also holds real module folders, so
// that entries can name them, miss them or reach out of the package.
#include "fuzzsupport.h"

#include <firmwarecfg/logic/nupdataconfig.h>

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

const char moduleDescription[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<object class="DataPackage">
  <property name="Version">V1.0</property>
  <property name="ModuleID">1A</property>
  <object class="FileInfo"><property name="FileName">mcu.bin</property><property name="FileLabel">MCU</property></object>
</object>
)";

void writeModule(const QString &folder)
{
    FuzzSupport::writeScratchFile(QStringLiteral("package/%1/%1.xml").arg(folder),
        reinterpret_cast<const uint8_t *>(moduleDescription), sizeof moduleDescription - 1);
}

bool writeModules()
{
    writeModule(QStringLiteral("A"));
    writeModule(QStringLiteral("B"));
    QDir().mkpath(FuzzSupport::scratchPath(QStringLiteral("package/Empty")));
    // Links back to the package folder and out of it.
    QDir().mkpath(FuzzSupport::scratchPath(QStringLiteral("outside/X")));
    QFile::link(QStringLiteral("."), FuzzSupport::scratchPath(QStringLiteral("package/Root")));
    QFile::link(FuzzSupport::scratchPath(QStringLiteral("outside/X")),
        FuzzSupport::scratchPath(QStringLiteral("package/Out")));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    static const bool bModulesWritten = writeModules();
    Q_UNUSED(bModulesWritten)
    FuzzSupport::writeScratchFile(QStringLiteral("package/PackageCfg.xml"), pData, nSize);
    FirmwareCfg::Internal::NUpdataConfig reader;
    reader.setUpdatePath(FuzzSupport::scratchPath(QStringLiteral("package")));
    // A folder named more than once gives one module.
    QSet<QString> folders;
    for (const FirmwareCfg::Internal::UpDataModel &model : reader.getModels()) {
        if (model.programTypes.size() != model.labels.size())
            __builtin_trap();
        const QString folder = QDir::cleanPath(model.path);
        if (folders.contains(folder))
            __builtin_trap();
        folders.insert(folder);
        reader.getModulePath(model.modelId);
    }
    return 0;
}
