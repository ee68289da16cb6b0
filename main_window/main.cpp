// Start-up: the toolkit creates FRM_Main, raises its load event and shows it.
#include "display_probe.h"
#include "main_window.h"

#include "forms.h"
#include "language.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

// AddressSanitizer's leak check, as GCC and Clang tell that it is built in.
#if defined(__SANITIZE_ADDRESS__)
#define DEVARARI_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DEVARARI_LEAK_CHECK 1
#endif
#endif
#ifdef DEVARARI_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Messages Qt writes while it connects to the display, held back until it is known whether
// it could: a player without a desktop is told so in one line instead, and one whose desktop
// answers is told what Qt found wrong.
QtMessageHandler qtHandler = nullptr;
QList<std::pair<QtMsgType, QString>> heldBack;

// The window could not open: one line where no display answers at all; otherwise Qt's own
// reasons in two (what it reported on the way, and the end of its fatal message, which names
// the platforms it has), since the display is there and something else is wrong.
[[noreturn]] void noWindow(const QString& fatal) {
    if (!main_window::displayAnswers()) {
        const auto shown = [](const char* name) {
            const char* value = std::getenv(name);
            return value && *value ? QString("%1=%2").arg(name, value)
                                   : QString("%1 unset").arg(name);
        };
        std::fprintf(stderr,
                     "DevarariDuri needs a graphical desktop, and none answers here (%s, %s).\n",
                     qPrintable(shown("DISPLAY")), qPrintable(shown("WAYLAND_DISPLAY")));
    } else {
        QStringList reasons;
        for (const auto& [type, message] : std::as_const(heldBack))
            if (type != QtDebugMsg && type != QtInfoMsg)
                reasons.append(message.simplified());
        std::fprintf(stderr, "DevarariDuri could not open its window%s%s\n",
                     reasons.isEmpty() ? "." : ": ",
                     qPrintable(reasons.join(QStringLiteral("; "))));
        const QStringList lines = fatal.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!lines.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(lines.last().simplified()));
    }
    // Qt would abort after a fatal message; end here with a plain failure instead.
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void whileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg)
        noWindow(message);
    Q_UNUSED(context);
    heldBack.append({type, message});
}

// The description of both windows, checked before either is built.
bool formsAreSound() {
    const std::string problems = forms::startupProblems("DevarariDuri: ");
    std::fputs(problems.c_str(), stderr);
    return problems.empty();
}

// The language the environment asks for, in gettext's order, with its catalogue read from the
// locale folder beside the program's: <prefix>/share/locale for <prefix>/games/DevarariDuri,
// and the build tree's share/locale, which the build fills. The described texts read no file.
// A catalogue that is missing leaves the described texts, as gettext does; one that cannot be
// read says so too.
void useRequestedLanguage() {
    const std::string language = puzzle::chooseLanguage(puzzle::posixRequested(std::getenv));
    if (language.empty())
        return;
    const QString path =
        QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QString::fromStdString(puzzle::moPath("../share/locale", language)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    auto catalogue =
        puzzle::Catalogue::fromMo(std::string_view(bytes.data(), size_t(bytes.size())));
    if (!catalogue) {
        std::fprintf(stderr, "DevarariDuri: %s is no catalogue; the texts stay as described.\n",
                     qPrintable(QDir::cleanPath(path)));
        return;
    }
    puzzle::useLanguage(language, std::move(*catalogue));
}

void chooseLanguage() {
    useRequestedLanguage();
    // What the windows say their language is, the described texts' too (a screen reader picks
    // its voice by it).
    QLocale::setDefault(QLocale(QString::fromUtf8(puzzle::languageTag(puzzle::currentLanguage()))));
}

// Ends the game on Wayland once its windows are gone, before Qt closes the connection: Qt
// 6.4.2's Wayland client can hang there for ever. ~QWaylandDisplay stops its event threads one
// after the other; EventThread::waitForReading() returns as soon as it sees m_quitting, even
// when the main thread has just called wl_display_prepare_read() for it (m_reading set), so the
// default queue's thread ends without reading or cancelling that read. The frame queue's
// thread, already in wl_display_read_events(), then waits for that reader for ever, and
// ~QWaylandDisplay waits for the thread. Nothing of the game is left to release by then (it
// keeps and writes nothing), and the system closes the connection. The sanitizer build runs
// its leak check here, as it would have at exit.
[[noreturn]] void endOnWayland(int code) {
#ifdef DEVARARI_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(code);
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
    chooseLanguage();

    QApplication::setApplicationName(QStringLiteral("DevarariDuri"));
    // Wayland finds the window's icon through the desktop entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(DEVARARI_APP_ID));
    main_window::setUpApplication();
    int code = EXIT_SUCCESS;
    {
        main_window::MainWindow window;
        window.show();
        code = QApplication::exec();
    }
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        endOnWayland(code);
    return code;
}
