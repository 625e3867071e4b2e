#include "ui/ShortcutFolders.h"

#include "platform/SpecialFolders.h"

namespace Ui {

const QList<ShortcutFolder> &ShortcutFolderTable()
{
    using namespace Platform;
    static const QList<ShortcutFolder> table{
        {QStringLiteral("Carnet d'adresses"), QStringLiteral("address-book"), Csidl::AppData,
         QStringLiteral("/Microsoft/Address Book")},
        {QStringLiteral("Cookies"), QStringLiteral("cookies"), Csidl::Cookies, {}},
        {QStringLiteral("Favoris"), QStringLiteral("favorites"), Csidl::Favorites, {}},
        {QStringLiteral("Fichiers temporaires Internet  Explorer"),
         QStringLiteral("internet-cache"),
         Csidl::InternetCache,
         {}},
        {QStringLiteral("Historique Internet Explorer"), QStringLiteral("history"), Csidl::History, {}},
        {QStringLiteral("Mes documents"), QStringLiteral("documents"), Csidl::Personal, {}},
        {QStringLiteral("Ma musique"), QStringLiteral("music"), Csidl::MyMusic, {}},
        {QStringLiteral("Mes vidéos"), QStringLiteral("videos"), Csidl::MyVideo, {}},
        {QStringLiteral("Modèles Windows"), QStringLiteral("templates"), Csidl::Templates, {}},
        {QStringLiteral("Polices de caractères"), QStringLiteral("fonts"), Csidl::Fonts, {}},
    };
    return table;
}

QString ShortcutFolderPath(const ShortcutFolder &item)
{
    const QString folder = Platform::SpecialFolderPath(item.csidl);
    return item.subfolder.isEmpty() ? folder : folder + item.subfolder;
}

} // namespace Ui
