#pragma once

#include "widgets_global.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QLabel;
class QVariantAnimation;
QT_END_NAMESPACE

namespace Zephon {
namespace Widgets {

/**
 * A modeless, frameless "please wait" panel with a spinning indicator and a line of text.
 * It belongs to its parent widget and stays centred on it (on the screen without a parent)
 * while shown. It never takes the focus and does not block input to other windows.
 *
 * The tool-tip level colours the text: 0 normal, 1 warning, 2 and above error.
 */
class HOSTWIDGETS_EXPORT WaitingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WaitingDialog(QWidget *parent = nullptr, Qt::WindowFlags f = {});
    ~WaitingDialog() override;

    void showWaitingDialog(const QString &text, int toolTipLevel = 0);
    void hideWaitingDialog();

    QString text() const;
    int toolTipLevel() const { return m_nToolTipLevel; }

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void showEvent(QShowEvent *pEvent) override;
    void hideEvent(QHideEvent *pEvent) override;

private:
    void applyToolTipLevel();
    void followParentWindow();
    void centreOnParent();
    QRect indicatorRect() const;

    QLabel *m_pTextLabel = nullptr;
    QVariantAnimation *m_pSpin = nullptr;
    QPixmap m_indicator;
    int m_nToolTipLevel = 0;
    // The parent may be moved into another window after construction, so the window we
    // follow is picked again on every show.
    QPointer<QWidget> m_pFollowedWindow;
};

} // namespace Widgets
} // namespace Zephon
