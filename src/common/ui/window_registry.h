#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace velmora {

struct AppContext;

// Menu entry id -> how to build its child window. Areas register their windows
// in main.cpp; an entry without a factory stays disabled.
using WindowFactory = std::function<QWidget*(AppContext&)>;
using WindowRegistry = QHash<QString, WindowFactory>;

} // namespace velmora
