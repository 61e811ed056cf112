/*
 * Signs the checksum list of a package and writes the signature next to that list. run has the
 * files compared with the list first and goes on only when they match, because the signature
 * covers the list's bytes and reaches the files only through the checksums in it. signList does
 * the signing and keyOption describes --key; both are static, so they can be used without a
 * SignCommand object.
 */
#include "signcommand.h"

#include <firmwarecfg/logic/packageintegrity.h>

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <utils/wholefile.h>

namespace Fwpkg {

using FirmwareCfg::Internal::PackageIntegrity;
using FirmwareCfg::Internal::PackageSignature;

QString SignCommand::summary() const
{
    return tr("sign the checksum list of a package folder or an image");
}

int SignCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Writes the Ed25519 signature of PACKAGE's checksum list beside it (SHA256SUMS.sig in a\n"
           "package folder, IMAGE.sha256.sig beside an image). Only a package that its list shows\n"
           "whole is signed.\n"
           "Exit status: 0 signed, 1 the package has no list or is damaged, or the key does not\n"
           "sign, 2 a usage error or a PACKAGE that does not exist."));
    const QCommandLineOption key = keyOption(tr("The private key (from fwpkg keygen)."));
    parser.addOption(key);
    int nStatus = ExitSuccess;
    // requireOptions is asked only after parse has succeeded. --key has no default, so a call
    // without it has to end here.
    if (!parse(parser, arguments, {{QStringLiteral("PACKAGE"), tr("A package folder or an image file.")}},
            &nStatus)
        || !requireOptions(parser, {key}, &nStatus))
        return nStatus;
    const QString path = parser.positionalArguments().at(1);
    // QFileInfo::exists follows links, so a link whose target is gone counts as missing.
    if (!QFileInfo::exists(path))
        return failFile(ExitUsage, path, tr("no such file or directory"));

    // The trust folder plays no part: what is signed is the list, and the list must hold.
    const PackageIntegrity::Report report = PackageIntegrity::check(path, QString());
    if (report.integrity == PackageIntegrity::Integrity::Unchecked)
        return failFile(ExitFailure, path, tr("there is no checksum list to sign"));
    // Signing now would vouch for a list that the files no longer match, so nothing is written.
    if (report.integrity == PackageIntegrity::Integrity::Damaged)
        return failFile(ExitFailure, path, tr("damaged; not signed:\n%1").arg(report.refusalText()));

    const QString listPath = PackageIntegrity::listPath(path);
    QString error;
    if (!signList(listPath, parser.value(key), &error))
        return fail(ExitFailure, error);
    // The ".sig" here repeats the ending that signList appends; change both together.
    print(tr("wrote %1.sig\n").arg(listPath));
    return ExitSuccess;
}

// pError must point to a string: it is written without a test on the failure paths.
bool SignCommand::signList(const QString &listPath, const QString &keyPath, QString *pError)
{
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly)) {
        *pError = QStringLiteral("%1: %2").arg(listPath, list.errorString());
        return false;
    }
    // The list is opened without text translation, so the signature covers the bytes exactly as
    // they are on disk. A later change of even one line ending in the list would no longer fit it.
    QByteArray signature;
    if (!PackageSignature::sign(keyPath, list.readAll(), &signature, pError))
        return false;
    const QString signaturePath = listPath + QLatin1String(".sig");
    QString reason;
    // The write gives its reason separately, so that the path of the signature can be put in front
    // of it.
    if (KQ::Utils::WholeFile::write(signaturePath, signature, &reason))
        return true;
    *pError = QStringLiteral("%1: %2").arg(signaturePath, reason);
    return false;
}

QCommandLineOption SignCommand::keyOption(const QString &description)
{
    return QCommandLineOption(QStringLiteral("key"), description, QStringLiteral("NAME.key"));
}

FWPKG_REGISTER_COMMAND(SignCommand)

} // namespace Fwpkg
