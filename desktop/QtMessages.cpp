#include "desktop/QtMessages.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>

#include "text/QuoteText.h"

namespace velmora {

namespace {

// Qt's handler is a plain function: the name it writes after is kept here.
std::atomic<const char*> gProgram{"velmora"};

void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) {
        return;
    }
    std::fprintf(stderr, "%s: Qt: %s\n", gProgram.load(), EscapeText(message.toStdString()).c_str());
}

}  // namespace

void QuietQtMessages(const char* program) {
    gProgram.store(program);
    qInstallMessageHandler(Quiet);
}

}  // namespace velmora
