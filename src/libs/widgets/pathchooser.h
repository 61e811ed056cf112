#pragma once

#include "widgets_global.h"

#include <QWidget>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QLineEdit;
QT_END_NAMESPACE

namespace KQ {
namespace Utils {

/**
 * A line edit that holds a path, with a browse button (button 0) that lets the user pick
 * the path in a file dialog matching the expected kind. The dialog's title and name filter
 * are the prompt title and prompt filter; it starts in the folder of the current path.
 *
 * A caller that picks the path its own way hides button 0 and sets the line edit read-only;
 * setPath() then still shows the path and emits pathChanged().
 */
class HOSTWIDGETS_EXPORT PathChooser : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)

public:
    /// What the browse button asks for and isValid() accepts.
    enum Kind {
        AnyFile = 0, ///< any file name, existing or not
        ExistingDirectory = 1, ///< a folder that exists
        ExistingFile = 2, ///< a file that exists
    };
    Q_ENUM(Kind)

    explicit PathChooser(QWidget *parent = nullptr);
    ~PathChooser() override;

    QLineEdit *lineEdit() const { return m_pLineEdit; }
    /// The chooser's buttons; 0 is the browse button. Null for any other index.
    QAbstractButton *buttonAtIndex(int nIndex) const;

    QString path() const;
    void setPath(const QString &path);

    int expectedKind() const { return m_nExpectedKind; }
    /// One of Kind; an unknown value is taken as AnyFile.
    void setExpectedKind(int nKind);

    QString promptDialogFilter() const { return m_strFilter; }
    void setPromptDialogFilter(const QString &filter);
    QString promptDialogTitle() const { return m_strTitle; }
    void setPromptDialogTitle(const QString &title);

    /// Whether the path is non-empty and, for the existing kinds, names such a folder or file.
    bool isValid() const;

Q_SIGNALS:
    void pathChanged(const QString &path);

private:
    void slot_browse();
    QString askForPath(const QString &startPath);

    QLineEdit *m_pLineEdit = nullptr;
    QAbstractButton *m_pBrowseButton = nullptr;
    int m_nExpectedKind = AnyFile;
    QString m_strFilter;
    QString m_strTitle;
};

} // namespace Utils
} // namespace KQ
