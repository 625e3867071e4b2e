#include <QApplication>

#include "platform/LinuxShell.h"
#include "platform/WidgetDialogs.h"
#include "updater/TForm1.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Update"));
    QApplication::setDesktopFileName(QStringLiteral("kestrivane"));

    // The site is fixed when the program is built; tests point it at a site of their own.
    const QString site =
        qEnvironmentVariable("KESTRIVANE_UPDATE_SITE", QStringLiteral(KESTRIVANE_UPDATE_SITE));
    Platform::LinuxShell shell;
    Platform::WidgetDialogs dialogs;
    Updater::TForm1 window(QCoreApplication::applicationDirPath(), site,
                           QByteArrayLiteral(KESTRIVANE_UPDATE_PUBLIC_KEY), shell, dialogs);
    window.show();
    return app.exec();
}
