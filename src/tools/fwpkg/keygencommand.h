#pragma once

#include "command.h"

namespace Fwpkg {

// fwpkg keygen NAME: an Ed25519 key pair for signing packages, NAME.key and NAME.pub.
class KeygenCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::KeygenCommand)

public:
    QString name() const override { return QStringLiteral("keygen"); }
    QString summary() const override;
    int run(const QStringList &arguments) override;
};

} // namespace Fwpkg
