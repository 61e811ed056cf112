/*
 * Answers modal dialogs from a timer that keeps firing inside their nested event loops. The poll
 * looks up the active modal widget and schedules an answer for it; answer() announces the dialog,
 * takes the next queued step, records what was shown and performs the step. The queue, the records
 * and the first error are the shared state, and several elapsed timers bound the waits. Any
 * failure goes through fail(), which empties the queue and rejects the open dialogs so that
 * blocked callers can return.
 */
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr int nPollIntervalMs = 10;

// Sends the key to the dialog instead of calling reject(), so the dialog applies its own Escape
// handling. A message box without an escape button, for instance, ignores it and stays open.
void pressEscape(QWidget *pModal)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(pModal, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(pModal, &release);
}
} // namespace

ModalAnswerer::ModalAnswerer(int nTimeoutMs, QObject *parent)
    : QObject(parent)
    , m_nTimeoutMs(nTimeoutMs)
{
    m_poll.setInterval(nPollIntervalMs);
    connect(&m_poll, &QTimer::timeout, this, &ModalAnswerer::slot_poll);
    m_poll.start();
}

ModalAnswerer::~ModalAnswerer()
{
    // Leftover steps mean that fewer dialogs appeared than were expected.
    if (!m_steps.isEmpty()) {
        qWarning() << "ModalAnswerer destroyed with" << m_steps.size() << "answers not given";
    }
}

void ModalAnswerer::clickButton(const QString &buttonText)
{
    enqueue({Step::ClickText, buttonText, QMessageBox::InvalidRole});
}

void ModalAnswerer::clickButton(QMessageBox::ButtonRole role)
{
    enqueue({Step::ClickRole, QString(), role});
}

void ModalAnswerer::fillFileDialog(const QString &path)
{
    enqueue({Step::FillPath, path, QMessageBox::InvalidRole});
}

void ModalAnswerer::reject()
{
    enqueue({Step::Reject, QString(), QMessageBox::InvalidRole});
}

// An empty queue alone is not enough: before any dialog was answered there is no record, and the
// result is false.
bool ModalAnswerer::answered() const
{
    return m_steps.isEmpty() && !m_records.isEmpty() && m_strError.isEmpty();
}

QString ModalAnswerer::title() const
{
    return m_records.isEmpty() ? QString() : m_records.last().strTitle;
}

QString ModalAnswerer::text() const
{
    return m_records.isEmpty() ? QString() : m_records.last().strText;
}

QString ModalAnswerer::informativeText() const
{
    return m_records.isEmpty() ? QString() : m_records.last().strInformativeText;
}

QMessageBox::Icon ModalAnswerer::icon() const
{
    return m_records.isEmpty() ? QMessageBox::NoIcon : m_records.last().icon;
}

QString ModalAnswerer::plainText(QString text)
{
    return text.remove(QLatin1Char('&'));
}

void ModalAnswerer::enqueue(const Step &step)
{
    // The wait for a dialog starts when the queue stops being empty; further steps added behind it
    // do not extend it.
    if (m_steps.isEmpty()) {
        m_sinceArmed.start();
    }
    m_steps.append(step);
}

void ModalAnswerer::slot_poll()
{
    // One answer at a time: until the scheduled one starts, another poll would schedule a second
    // for the same dialog.
    if (m_bAnswerScheduled) {
        return;
    }
    QWidget *pModal = QApplication::activeModalWidget();
    // A dialog just answered may still be visible for a few polls. It must not be given the next
    // step, which is meant for the dialog after it.
    const bool bClosing = pModal && pModal == m_pAnswered && pModal->isVisible();
    if (pModal && !bClosing) {
        // A dialog not yet announced is scheduled even with an empty queue, since a dialogShown()
        // slot may supply the answer. Once announced and still without a step, it gets the
        // timeout, counted from the first poll that finds it so; a step queued meanwhile is still
        // used.
        if (pModal != m_pAnnounced || !m_steps.isEmpty()) {
            scheduleAnswer(pModal);
        } else if (pModal != m_pUnexpected) {
            m_pUnexpected = pModal;
            m_sinceUnexpected.start();
        } else if (m_sinceUnexpected.elapsed() > m_nTimeoutMs) {
            fail(QStringLiteral("no answer was queued for the dialog \"%1\"").arg(pModal->windowTitle()));
        }
        return;
    }
    m_pUnexpected = nullptr;
    if (!m_steps.isEmpty() && m_sinceArmed.elapsed() > m_nTimeoutMs) {
        fail(QStringLiteral("no modal dialog appeared within %1 ms").arg(m_nTimeoutMs));
    } else if (bClosing && m_sinceAnswered.elapsed() > m_nTimeoutMs) {
        fail(
            QStringLiteral("the dialog \"%1\" stayed open after it was answered").arg(pModal->windowTitle()));
    }
}

// Answered from a fresh event-loop turn: an answer may open a nested dialog, and the poll must
// keep running inside that dialog's loop.
void ModalAnswerer::scheduleAnswer(QWidget *pModal)
{
    m_bAnswerScheduled = true;
    QTimer::singleShot(0, this, [this, pGuard = QPointer<QWidget>(pModal)] {
        // Cleared before answering, because answer() may not return until a nested dialog closes,
        // and the poll must be able to schedule that dialog's answer.
        m_bAnswerScheduled = false;
        if (pGuard && pGuard->isVisible()) {
            answer(pGuard);
        }
    });
}

