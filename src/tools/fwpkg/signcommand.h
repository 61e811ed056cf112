#pragma once

#include "command.h"

#include <QCommandLineOption>

namespace Fwpkg {

// fwpkg sign --key NAME.key PACKAGE: signs the checksum list of a whole package or image.
class SignCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::SignCommand)

public:
    QString name() const override { return QStringLiteral("sign"); }
    QString summary() const override;
    int run(const QStringList &arguments) override;

    // Writes listPath.sig, the signature of the checksum list by the private key; false with
    // the reason when the key does not sign or the signature cannot be written.
    static bool signList(const QString &listPath, const QString &keyPath, QString *pError);
    // --key NAME.key, for the commands that sign what they make.
    static QCommandLineOption keyOption(const QString &description);
};

} // namespace Fwpkg
