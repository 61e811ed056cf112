# Prints the rows of every benchmark as one aligned table, the ratio of each row computed here.
#
#   awk -f benchtable.awk [-v markdown=1] FILE...
#
# Each FILE is what one bench_* program wrote on stdout. Lines, fields separated by one tab:
#   row<TAB>NAME<TAB>MEASURED<TAB>BASELINE NAME<TAB>BASELINE<TAB>UNIT
#   note<TAB>TEXT
# MEASURED and BASELINE are plain numbers in UNIT; the ratio is MEASURED / BASELINE. Any other
# line is shown after the notes, prefixed with the file's name. With markdown=1 the table is
# written as a Markdown table for README.md. bench/README.md describes the format at length.
BEGIN {
    FS = "\t"
    nRows = 0
    nNotes = 0
    nOther = 0
}

$1 == "row" && NF == 6 {
    nRows++
    name[nRows] = $2
    measured[nRows] = number($3) " " $6
    baselineName[nRows] = $4
    baseline[nRows] = number($5) " " $6
    ratio[nRows] = ($5 + 0 != 0) ? sprintf("%.2f", $3 / $5) : "-"
    next
}

$1 == "note" && NF == 2 {
    notes[++nNotes] = $2
    next
}

NF > 0 {
    source = FILENAME
    sub(/.*\//, "", source)
    other[++nOther] = source ": " $0
}

function number(v, a) {
    a = v < 0 ? -v : v
    if (a >= 100)
        return sprintf("%.0f", v)
    if (a >= 10)
        return sprintf("%.1f", v)
    if (a >= 1)
        return sprintf("%.2f", v)
    return sprintf("%.3g", v)
}

function widen(column, text) {
    if (length(text) > width[column])
        width[column] = length(text)
}

function cell(column, text, right) {
    return right ? sprintf("%" width[column] "s", text) : sprintf("%-" width[column] "s", text)
}

function line(a, b, c, d, e) {
    if (markdown)
        print "| " a " | " b " | " c " | " d " | " e " |"
    else
        print cell(1, a) "  " cell(2, b, 1) "  " cell(3, c) "  " cell(4, d, 1) "  " cell(5, e, 1)
}

END {
    heading[1] = "measurement"; heading[2] = "measured"; heading[3] = "baseline"
    heading[4] = "baseline value"; heading[5] = "measured/baseline"
    for (c = 1; c <= 5; c++)
        widen(c, heading[c])
    for (r = 1; r <= nRows; r++) {
        widen(1, name[r]); widen(2, measured[r]); widen(3, baselineName[r])
        widen(4, baseline[r]); widen(5, ratio[r])
    }
    line(heading[1], heading[2], heading[3], heading[4], heading[5])
    if (markdown) {
        print "|---|---:|---|---:|---:|"
    } else {
        rule = ""
        for (c = 1; c <= 5; c++)
            rule = rule (c > 1 ? "  " : "") sprintf("%" width[c] "s", "")
        gsub(/ /, "-", rule)
        print rule
    }
    for (r = 1; r <= nRows; r++)
        line(name[r], measured[r], baselineName[r], baseline[r], ratio[r])
    if (nNotes + nOther > 0)
        print ""
    for (n = 1; n <= nNotes; n++)
        print (markdown ? "- " : "") notes[n]
    for (n = 1; n <= nOther; n++)
        print (markdown ? "- " : "") other[n]
}
