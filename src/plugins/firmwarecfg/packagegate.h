#pragma once

#include <firmwarecfg/logic/packageintegrity.h>

#include <QObject>

#include <atomic>
#include <memory>

class QWidget;

namespace FirmwareCfg {
namespace Internal {

// The gate a chosen package passes before anything of it is read into the tree: its check
// against its checksum list and signature runs on a thread of its own while the window goes on
// answering, its progress and its verdict go to the status bar, and a refusal says why in a box.
// Each module's files are checked again when the run hands them to the loader.
class PackageGate : public QObject
{
    Q_OBJECT

public:
    enum class Verdict { Accepted, Refused, Superseded };

    // A child of pDialogParent, over which the refusal box opens.
    explicit PackageGate(QWidget *pDialogParent);

    // A check still under way is cancelled: it comes back Superseded, and the report stays the
    // newer check's.
    Verdict check(const QString &path);
    // Says in the status bar and a box why the package at path was refused.
    void explainRefusal(const QString &path) const;
    // What the last check that was not superseded found.
    const PackageIntegrity::Report &report() const { return lastReport; }
    // "whole", "damaged" or "unchecked".
    QString integrityName() const;
    // The file of a module's folder that changed since the check; empty when none did.
    QString changedSince(const QString &moduleFolder) const;

private:
    PackageIntegrity::Report runCheck(const QString &path, bool *pSuperseded);
    void showStatus() const;

    QWidget *pDialogParent = nullptr;
    PackageIntegrity::Report lastReport;
    // The flag that cancels the check under way when another package is chosen.
    std::shared_ptr<std::atomic<bool>> pCancel;
};

} // namespace Internal
} // namespace FirmwareCfg
