// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Icons.h"

#include <QFile>

// The icon set is compiled into the static ui library, whose resources the
// linker would otherwise leave out of the program.
static void loadIconResources()
{
    Q_INIT_RESOURCE(kestrivane);
}

namespace Ui::Icons {

namespace {

void ensureLoaded()
{
    static const bool loaded = [] {
        loadIconResources();
        return true;
    }();
    (void)loaded;
}

} // namespace

QIcon named(const QString &name)
{
    ensureLoaded();
    const QString file = QStringLiteral(":/icons/") + name + QStringLiteral(".png");
    Q_ASSERT(QFile::exists(file));
    return QIcon(file);
}

QIcon program()
{
    ensureLoaded();
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 128})
        icon.addFile(QStringLiteral(":/icons/kestrivane-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace Ui::Icons
