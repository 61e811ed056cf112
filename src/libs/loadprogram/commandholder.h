#pragma once

#include "loadprogram_global.h"

#include <QList>
#include <QObject>

namespace KQ {
namespace NLoad {

class CommandConfig;

/**
 * A record of a module description that owns commands: those sent before or after the module's
 * files (BeforeStartCmd, EndSendCmd) or with one file (FileInfo). The commands are also its
 * QObject children, so the serializer writes them below it. The class key a record is written
 * under is also its object name, by which the reader tells the records apart. Copies are deep.
 */
class LOADPROGRAM_EXPORT CommandHolder : public QObject
{
    Q_OBJECT

public:
    ~CommandHolder() override;

    QList<CommandConfig *> &commands() { return m_commands; }
    const QList<CommandConfig *> &commands() const { return m_commands; }
    // Takes ownership of pCommand and appends it.
    void addCommand(CommandConfig *pCommand);

protected:
    explicit CommandHolder(const QString &classKey);
    CommandHolder(const CommandHolder &other);
    CommandHolder &operator=(const CommandHolder &other);

private:
    QList<CommandConfig *> m_commands;
};

} // namespace NLoad
} // namespace KQ
