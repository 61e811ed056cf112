/*
 * Replaces the core services behind Core::ICore for as long as an object lives and turns each call
 * into a list entry. The constructor remembers the previous implementation and the destructor
 * reinstalls it, so nested recorders must go in reverse order of creation. The query methods work
 * out the current state from the last entry of a list.
 */
#include "recordingcore.h"

#include <core/icore.h>

RecordingCore::RecordingCore()
    : m_pPrevious(Core::ICore::implementation())
{
    Core::ICore::setImplementation(this);
}

RecordingCore::~RecordingCore()
{
    Core::ICore::setImplementation(m_pPrevious);
}

QStringList RecordingCore::statusTexts() const
{
    QStringList texts;
    for (const StatusMessage &message : m_statusMessages) {
        texts.append(message.strText);
    }
    return texts;
}

bool RecordingCore::isWaitingDialogShown() const
{
    return !m_waitingDialogCalls.isEmpty() && m_waitingDialogCalls.last().bShown;
}

bool RecordingCore::isMainToolBarEnabled() const
{
    // With {false, true} recorded the answer is true. An empty list also gives true, so clear()
    // makes a disabled tool bar read as enabled again.
    return m_mainToolBarStates.isEmpty() || m_mainToolBarStates.last();
}

bool RecordingCore::isNavigationFrameEnabled() const
{
    return m_navigationFrameStates.isEmpty() || m_navigationFrameStates.last();
}

void RecordingCore::clear()
{
    m_statusMessages.clear();
    m_waitingDialogCalls.clear();
    m_mainToolBarStates.clear();
    m_navigationFrameStates.clear();
}

void RecordingCore::showStatusBarMsg(const QString &text, const QColor &color, int nTimeoutMs)
{
    m_statusMessages.append({text, color, nTimeoutMs});
}

void RecordingCore::showNormalStatusBarMsg(const QString &text, int nTimeoutMs)
{
    // The default QColor is invalid, which tells a normal message from a coloured one in the
    // shared list.
    m_statusMessages.append({text, QColor(), nTimeoutMs});
}

void RecordingCore::showWaitingDialog(const QString &text, QWidget *parent)
{
    m_waitingDialogCalls.append({true, text, parent});
}

void RecordingCore::hideWaitingDialog()
{
    m_waitingDialogCalls.append({false, QString(), nullptr});
}

void RecordingCore::setMainToolBarEanble(bool bEnable)
{
    m_mainToolBarStates.append(bEnable);
}

void RecordingCore::setNavigationFrameEnabled(bool bEnable)
{
    m_navigationFrameStates.append(bEnable);
}
