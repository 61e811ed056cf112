#include "dialogresponder.h"
#include "zephonlogging.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace Zephon {
namespace Host {

namespace {
constexpr int pollIntervalMs = 10;

QString plainText(QString text)
{
    return text.remove(QLatin1Char('&'));
}

bool accepts(QMessageBox::ButtonRole role)
{
    return role == QMessageBox::AcceptRole || role == QMessageBox::YesRole;
}

bool refuses(QMessageBox::ButtonRole role)
{
    return role == QMessageBox::RejectRole || role == QMessageBox::NoRole;
}

QAbstractButton *firstButton(const QMessageBox *pBox, bool (*hasRole)(QMessageBox::ButtonRole))
{
    const auto buttons = pBox->buttons();
    const auto it = std::find_if(buttons.cbegin(), buttons.cend(),
        [&](QAbstractButton *pButton) { return hasRole(pBox->buttonRole(pButton)); });
    return it == buttons.cend() ? nullptr : *it;
}

// The button Enter would press: the default one, else the first that accepts.
QAbstractButton *defaultButton(const QMessageBox *pBox)
{
    if (QAbstractButton *pDefault = pBox->defaultButton())
        return pDefault;
    if (QAbstractButton *pAccepting = firstButton(pBox, accepts))
        return pAccepting;
    return pBox->buttons().value(0);
}
} // namespace

DialogResponder::DialogResponder(const QList<bool> &answers, QObject *parent)
    : QObject(parent)
    , answers(answers)
{
    poll.setInterval(pollIntervalMs);
    connect(&poll, &QTimer::timeout, this, &DialogResponder::slot_poll);
    poll.start();
}

bool DialogResponder::takeUnusedFilePath()
{
    const bool bUnused = !strFilePath.isEmpty();
    strFilePath.clear();
    return bUnused;
}

void DialogResponder::rejectOpenDialogs()
{
    while (QWidget *pModal = QApplication::activeModalWidget()) {
        reject(pModal);
        if (QApplication::activeModalWidget() == pModal)
            break;
    }
}

void DialogResponder::slot_poll()
{
    QWidget *pModal = QApplication::activeModalWidget();
    if (!pModal || answering.contains(pModal) || bAnswerScheduled)
        return;
    // Answered from a fresh event-loop turn, so that the dialog's own loop is running and an
    // answer that opens another dialog finds this timer running inside that one's loop.
    bAnswerScheduled = true;
    QTimer::singleShot(0, this, [this, pGuard = QPointer<QWidget>(pModal)] {
        bAnswerScheduled = false;
        if (pGuard && pGuard->isVisible())
            answer(pGuard);
    });
}

void DialogResponder::answer(QWidget *pModal)
{
    // An answer may open a dialog of its own (a file dialog's warning), answered within it;
    // the outer one is not answered again meanwhile.
    answering.append(pModal);
    if (auto *pBox = qobject_cast<QMessageBox *>(pModal)) {
        answerMessageBox(pBox);
    } else if (auto *pFileDialog = qobject_cast<QFileDialog *>(pModal)) {
        answerFileDialog(pFileDialog);
    } else {
        qCWarning(lcZephon).noquote() << "Cancelling the dialog" << pModal->windowTitle();
        reject(pModal);
    }
    answering.removeLast();
}

void DialogResponder::answerMessageBox(QMessageBox *pBox)
{
    emit messageBoxShown(pBox);
    QAbstractButton *pYes = firstButton(pBox, accepts);
    QAbstractButton *pNo = firstButton(pBox, refuses);
    const bool bQuestion = pYes && pNo;
    const bool bYes = bQuestion && answers.value(nQuestions, answers.value(answers.size() - 1, true));
    nQuestions += bQuestion;
    QAbstractButton *pAnswer = bQuestion ? (bYes ? pYes : pNo) : defaultButton(pBox);
    records.append({pBox->windowTitle(), pBox->text(), pBox->informativeText(),
        pAnswer ? plainText(pAnswer->text()) : QString(), bQuestion, bYes});
    if (pAnswer)
        pAnswer->click();
    else
        reject(pBox);
}

void DialogResponder::answerFileDialog(QFileDialog *pDialog)
{
    const QString path = strFilePath;
    strFilePath.clear();
    auto *pNameEdit = pDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (path.isEmpty() || !pNameEdit) {
        qCWarning(lcZephon).noquote() << "Cancelling the file dialog" << pDialog->windowTitle();
        reject(pDialog);
        return;
    }
    // The name field is typed into as a user would; selectFile() leaves it alone while it has
    // the focus.
    pNameEdit->setText(QDir::toNativeSeparators(path));
    // Through QDialog, as QFileDialog::accept() is protected; it runs the dialog's own checks,
    // which leave the dialog open for a path it does not take.
    static_cast<QDialog *>(pDialog)->accept();
    if (pDialog->isVisible()) {
        // The page asks for what the device's transfer path takes: a folder for the loader, an
        // image for the network.
        strFailure
            = pDialog->fileMode() == QFileDialog::Directory || pDialog->testOption(QFileDialog::ShowDirsOnly)
            ? tr("the file dialog \"%1\" does not take %2: this device takes a package folder")
                  .arg(pDialog->windowTitle(), path)
            : tr("the file dialog \"%1\" does not take %2: this device takes an image file (%3)")
                  .arg(pDialog->windowTitle(), path, pDialog->nameFilters().join(QStringLiteral(" ")));
        reject(pDialog);
    }
}

void DialogResponder::reject(QWidget *pModal)
{
    if (auto *pDialog = qobject_cast<QDialog *>(pModal))
        pDialog->reject();
    else
        pModal->close();
}

} // namespace Host
} // namespace Zephon
