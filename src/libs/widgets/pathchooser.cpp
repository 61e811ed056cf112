#include "pathchooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFrame>

namespace KQ {
namespace Utils {

namespace {
// A path too long for its field shows its beginning and its end, the folder and the package,
// with an ellipsis between them, while nobody edits it; the text itself stays whole.
class ElidingLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent *pEvent) override
    {
        const QRect textArea = textRect();
        const bool bEditing = hasFocus() && !isReadOnly();
        if (bEditing || fontMetrics().horizontalAdvance(text()) <= textArea.width()) {
            QLineEdit::paintEvent(pEvent);
            return;
        }
        QPainter painter(this);
        QStyleOptionFrame option;
        initStyleOption(&option);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
            fontMetrics().elidedText(text(), Qt::ElideMiddle, textArea.width()));
    }

private:
    QRect textRect() const
    {
        QStyleOptionFrame option;
        initStyleOption(&option);
        // QLineEdit's own inner margin.
        constexpr int nMargin = 2;
        return style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, this)
            .marginsRemoved(textMargins())
            .adjusted(nMargin, 0, -nMargin, 0);
    }
};
} // namespace

PathChooser::PathChooser(QWidget *parent)
    : QWidget(parent)
    , m_pLineEdit(new ElidingLineEdit(this))
    , m_pBrowseButton(new QPushButton(tr("Browse..."), this))
{
    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pLineEdit);
    pLayout->addWidget(m_pBrowseButton);

    connect(m_pLineEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The whole path, also where the field shows only its ends.
        m_pLineEdit->setToolTip(text);
        Q_EMIT pathChanged(QDir::fromNativeSeparators(text));
    });
    connect(m_pBrowseButton, &QAbstractButton::clicked, this, &PathChooser::slot_browse);
}

PathChooser::~PathChooser() = default;

QAbstractButton *PathChooser::buttonAtIndex(int nIndex) const
{
    return nIndex == 0 ? m_pBrowseButton : nullptr;
}

QString PathChooser::path() const
{
    return QDir::fromNativeSeparators(m_pLineEdit->text());
}

void PathChooser::setPath(const QString &path)
{
    m_pLineEdit->setText(QDir::toNativeSeparators(path));
}

void PathChooser::setExpectedKind(int nKind)
{
    // Screening here lets the default branches of isValid() and askForPath() stand for AnyFile
    // alone; a 7, for example, is stored as 0.
    const bool bKnown = nKind == AnyFile || nKind == ExistingDirectory || nKind == ExistingFile;
    m_nExpectedKind = bKnown ? nKind : AnyFile;
}

void PathChooser::setPromptDialogFilter(const QString &filter)
{
    m_strFilter = filter;
}

void PathChooser::setPromptDialogTitle(const QString &title)
{
    m_strTitle = title;
}

bool PathChooser::isValid() const
{
    const QString current = path();
    if (current.isEmpty()) {
        return false;
    }
    const QFileInfo info(current);
    switch (m_nExpectedKind) {
    case ExistingDirectory:
        return info.isDir();
    case ExistingFile:
        return info.isFile();
    // AnyFile need not exist, so a non-empty text is enough.
    default:
        return true;
    }
}

void PathChooser::slot_browse()
{
    const QString current = path();
    const QString startPath = current.isEmpty() ? QDir::homePath() : current;
    const QString chosen = askForPath(startPath);
    // An empty answer is a cancelled dialog: the path stays as it was.
    if (!chosen.isEmpty()) {
        setPath(chosen);
    }
}

QString PathChooser::askForPath(const QString &startPath)
{
    const QString title = m_strTitle.isEmpty() ? tr("Choose a path") : m_strTitle;
    switch (m_nExpectedKind) {
    case ExistingDirectory:
        return QFileDialog::getExistingDirectory(this, title, startPath);
    case ExistingFile:
        return QFileDialog::getOpenFileName(this, title, startPath, m_strFilter);
    default:
        // AnyFile may name a file that does not exist yet, which an open dialog would refuse. The
        // save dialog accepts it, and DontConfirmOverwrite drops the question about replacing a
        // file that is merely being chosen.
        return QFileDialog::getSaveFileName(
            this, title, startPath, m_strFilter, nullptr, QFileDialog::DontConfirmOverwrite);
    }
}

} // namespace Utils
} // namespace KQ
