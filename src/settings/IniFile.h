#pragma once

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
    };

    void load();
    const Section *findSection(const QString &name) const;
    const Entry *findEntry(const QString &section, const QString &key) const;
    Section *findSection(const QString &name);
    Entry *findEntry(const QString &section, const QString &key);

    QString m_path;
    QList<Section> m_sections;
};

} // namespace Settings
