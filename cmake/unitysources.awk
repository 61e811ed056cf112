# Reads a compile_commands.json that CMake wrote for a unity build and writes it with each batch
# (Unity/unity_N_cxx.cxx) replaced by the sources it includes, each with the batch's command, so
# that a tool that reads the sources one by one (clang-tidy) finds each of them.
#
# CMake writes one entry as "{", a line per member and "}" or "},".

function replaced(text, from, to,    at) {
    at = index(text, from)
    return at ? substr(text, 1, at - 1) to substr(text, at + length(from)) : text
}

function batchSources(batch,    line, n) {
    n = 0
    while ((getline line < batch) > 0) {
        if (line ~ /^#include "/) {
            sub(/^#include "/, "", line)
            sub(/"$/, "", line)
            sources[++n] = line
        }
    }
    close(batch)
    return n
}

function emit(close_line,    i, j, n) {
    if (batch == "") {
        print "{"
        for (i = 1; i <= nLines; ++i)
            print lines[i]
        print close_line
        return
    }
    n = batchSources(batch)
    for (j = 1; j <= n; ++j) {
        print "{"
        for (i = 1; i <= nLines; ++i)
            print replaced(replaced(lines[i], batch, sources[j]), batch, sources[j])
        print (j < n ? "}," : close_line)
    }
}

/^\{$/ { nLines = 0; batch = ""; next }
/^\},?$/ { emit($0); next }
/^\[$/ || /^\]$/ { print; next }
{
    lines[++nLines] = $0
    if ($0 ~ /^  "file": ".*\/Unity\/unity_[0-9]+_cxx\.cxx",?$/) {
        batch = $0
        sub(/^  "file": "/, "", batch)
        sub(/",?$/, "", batch)
    }
}
