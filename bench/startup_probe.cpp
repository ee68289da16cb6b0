// One start of a window for the benchmark: the game's main window, a baseline window holding
// as many plain Qt widgets, or an empty window. It prints "painted" once the window's first
// frame is painted, and exits. "soak" mode prints the resident memory over long play.
#include "main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Quits once the watched window has been painted for the first time.
class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Let the paint finish and reach the screen, then report.
            QTimer::singleShot(0, [] {
                std::puts("painted");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

// The same kinds and numbers of controls as the game's window, as plain Qt widgets.
std::unique_ptr<QWidget> baselineWindow() {
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(657, 457);
    for (int i = 0; i < 25; ++i) {
        auto* list = new QComboBox(window.get());
        list->addItems({"Prvi", "Drugi", "Treci", "Cetvrti", "Peti", " "});
        list->setGeometry(8 + 80 * (i / 5), 168 + 48 * (i % 5), 73, 22);
    }
    for (int i = 0; i < 30; ++i)
        (new QLabel(QString("Oznaka broj %1").arg(i), window.get()))
            ->setGeometry(416, 8 + 14 * i, 241, 17);
    for (int i = 0; i < 5; ++i)
        (new QPushButton(QString("Dugme %1").arg(i), window.get()))
            ->setGeometry(8 + 88 * i, 424, 81, 25);
    for (int i = 0; i < 13; ++i) // house boxes, colour store, images
        (new QFrame(window.get()))->setGeometry(8 + 34 * i, 100, 33, 33);
    for (int i = 0; i < 9; ++i) // lines and frames
        (new QFrame(window.get()))->setGeometry(8, 150 + 30 * i, 400, 1);
    return window;
}

long residentKiB() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Answers every modal box and dialog once it has been shown and painted, as a player closes
// it only after seeing it.
class CloseWhenPainted : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal())
                QTimer::singleShot(0, dialog, &QDialog::accept);
        }
        return QObject::eventFilter(watched, event);
    }
};

int soak() {
    main_window::setUpApplication();
    main_window::MainWindow window;
    window.show();
    CloseWhenPainted closer;
    QApplication::instance()->installEventFilter(&closer);
    auto* about = window.controls().get<QPushButton>("CMD_O");
    auto* check = window.controls().get<QPushButton>("CMD_Provera");
    for (int i = 1; i <= 1000; ++i) {
        about->click();
        if (i == 10)
            std::printf("about-10 %ld\n", residentKiB());
    }
    std::printf("about-1000 %ld\n", residentKiB());
    for (int i = 1; i <= 10000; ++i) {
        check->click();
        if (i == 10 || i == 10000)
            std::printf("checks-%d %ld\n", i, residentKiB());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "soak") == 0)
        return soak();

    std::unique_ptr<QWidget> window;
    if (std::strcmp(mode, "game") == 0) {
        main_window::setUpApplication(); // as the game's main() does, so it counts in the start
        window = std::make_unique<main_window::MainWindow>();
    } else if (std::strcmp(mode, "baseline") == 0)
        window = baselineWindow();
    else if (std::strcmp(mode, "empty") == 0) {
        window = std::make_unique<QWidget>();
        window->setFixedSize(657, 457);
    } else {
        std::fprintf(stderr, "usage: %s game|baseline|empty|soak\n", argv[0]);
        return 2;
    }
    FirstPaint watcher;
    window->installEventFilter(&watcher);
    window->show();
    return QApplication::exec();
}
