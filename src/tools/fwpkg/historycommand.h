#pragma once

#include "command.h"

namespace Fwpkg {

// fwpkg history [--device IP|SN] [--json|--csv] [--history FILE|URL]: the upgrade runs the
// history holds, newest first, those whose process died as "interrupted".
class HistoryCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::HistoryCommand)

public:
    QString name() const override { return QStringLiteral("history"); }
    QString summary() const override;
    int run(const QStringList &arguments) override;
};

} // namespace Fwpkg
