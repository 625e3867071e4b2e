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
    if (!QFileInfo(file).isFile()) {
        say(QStringLiteral("Le fichier « %1 » est introuvable. S'il se trouve sur un périphérique USB, "
                           "branchez-le puis recommencez.")
                .arg(shown(file)));
        return;
    }
    if (!m_shell.open(file))
        say(QStringLiteral("Aucune application du bureau ne sait ouvrir « %1 ». Installez-en une (un "
                           "gestionnaire d'archives pour les fichiers ZIP, un navigateur pour l'aide), ou "
                           "ouvrez le fichier depuis votre gestionnaire de fichiers.")
                .arg(shown(file)));
}

void DesktopOpener::showFolder(const QString &folder) const
{
    if (!QFileInfo(folder).isDir()) {
        say(QStringLiteral("Le dossier « %1 » est introuvable. S'il se trouve sur un périphérique USB, "
                           "branchez-le puis recommencez.")
                .arg(shown(folder)));
        return;
    }
    if (!m_shell.explore(folder))
        say(QStringLiteral("Aucun gestionnaire de fichiers n'est disponible pour montrer le dossier « %1 ».")
                .arg(shown(folder)));
}

void DesktopOpener::showFolderOf(const QString &file) const
{
    showFolder(QFileInfo(file).absolutePath());
}

void DesktopOpener::say(const QString &text) const
{
    m_dialogs.inform(m_window, QCoreApplication::applicationName(), text);
}

} // namespace Ui
