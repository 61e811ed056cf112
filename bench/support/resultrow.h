#pragma once

#include <QString>

namespace Bench {

/**
 * One row of the table that ./run bench prints: a figure measured in this run and the
 * baseline measured beside it, in the same unit. print() writes it to stdout in the line format
 * that bench/README.md describes; the table printer computes the ratio.
 */
struct ResultRow
{
    QString name;
    double measured = 0;
    QString baselineName;
    double baseline = 0;
    QString unit;

    void print() const;
};

// A line printed under the table, for what a row's figures mean or how they were taken.
void printNote(const QString &text);

} // namespace Bench
