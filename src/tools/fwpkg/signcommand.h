#pragma once

#include "command.h"

namespace Fwpkg {

// fwpkg sign --key NAME.key PACKAGE: signs the checksum list of a whole package or image.
class SignCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::SignCommand)

public:
    QString name() const override { return QStringLiteral("sign"); }
    QString summary() const override;
    int run(const QStringList &arguments) override;
};

} // namespace Fwpkg
