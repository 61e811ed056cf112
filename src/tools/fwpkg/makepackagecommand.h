#pragma once

#include "command.h"

namespace Fwpkg {

// fwpkg make-package DESCRIPTION.json -o DIR: a package folder from a small JSON description.
class MakePackageCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::MakePackageCommand)

public:
    QString name() const override { return QStringLiteral("make-package"); }
    QString summary() const override;
    int run(const QStringList &arguments) override;
};

} // namespace Fwpkg
