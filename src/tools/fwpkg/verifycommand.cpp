/*
 * Turns one integrity check of a package into messages and an exit status. The run has
 * PackageIntegrity compare the files with their checksum list, prints the notes, which never
 * change the status, and then decides in two stages. The state of the files comes first, and the
 * signature is looked at only when they are whole, so a damaged package is reported as damaged
 * whatever its signature says.
 */
#include "verifycommand.h"

#include <firmwarecfg/logic/packageintegrity.h>

#include <QCommandLineParser>
#include <QFileInfo>

namespace Fwpkg {

using FirmwareCfg::Internal::PackageIntegrity;
using FirmwareCfg::Internal::PackageSignature;

QString VerifyCommand::summary() const
{
    return tr("check a package folder or an image against its checksum list and signature");
}

int VerifyCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Checks every file that the checksum list of PACKAGE names (SHA256SUMS in a package\n"
           "folder, IMAGE.sha256 beside an image) and, when the list is signed (LIST.sig), the\n"
           "signature against the trusted public keys. A file of the folder that the list does not\n"
           "name is a note. A folder's list must also name every file the package uses.\n"
           "The files are hashed on all cores, each once however often the list names it.\n"
           "Exit status: 0 whole, 1 a file is missing, changed or unreadable, there is no list, the\n"
           "signature does not verify or is by a key that is not trusted, or it is missing where the\n"
           "trust folder holds keys, 2 a usage error or a PACKAGE that does not exist."));
    parser.addOptions(trustOptions());
    int nStatus = ExitSuccess;
    // When parse() returns false the run ends with whatever it left in nStatus, which is success
    // unless parse() changed it.
    if (!parse(parser, arguments, {{QStringLiteral("PACKAGE"), tr("A package folder or an image file.")}},
            &nStatus))
        return nStatus;
    const QString path = parser.positionalArguments().at(1);
    // Tested before the check, so that a mistyped PACKAGE ends with the usage status the help text
    // promises and not with a verdict on its files.
    if (!QFileInfo::exists(path))
        return failFile(ExitUsage, path, tr("no such file or directory"));

    const PackageIntegrity::Report report = PackageIntegrity::check(path, checkOptions(parser));
    for (const QString &file : report.unlisted)
        print(tr("note: %1 is not in the checksum list\n").arg(file));
    for (const QString &file : report.repeated)
        print(tr("note: %1 is listed more than once\n").arg(file));
    // Of the three states only Whole leaves this switch; the other two return here.
    switch (report.integrity) {
    case PackageIntegrity::Integrity::Unchecked:
        return failFile(ExitFailure, path,
            tr("there is no checksum list (%1); its files cannot be checked")
                .arg(QFileInfo(PackageIntegrity::listPath(path)).fileName()));
    case PackageIntegrity::Integrity::Damaged:
        // The status fail() is given is returned separately below, because the list of damaged
        // files still has to follow the heading.
        fail(ExitFailure, tr("%1: damaged:").arg(path));
        for (const PackageIntegrity::Damage &damage : report.damaged)
            printError(QStringLiteral("  %1\n").arg(damage.text()));
        return ExitFailure;
    case PackageIntegrity::Integrity::Whole:
        break;
    }
    switch (report.signature.verdict) {
    case PackageSignature::Verdict::BadSignature:
    case PackageSignature::Verdict::UntrustedKey:
    case PackageSignature::Verdict::SignatureRequired:
        return failFile(ExitFailure, path, report.signature.problem);
    case PackageSignature::Verdict::NotSigned:
        print(tr("%1: whole, %2 files; not signed\n").arg(path).arg(report.digests.size()));
        return ExitSuccess;
    case PackageSignature::Verdict::Signed:
        print(tr("%1: whole, %2 files; signed by %3\n")
                  .arg(path)
                  .arg(report.digests.size())
                  .arg(report.signature.signedBy));
        return ExitSuccess;
    }
    // Reached only with a verdict that none of the cases above names; it counts as a failure, so
    // an unknown verdict cannot pass for a whole package.
    return ExitFailure;
}

FWPKG_REGISTER_COMMAND(VerifyCommand)

} // namespace Fwpkg