void ModalAnswerer::answer(QWidget *pModal)
{
    if (pModal != m_pAnnounced) {
        m_pAnnounced = pModal;
        const QPointer<QWidget> pGuard(pModal);
        emit dialogShown(pModal);
        // A slot may have closed or deleted the dialog; no step is used up then.
        if (!pGuard || !pGuard->isVisible()) {
            return;
        }
    }
    if (m_steps.isEmpty()) {
        return;
    }
    // Step and record are taken before performing, as the step may close the dialog or run a
    // nested one that takes the following step. Records therefore list an outer dialog before the
    // one its answer opened.
    const Step step = m_steps.takeFirst();
    m_records.append(recordOf(pModal));
    m_pAnswered = pModal;
    // The same dialog shown again later is announced again.
    m_pAnnounced = nullptr;
    m_sinceAnswered.start();
    // Gives the next step the full timeout, counted from this answer.
    m_sinceArmed.start();
    perform(step, pModal);
}

void ModalAnswerer::perform(const Step &step, QWidget *pModal)
{
    switch (step.action) {
    case Step::ClickText:
    case Step::ClickRole:
        clickMatching(pModal, step);
        break;
    case Step::FillPath:
        fillPath(pModal, step.strArgument);
        break;
    case Step::Reject:
        pressEscape(pModal);
        break;
    }
}

void ModalAnswerer::clickMatching(QWidget *pModal, const Step &step)
{
    // Button roles exist only in message boxes, while a click by text works in any modal widget.
    auto *pBox = qobject_cast<QMessageBox *>(pModal);
    if (step.action == Step::ClickRole && !pBox) {
        fail(QStringLiteral("\"%1\" is not a message box; no button role to click")
                 .arg(pModal->windowTitle()));
        return;
    }
    const auto buttons = pModal->findChildren<QAbstractButton *>();
    for (QAbstractButton *pButton : buttons) {
        const bool bMatches = step.action == Step::ClickText ? plainText(pButton->text()) == step.strArgument
                                                             : pBox->buttonRole(pButton) == step.role;
        // A hidden or disabled match is passed over in favour of a later one. After the click the
        // function returns at once, since the dialog may be gone.
        if (bMatches && pButton->isVisible() && pButton->isEnabled()) {
            pButton->click();
            return;
        }
    }
    const QString wanted
        = step.action == Step::ClickText ? step.strArgument : QStringLiteral("of role %1").arg(step.role);
    fail(QStringLiteral("the dialog \"%1\" has no button %2").arg(pModal->windowTitle(), wanted));
}

void ModalAnswerer::fillPath(QWidget *pModal, const QString &path)
{
    auto *pFileDialog = qobject_cast<QFileDialog *>(pModal);
    if (!pFileDialog) {
        fail(QStringLiteral("\"%1\" is not a file dialog").arg(pModal->windowTitle()));
        return;
    }
    // selectFile() leaves the name field alone while it has the focus, so it is typed in.
    auto *pNameEdit = pFileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!pNameEdit) {
        fail(QStringLiteral("the file dialog \"%1\" has no file name field").arg(pModal->windowTitle()));
        return;
    }
    pNameEdit->setText(QDir::toNativeSeparators(path));
    // QFileDialog::accept() is protected; through QDialog it runs the dialog's own checks, which
    // leave the dialog open (after a warning of their own, answered inside) for a path it does
    // not take.
    static_cast<QDialog *>(pFileDialog)->accept();
    // accept() has finished its checks by now, so a dialog still visible has refused the path.
    if (pFileDialog->isVisible()) {
        fail(QStringLiteral("the file dialog \"%1\" does not take %2").arg(pModal->windowTitle(), path));
    }
}

void ModalAnswerer::fail(const QString &why)
{
    qWarning().noquote() << "ModalAnswerer:" << why;
    // Keeps the first reason, as later failures are often only its consequences.
    if (m_strError.isEmpty()) {
        m_strError = why;
    }
    // Emptied before the dialogs are rejected, so that no leftover step reaches a dialog that
    // shows up meanwhile.
    m_steps.clear();
    rejectOpenModals();
}

void ModalAnswerer::rejectOpenModals()
{
    while (QWidget *pModal = QApplication::activeModalWidget()) {
        rejectModal(pModal);
        // A dialog that refuses to close would otherwise keep this loop running forever.
        if (QApplication::activeModalWidget() == pModal) {
            break;
        }
    }
}

// Text, informative text and icon are filled for message boxes only; other dialogs leave them at
// their defaults.
ModalAnswerer::Record ModalAnswerer::recordOf(const QWidget *pModal)
{
    Record record;
    record.strClass = QString::fromLatin1(pModal->metaObject()->className());
    record.strTitle = pModal->windowTitle();
    if (const auto *pBox = qobject_cast<const QMessageBox *>(pModal)) {
        record.strText = pBox->text();
        record.strInformativeText = pBox->informativeText();
        record.icon = pBox->icon();
    }
    return record;
}

void ModalAnswerer::rejectModal(QWidget *pModal)
{
    if (auto *pDialog = qobject_cast<QDialog *>(pModal)) {
        pDialog->reject();
    } else {
        pModal->close();
    }
}
