// Start-up: the toolkit creates FRM_Main, raises its load event and shows it.
#include "main_window.h"

#include "forms.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Messages Qt writes while it connects to the display, held back until it is known whether
// it could: a player without a desktop is told so in one line instead.
QtMessageHandler qtHandler = nullptr;
QList<std::pair<QtMsgType, QString>> heldBack;

[[noreturn]] void noDesktop() {
    const auto shown = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value ? QString("%1=%2").arg(name, value) : QString("%1 unset").arg(name);
    };
    std::fprintf(stderr,
                 "DevarariDuri needs a graphical desktop, and none answers here (%s, %s).\n",
                 qPrintable(shown("DISPLAY")), qPrintable(shown("WAYLAND_DISPLAY")));
    // Qt would abort after a fatal message; end here with a plain failure instead.
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void whileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg)
        noDesktop();
    Q_UNUSED(context);
    heldBack.append({type, message});
}

// The description of both windows, checked before either is built.
bool formsAreSound() {
    bool sound = true;
    for (const forms::Form* form : {&forms::mainForm(), &forms::aboutForm()})
        for (const std::string& problem : forms::problems(*form)) {
            std::fprintf(stderr, "DevarariDuri: %s\n", problem.c_str());
            sound = false;
        }
    return sound;
}

} // namespace

int main(int argc, char** argv) {
    if (!formsAreSound())
        return EXIT_FAILURE;

    qtHandler = qInstallMessageHandler(whileConnecting);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    for (const auto& [type, message] : std::as_const(heldBack)) {
        if (qtHandler)
            qtHandler(type, QMessageLogContext(), message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    heldBack.clear();

    QApplication::setApplicationName(QStringLiteral("DevarariDuri"));
    // Wayland finds the window's icon through the desktop entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(DEVARARI_APP_ID));
    main_window::setUpApplication();
    main_window::MainWindow window;
    window.show();
    return QApplication::exec();
}
