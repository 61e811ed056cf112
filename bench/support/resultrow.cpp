#include "resultrow.h"

#include <QTextStream>

namespace Bench {

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// A tab or line break inside a field would end it early.
QString field(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

void ResultRow::print() const
{
    out() << "row\t" << field(name) << '\t' << QString::number(measured, 'g', 6) << '\t'
          << field(baselineName) << '\t' << QString::number(baseline, 'g', 6) << '\t' << field(unit) << '\n'
          << Qt::flush;
}

void printNote(const QString &text)
{
    out() << "note\t" << field(text) << '\n' << Qt::flush;
}

} // namespace Bench
