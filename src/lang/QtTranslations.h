// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTranslator>

namespace Lang {

// Qt's own texts (standard buttons, file and folder dialogs) in the interface
// language, from the translations Qt ships. English needs none.
class QtTranslations final
{
public:
    QtTranslations() = default;
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    // languageName: a section name of lang.ini, matched without case. False
    // when Qt's translation for it is not installed.
    bool follow(const QString &languageName);

private:
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace Lang
