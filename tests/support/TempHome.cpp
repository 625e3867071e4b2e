// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempHome.h"

#include <QDir>

namespace {

// The variables saved and later restored: HOME and XDG_RUNTIME_DIR are set anew, the other four
// unset.
const char *const kVariables[] = {"HOME",           "XDG_DATA_HOME",  "XDG_CONFIG_HOME",
                                  "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"};

} // namespace

TempHome::TempHome()
{
    // qgetenv gives a null array for an unset variable, which the destructor tells apart from one
    // set empty.
    for (const char *name : kVariables)
        m_saved.append({name, qgetenv(name)});
    const QString home = m_dir.path();
    qputenv("HOME", home.toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CACHE_HOME");
    qunsetenv("XDG_STATE_HOME");
    QDir().mkpath(home + QStringLiteral("/.local/share"));
    QDir().mkpath(home + QStringLiteral("/run"));
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/run")).toUtf8());
}

TempHome::~TempHome()
{
    // A null saved value means the variable was absent, so it is unset again rather than set
    // empty.
    for (const auto &[name, value] : m_saved) {
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
}
