// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/IniFile.h"

#include <QFile>

#include "core/TextFile.h"

namespace Settings {

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
    // A Core::Failure raised while reading leaves the constructor, so no IniFile is made from an
    // unreadable file.
    load();
}

// The Empty tag tells this constructor apart from the public one, which would read the file.
IniFile::IniFile(QString path, Empty)
    : m_path(std::move(path))
{
}

IniFile IniFile::empty(QString path)
{
    return IniFile(std::move(path), Empty{});
}

void IniFile::load()
{
    // Everything in memory is replaced; a missing file leaves no sections at all.
    m_sections.clear();
    m_sectionPositions.clear();
    if (!QFile::exists(m_path))
        return;
    Section *current = nullptr;
    QStringList lines;
    // Values never hold a CR, so one left inside a line is a line end of its own (old Mac files).
    for (const QString &text : Core::TextFile::readLines(m_path))
        lines.append(text.split(QLatin1Char('\r')));
    for (const QString &raw : std::as_const(lines)) {
        const QString line = raw.trimmed();
        // A header is recognised after trimming: "  [ Devices ] " names the section "Devices"; a
        // repeated header goes on adding to the first section of that name.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = findSection(name);
            if (!current)
                current = &addSection(name);
            continue;
        }
        // The "=" is searched for in the untrimmed line, so the key is the trimmed text before it
        // and the value keeps its spaces: "a = b" gives key "a" and value " b".
        const qsizetype equals = raw.indexOf(QLatin1Char('='));
        // Lines before any header, lines with no key before "=", and lines starting with ";" are
        // dropped, and save does not write them back.
        if (!current || equals <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        // The first of two equal keys is the one read.
        const QString key = raw.left(equals).trimmed();
        if (!current->positions.contains(folded(key)))
            addEntry(*current, key, raw.mid(equals + 1));
    }
}

IniFile::Section &IniFile::addSection(const QString &name)
{
    // The position stored is the index the section gets from the append on the next line.
    m_sectionPositions.insert(folded(name), m_sections.size());
    m_sections.append({name, {}, {}});
    return m_sections.last();
}

void IniFile::addEntry(Section &section, const QString &key, const QString &value)
{
    section.positions.insert(folded(key), section.entries.size());
    section.entries.append({key, value});
}

void IniFile::save() const
{
    QStringList lines;
    for (const Section &section : m_sections) {
        // Sections and entries are written in the order they were read or added, each section
        // followed by one empty line.
        lines.append(QLatin1Char('[') + section.name + QLatin1Char(']'));
        for (const Entry &entry : section.entries)
            lines.append(entry.key + QLatin1Char('=') + entry.value);
        lines.append(QString());
    }
    Core::TextFile::writeLines(m_path, lines);
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto position = m_sectionPositions.constFind(folded(name));
    return position == m_sectionPositions.cend() ? nullptr : &m_sections.at(*position);
}

const IniFile::Entry *IniFile::findEntry(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    if (!found)
        return nullptr;
    const auto position = found->positions.constFind(folded(key));
    return position == found->positions.cend() ? nullptr : &found->entries.at(*position);
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    // The lookup is shared with the const overload; the cast only returns a writable pointer to a
    // section owned by this object.
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findEntry(section, key) != nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *entry = findEntry(section, key);
    return entry ? entry->value : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // Spaces around the number are allowed: " 12 " reads as 12, while "12abc" or a missing key
    // gives the default.
    const int value = readString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default passes through as 1 or 0, so a missing key returns it unchanged; "2" or "-1"
    // read as true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A value holding a line end would split into lines the reader cannot place.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    Section *found = findSection(section);
    if (!found)
        found = &addSection(section);
    // An existing key keeps the spelling it was first given; only its value changes.
    if (const auto position = found->positions.constFind(folded(key)); position != found->positions.cend())
        found->entries[*position].value = clean;
    else
        addEntry(*found, key, clean);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString &section)
{
    const auto position = m_sectionPositions.constFind(folded(section));
    if (position == m_sectionPositions.cend())
        return;
    // Removing a section moves every later one down by one, so every position is built again from
    // the list.
    m_sections.removeAt(*position);
    m_sectionPositions.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_sectionPositions.insert(folded(m_sections.at(i).name), i);
}

} // namespace Settings
