#pragma once

#include <QString>
#include <QStringList>

namespace Settings {

// A Windows INI file: sections in brackets, "key=value" lines. Section and key
// names match without case; the value is the text after the first "=". Every
// change is written to the file at once, through a complete rewrite.
class IniFile final
{
public:
    explicit IniFile(QString path);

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

private:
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
    void save() const;
    const Section *findSection(const QString &name) const;
    const Entry *findEntry(const QString &section, const QString &key) const;
    Section *findSection(const QString &name);
    Entry *findEntry(const QString &section, const QString &key);

    QString m_path;
    QList<Section> m_sections;
};

} // namespace Settings
