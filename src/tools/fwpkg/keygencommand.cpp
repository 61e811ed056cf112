/*
 * Creates a signing key pair at a path taken from the command line. Parsing, key generation in
 * PackageSignature and the printed confirmation follow each other, and the first step that fails
 * ends the run with its status.
 */
#include "keygencommand.h"

#include <firmwarecfg/logic/packagesignature.h>

#include <QCommandLineParser>

namespace Fwpkg {

QString KeygenCommand::summary() const
{
    return tr("make an Ed25519 key pair for signing packages");
}

int KeygenCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Writes NAME.key, the private key (PEM, readable by its owner only), and NAME.pub, the\n"
           "public key (PEM) that a host trusts once it is in its trusted-keys folder. The file name\n"
           "of NAME.pub is the name a signature is shown by. A key that is there is not replaced.\n"
           "Exit status: 0 written, 1 the key could not be written, 2 a usage error."));
    int nStatus = ExitSuccess;
    if (!parse(
            parser, arguments, {{QStringLiteral("NAME"), tr("The key's path without extension.")}}, &nStatus))
        return nStatus;
    // Read only after parse() has succeeded, as at(1) needs the operand to be there; NAME sits at
    // index 1, not 0.
    const QString basePath = parser.positionalArguments().at(1);
    QString error;
    if (!FirmwareCfg::Internal::PackageSignature::generateKey(basePath, &error))
        return fail(ExitFailure, error);
    // The one argument fills both places: keys/site gives keys/site.key and keys/site.pub.
    print(tr("wrote %1.key (keep it private) and %1.pub\n").arg(basePath));
    return ExitSuccess;
}

FWPKG_REGISTER_COMMAND(KeygenCommand)

} // namespace Fwpkg
