#pragma once

#include "command.h"

namespace Fwpkg {

// fwpkg verify PACKAGE [--trust DIR]: whether a package folder or an image is what its checksum
// list says, and who signed the list.
class VerifyCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::VerifyCommand)

public:
    QString name() const override { return QStringLiteral("verify"); }
    QString summary() const override;
    int run(const QStringList &arguments) override;
};

} // namespace Fwpkg
