#include "platform/qt/qtdisplayguard.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/linux/displaychoice.h"

namespace vcl::qt {

namespace {

struct Held {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<Held> held;

} // namespace

DisplayGuard::DisplayGuard() : previous_(qInstallMessageHandler(&DisplayGuard::Handle)) {}

DisplayGuard::~DisplayGuard() {
    QtMessageHandler handler = previous_;
    qInstallMessageHandler(previous_);
    for (const Held& m : held) {
        QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        if (handler)
            handler(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
    held.clear();
}

void DisplayGuard::Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The only fatal error while the application object is made: no platform could start.
        std::vector<std::string> said;
        for (const Held& m : held)
            if (m.type != QtDebugMsg && m.type != QtInfoMsg) said.push_back(m.text.toStdString());
        std::string line = lnx::PlatformFailureMessage(said, text.toStdString()) + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::quick_exit(1); // what the program claimed at start is given back, nothing else runs
    }
    held.push_back({type, context.category ? context.category : "", text});
}

} // namespace vcl::qt
