#pragma once

#include "command.h"

namespace Fwpkg {

// fwpkg make-image --header FILE.json --payload FILE -o OUT.img: a network-upgrade image.
class MakeImageCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::MakeImageCommand)

public:
    QString name() const override { return QStringLiteral("make-image"); }
    QString summary() const override;
    int run(const QStringList &arguments) override;
};

} // namespace Fwpkg
