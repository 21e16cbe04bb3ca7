#pragma once
// Qt ends a program whose display cannot be opened with an abort and a page of
// diagnostics. While this guard lives (around the creation of the Qt
// application object), that failure instead prints one line and exits with 1
// through std::quick_exit, so that its handlers give back what was claimed;
// Qt's other messages from that time are passed on when the guard ends.
#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace vcl::qt {

class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler previous_;
};

} // namespace vcl::qt
