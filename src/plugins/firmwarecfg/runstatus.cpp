/*
 * Shows a run's messages in the status bar, in warning boxes and on the progress indicator, and
 * turns item kinds and error codes into texts. The functions keep no state of their own:
 * showOverallPercent learns what was shown last by asking the indicator. showNetworkRate goes
 * through it as well, so both kinds of progress follow the same rule after a full indicator.
 */
#include "runstatus.h"

#include "ndiamondsprogressctr.h"
#include "pagetext.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/logic/runlist.h>

#include <core/icore.h>
#include <widgets/framelessmessagebox.h>

#include <QDir>

namespace FirmwareCfg {
namespace Internal {

void warnOperator(const QString &text)
{
    KQ::Widgets::FramelessMessageBox::warning(
        Core::ICore::dialogParent(), PageText::tr("Remind"), text, QMessageBox::Ok);
}

void reportFailedCheck(const QString &text)
{
    // The status line is set first, so it is already in place when the box opens.
    Core::ICore::showStatusBarMsg(text, Qt::red, 0);
    warnOperator(text);
}

void showUncheckedFile(const QString &path)
{
    Core::ICore::showStatusBarMsg(PageText::tr("%1 is not what the package check found; it was not written.")
                                      .arg(QDir::toNativeSeparators(path)),
        Qt::red, 0);
}

void showChangedFile(const QString &path)
{
    Core::ICore::showStatusBarMsg(
        PageText::tr("%1 changed after the package was checked; it was not written.")
            .arg(QDir::toNativeSeparators(path)),
        Qt::red, 0);
}

void showOverallPercent(NDiamondsProgressCtr &indicator, int nPercent)
{
    // From 100, another 100 changes nothing, while 30 first sets 0 and then 30. From 40, a step
    // back to 30 is set directly, without emptying.
    if (indicator.value() == 100) {
        if (nPercent >= 100)
            return;
        indicator.setValue(0);
    }
    indicator.setValue(nPercent);
}

void showNetworkRate(NDiamondsProgressCtr &indicator, int nRate, int nResult)
{
    // The overall value goes through the rule for a full indicator; the arc takes the rate as it
    // comes, even when the overall value is left alone.
    showOverallPercent(indicator, nRate);
    indicator.setArcValue(nRate);
    if (nResult == 1)
        Core::ICore::showStatusBarMsg(
            PageText::tr("Upgrade has been completed: %1%").arg(nRate), Qt::green, 0);
}

QString itemTitle(const UpDataItem &item)
{
    return RunList::isWholeGroupCard(item) ? item.strGroup : item.strName;
}

// The comparisons are exact, case included, so a kind spelled differently from the value that
// marks it gives the empty text.
QString groupText(const QString &kind)
{
    if (kind == QLatin1String(Constants::ITEM_MAIN_CONTROLLER))
        return PageText::tr("mainControl");
    if (kind == QLatin1String("Backplane"))
        return PageText::tr("backPlane");
    if (kind == QLatin1String(Constants::ITEM_INPUT))
        return PageText::tr("inputCard");
    if (kind == QLatin1String(Constants::ITEM_OUTPUT))
        return PageText::tr("outputCard");
    return QString();
}

// Codes run from -1 down to -11; zero, positive numbers and lower ones give an empty text. Each
// English text is also the key to its translation, so changing its spelling here loses the match
// in the catalogues.
QString loaderErrorText(int nErrorCode)
{
    switch (nErrorCode) {
    case -1:
        return PageText::tr("Data Lenth Error");
    case -2:
        return PageText::tr("Time Out");
    case -3:
        return PageText::tr("Recive Data Lenth Error");
    case -4:
        return PageText::tr("Unkown Error");
    case -5:
        return PageText::tr("check sum Error");
    case -6:
        return PageText::tr("Send Error");
    case -7:
        return PageText::tr("Recive Data Error");
    case -8:
        return PageText::tr("IO Error");
    case -9:
        return PageText::tr("pack Error");
    case -10:
        return PageText::tr("data illegal Error");
    case -11:
        return PageText::tr("addr not response Error");
    default:
        return QString();
    }
}

} // namespace Internal
} // namespace FirmwareCfg
