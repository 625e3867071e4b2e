// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace Settings {

// A Windows INI file: sections in brackets, "key=value" lines ending in CR LF,
// LF or CR alone. Section and key names match without case; the value is the
// text after the first "=". Changes stay in memory until save(), which
// replaces the whole file at once, so a kill never leaves half a file.
class IniFile final
{
public:
    // Reads the file; a missing one reads as empty. Raises Core::Failure when
    // the file exists but cannot be read.
    explicit IniFile(QString path);
    // Nothing read from the file: every value reads as its default.
    static IniFile empty(QString path);

    QString path() const { return m_path; }

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The value as a decimal integer, or the default when it is missing or not one.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Non-zero integers are true; a missing key or a non-integer gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void eraseSection(const QString &section);
    // Writes every section to the file; raises Core::Failure when it cannot be
    // written, leaving the old file as it was.
    void save() const;

private:
    struct Empty
    {
    };
    IniFile(QString path, Empty);

    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> positions; // of the entries, by folded key
    };

    // Names and keys match without case: a text folded is what they are found by.
    static QString folded(const QString &name) { return name.toCaseFolded(); }
    void load();
    Section &addSection(const QString &name);
    static void addEntry(Section &section, const QString &key, const QString &value);
    const Section *findSection(const QString &name) const;
    const Entry *findEntry(const QString &section, const QString &key) const;
    Section *findSection(const QString &name);

    QString m_path;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionPositions; // by folded name; a whole file of remembered devices
                                                  // is then read and written in one pass
};

} // namespace Settings
