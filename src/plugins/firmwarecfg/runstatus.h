#pragma once

#include <firmwarecfg/logic/updataitem.h>

#include <QString>

namespace FirmwareCfg {
namespace Internal {

class NDiamondsProgressCtr;

// What a run tells the operator beside the tree: the warnings, the status bar's red lines and the
// whole-device indicator. None of it depends on the page's state.

// A box for the operator, over the host's window.
void warnOperator(const QString &text);
// A check the operator asked for, or one that follows an upgrade, says so when it fails: in the
// status bar and in a box.
void reportFailedCheck(const QString &text);
// The red status of a file the loader would not write, or stopped writing, because it is not
// among the checked files or not what the check found.
void showUncheckedFile(const QString &path);
// The red status of a file of the package that changed after it was checked: it was not written.
void showChangedFile(const QString &path);
// The indicator takes any value after a full one as a new start and empties. A run that reports
// its end more than once stays full, and one that goes back from full shows where it is.
void showOverallPercent(NDiamondsProgressCtr &indicator, int nPercent);
// A network run's progress as the device reports it, its rate and result: on the indicator, and
// in the status bar while the device still writes.
void showNetworkRate(NDiamondsProgressCtr &indicator, int nRate, int nResult);

// The item as the status bar names it: a whole-group write by its group.
QString itemTitle(const UpDataItem &item);
// The kind of an item, as the loader's error line names it; empty for an unknown kind.
QString groupText(const QString &kind);
// The loader's error code, as the error line names it; empty for an unknown code.
QString loaderErrorText(int nErrorCode);

} // namespace Internal
} // namespace FirmwareCfg
