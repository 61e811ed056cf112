/*
 * Builds the row that shows a run's result and remembers which tree entries of the run have not
 * succeeded. beginRun fills that list, settle takes entries out as items succeed, and offerRetry
 * enables the retry button by what is left. showRollCall stores its own copy of the result, which
 * save writes out later. The list holds plain pointers to items the tree owns, so forgetEntries
 * has to be called when the tree is rebuilt.
 */
#include "rollcallpanel.h"

#include "pagetext.h"

#include <core/icore.h>
#include <widgets/framelessmessagebox.h>

#include <QFileDialog>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QMap>
#include <QPair>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeWidgetItem>

namespace FirmwareCfg {
namespace Internal {

RollCallPanel::RollCallPanel(QWidget *pParent)
    : QWidget(pParent)
{
    auto *pRow = new QHBoxLayout(this);
    pRow->setContentsMargins(QMargins());
    pRow->setSpacing(16);
    pLabel = new QLabel;
    pLabel->setWordWrap(true);
    pRow->addWidget(pLabel, 1);
    // The loop takes the addresses of the member pointers so that it can fill them in; the order
    // here is the order of the buttons in the row. Both start disabled, as there is no roll-call
    // to save and no run to retry yet.
    for (QPushButton **ppButton : {&pSaveButton, &pRetryButton}) {
        *ppButton = new QPushButton;
        (*ppButton)->setProperty("FirmwareUpgrade", true);
        (*ppButton)->setEnabled(false);
        pRow->addWidget(*ppButton);
    }
    connect(pSaveButton, &QPushButton::clicked, this, &RollCallPanel::save);
    // Signal to signal: the panel passes the press on and leaves the new run to whoever listens,
    // who can read unsettledEntries.
    connect(pRetryButton, &QPushButton::clicked, this, &RollCallPanel::retryRequested);
    // Sets the first texts too, so it must come after both buttons exist.
    retranslate();
}

void RollCallPanel::retranslate()
{
    pSaveButton->setText(PageText::tr("Save roll-call…"));
    pRetryButton->setText(PageText::tr("Retry failed"));
}

void RollCallPanel::beginRun(const QList<UpDataItem> &runList)
{
    // Entries left over from an earlier run must not be offered for retry with this one.
    unsettled.clear();
    for (const UpDataItem &item : runList)
        unsettled += entriesOf(item);
    pRetryButton->setEnabled(false);
}

void RollCallPanel::settle(const UpDataItem &item)
{
    // removeAll, because two whole-group items of one group each add all its cards: with three
    // cards the list holds six pointers, and settling one item clears all six.
    for (QTreeWidgetItem *pEntry : entriesOf(item))
        unsettled.removeAll(pEntry);
}

void RollCallPanel::forgetEntries()
{
    unsettled.clear();
    pRetryButton->setEnabled(false);
}

void RollCallPanel::offerRetry(bool bRunFailed)
{
    // A run can fail after each of its items was settled; then there is nothing to retry and the
    // button stays disabled.
    pRetryButton->setEnabled(bRunFailed && !unsettled.isEmpty());
}

QList<QTreeWidgetItem *> RollCallPanel::entriesOf(const UpDataItem &item)
{
    // Without the whole-group flag, a tree item or a parent, the item stands for itself alone. An
    // item without a tree entry therefore gives a list with one null pointer, not an empty list.
    QTreeWidgetItem *pGroup = item.bWholeGroup && item.pItem ? item.pItem->parent() : nullptr;
    if (!pGroup)
        return {item.pItem};
    QList<QTreeWidgetItem *> entries;
    for (int i = 0; i < pGroup->childCount(); ++i)
        entries.append(pGroup->child(i));
    return entries;
}

void RollCallPanel::showRollCall(const RollCall &rollCall, const QString &readError)
{
    lastRollCall = rollCall;
    using State = LoaderRunVerdict::State;
    QStringList lines;
    // The parts that are not upgraded, by why not, and the upgraded ones that ran it already.
    QMap<State, QStringList> named;
    for (const RollCall::Entry &entry : lastRollCall.entries()) {
        const QString path = entry.path.join(QLatin1Char('/'));
        const QString after = entry.strAfter.isEmpty() ? PageText::tr("Unknown") : entry.strAfter;
        QString line = PageText::tr("%1: %2 → %3").arg(path, entry.strBefore, after);
        const State state = entry.state();
        // Parts in the states Upgraded and NotRead fall through to the second test and are named
        // only if their version did not change. They are filed under Upgraded, which the last
        // sentence below words as "Did not change".
        if (state != State::Upgraded && state != State::NotRead)
            named[state].append(path);
        else if (!entry.changed())
            named[State::Upgraded].append(path);
        // This note goes into the tool tip's line; the summary names such parts by state only.
        if (!entry.isPackageVersion())
            line += QLatin1Char(' ') + PageText::tr("(the package holds %1)").arg(entry.strPackage);
        lines.append(line);
    }
    QString summary = PageText::tr("Roll-call: %1 of %2 parts run what the package holds.")
                          .arg(lastRollCall.count(State::Upgraded))
                          .arg(lastRollCall.entries().size());
    // A list rather than the map sets the order of the sentences, so it does not depend on the
    // order of the enum's values.
    const QList<QPair<State, QString>> sentences {
        {State::NotWritten, PageText::tr("Not written (offline): %1.")},
        {State::NotBack, PageText::tr("Not back: %1.")},
        {State::NotChanged, PageText::tr("Not at the package's version: %1.")},
        {State::Upgraded, PageText::tr("Did not change: %1.")}};
    for (const auto &sentence : sentences) {
        if (named.contains(sentence.first))
            summary += QLatin1Char(' ')
                + sentence.second.arg(named.value(sentence.first).join(QLatin1String(", ")));
    }
    // A failed reading replaces the whole summary, since its counts would mislead. The tool tip
    // and the saved file still carry the entries.
    if (!readError.isEmpty())
        summary = PageText::tr("Roll-call: the versions could not be read again: %1").arg(readError);
    pLabel->setText(summary);
    pLabel->setToolTip(lines.join(QLatin1Char('\n')));
    pSaveButton->setEnabled(!lastRollCall.isEmpty());
}

void RollCallPanel::save()
{
    const QString path = QFileDialog::getSaveFileName(
        this, PageText::tr("Save roll-call"), QString(), PageText::tr("Roll-call (*.json *.csv)"));
    // An empty path means the operator cancelled the dialog.
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure before
    // that leaves an existing file of this name as it was.
    QSaveFile file(path);
    // The ending decides, whatever its case: "run.CSV" gives CSV, "run" without an ending gives
    // JSON.
    const QByteArray content = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
        ? lastRollCall.toCsv()
        : QJsonDocument(lastRollCall.toJson()).toJson();
    // The chain stops at the first step that fails, so errorString tells of that step. A short
    // write counts as a failure and is never committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()
        || !file.commit())
        KQ::Widgets::FramelessMessageBox::warning(Core::ICore::dialogParent(), PageText::tr("Remind"),
            PageText::tr("The roll-call could not be written to %1: %2").arg(path, file.errorString()),
            QMessageBox::Ok);
}

} // namespace Internal
} // namespace FirmwareCfg
