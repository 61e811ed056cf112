#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <functional>

namespace Bench {

// The site the page benchmarks load: one active processor, "Bench processor" at 127.0.0.1, with
// nInputCards input cards of model 0x1A ("HDMI 4K Input") in the first slots and nOutputCards output
// cards of model 0x3A ("RJ45 Output") in the slots after them. timing is the site's "timing" object.
QByteArray processorSite(int nInputCards, int nOutputCards, const QJsonObject &timing = {});

// Runs the event loop until condition holds; after 30 s the program ends with what on stderr.
void waitFor(const std::function<bool()> &condition, const char *what);

} // namespace Bench
