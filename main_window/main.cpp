// Start-up: the toolkit creates FRM_Main, raises its load event and shows it.
#include "main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DevarariDuri"));
    QApplication::setApplicationDisplayName(QStringLiteral("Trobekov test inteligencije"));
    // Wayland finds the window's icon through the desktop entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(DEVARARI_APP_ID));
    main_window::MainWindow window;
    window.show();
    return QApplication::exec();
}
