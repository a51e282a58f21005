#pragma once

#include "workspace/browser/DocumentSnapshot.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

// A page's answer is read on a worker thread, so a large page that changes
// every tick costs the window only the answer's arrival. Results come back on
// the receiver's thread in the order they were asked for, and not at all
// once the receiver is gone.
namespace PageAnswerParser {
using Done = std::function<void(std::optional<DocumentSnapshot> page)>;
void parse(QObject *receiver, QString reply, Done done);
} // namespace PageAnswerParser
