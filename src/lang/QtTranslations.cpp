// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace Lang {

namespace {

QString qtCatalogue(const QString &languageName)
{
    // Only FRENCH and SPANISH, without case, have a catalogue; ENGLISH and any other name give the
    // empty text.
    if (languageName.compare(QLatin1String("FRENCH"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("qtbase_fr");
    if (languageName.compare(QLatin1String("SPANISH"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("qtbase_es");
    return {};
}

} // namespace

QtTranslations::~QtTranslations()
{
    // Removes the translator only if it was installed.
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

bool QtTranslations::follow(const QString &languageName)
{
    // The previous catalogue is always removed first, so a change of language never leaves the old
    // one in place.
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    m_installed = false;
    const QString catalogue = qtCatalogue(languageName);
    // No catalogue is needed, so nothing is installed, and that counts as success.
    if (catalogue.isEmpty())
        return true;
    // A catalogue missing from Qt's translations folder leaves nothing installed and returns
    // false.
    if (!m_translator.load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    m_installed = QCoreApplication::installTranslator(&m_translator);
    return m_installed;
}

} // namespace Lang
