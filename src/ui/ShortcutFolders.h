#pragma once

#include <QList>
#include <QString>

namespace Ui {

// One item of the bar "Vos répertoires": its caption, its picture and the
// folder it puts into the source field.
struct ShortcutFolder
{
    QString caption;
    QString picture;
    int csidl;
    QString subfolder; // appended to the special folder, empty for most
};

// The items in display order.
const QList<ShortcutFolder> &ShortcutFolderTable();

// The folder of an item: the platform's special folder, plus the item's subfolder.
QString ShortcutFolderPath(const ShortcutFolder &item);

} // namespace Ui
