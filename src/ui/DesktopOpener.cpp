#include "ui/DesktopOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/Dialogs.h"
#include "platform/Shell.h"

namespace Ui {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

DesktopOpener::DesktopOpener(Platform::Shell &shell, Platform::Dialogs &dialogs, QWidget *window)
    : m_shell(shell)
    , m_dialogs(dialogs)
    , m_window(window)
{
}

void DesktopOpener::openFile(const QString &file) const
{
    if (found(file, false, false) && !m_shell.open(file))
        say(QStringLiteral("Aucune application du bureau ne sait ouvrir « %1 ». Installez un navigateur, ou "
                           "ouvrez le fichier depuis votre gestionnaire de fichiers.")
                .arg(shown(file)));
}

void DesktopOpener::showFolder(const QString &folder) const
{
    if (found(folder, true, false) && !m_shell.explore(folder))
        say(QStringLiteral("Aucun gestionnaire de fichiers n'est disponible pour montrer le dossier « %1 ».")
                .arg(shown(folder)));
}

void DesktopOpener::openArchive(const QString &archive) const
{
    if (found(archive, false, true) && !m_shell.open(archive))
        say(QStringLiteral("Aucune application du bureau ne sait ouvrir l'archive « %1 ». Installez un "
                           "gestionnaire d'archives, ou utilisez unzip ou 7z (voir l'aide).")
                .arg(shown(archive)));
}

void DesktopOpener::showArchiveFolder(const QString &archive) const
{
    const QString folder = QFileInfo(archive).absolutePath();
    if (found(folder, true, true) && !m_shell.explore(folder))
        say(QStringLiteral("Aucun gestionnaire de fichiers n'est disponible pour montrer le dossier « %1 ».")
                .arg(shown(folder)));
}

bool DesktopOpener::found(const QString &path, bool folder, bool onDevice) const
{
    const QFileInfo info(path);
    if (folder ? info.isDir() : info.isFile())
        return true;
    QString text = (folder ? QStringLiteral("Le dossier « %1 » est introuvable.")
                           : QStringLiteral("Le fichier « %1 » est introuvable."))
                       .arg(shown(path));
    if (onDevice)
        text += QStringLiteral(" S'il se trouve sur un périphérique USB ou un ordinateur du réseau, "
                               "branchez-le ou connectez-le puis recommencez.");
    say(text);
    return false;
}

void DesktopOpener::say(const QString &text) const
{
    m_dialogs.inform(m_window, QCoreApplication::applicationName(), text);
}

} // namespace Ui
