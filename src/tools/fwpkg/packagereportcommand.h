#pragma once

#include "command.h"

namespace Fwpkg {

// fwpkg inspect PATH [--json]: what the plug-in's package reader sees in a folder or an image.
class PackageReportCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::PackageReportCommand)

public:
    QString name() const override { return QStringLiteral("inspect"); }
    QString summary() const override;
    int run(const QStringList &arguments) override;
};

} // namespace Fwpkg
