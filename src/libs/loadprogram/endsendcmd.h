#pragma once

#include "loadprogram_global.h"

#include <QList>
#include <QObject>

namespace KQ {
namespace NLoad {

class CommandConfig;

/**
 * The commands sent after the files of a module. It owns them; they are also its
 * QObject children, so the serializer writes them below it.
 */
class LOADPROGRAM_EXPORT EndSendCmd : public QObject
{
    Q_OBJECT

public:
    EndSendCmd();
    EndSendCmd(const EndSendCmd &other);
    EndSendCmd &operator=(const EndSendCmd &other);
    ~EndSendCmd() override;

    QList<CommandConfig *> &commands() { return m_commands; }
    const QList<CommandConfig *> &commands() const { return m_commands; }
    // Takes ownership of pCommand and appends it.
    void addCommand(CommandConfig *pCommand);

private:
    QList<CommandConfig *> m_commands;
};

} // namespace NLoad
} // namespace KQ
