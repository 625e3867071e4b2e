// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QString>

#include "archive/ArchiveEntry.h"
#include "archive/CentralDirectory.h"
#include "platform/Descriptor.h"

struct zip;

namespace Archive {

// Reads an archive back, whoever wrote it, trusting nothing it reads: each
// directory record is checked (its name must be a path under a folder, its
// data must lie inside the file and overlap no other entry's, its name must
// appear once), and each entry's data is checked against its size and CRC
// as it is read. Entries that fail a check are refused with a message that
// names them; the others can still be read. Encrypted entries are decrypted
// by libzip.
class ArchiveReader final
{
public:
    explicit ArchiveReader(const QString &path);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    // Opens the file and checks its directory; false, with errorString(),
    // when it is not a ZIP archive or its directory cannot be read (a
    // truncated archive: the entry cut short is named when it can be found).
    bool open();
    QString errorString() const { return m_error; }
    // Whether open() failed on the archive's contents rather than on reading the file.
    bool damaged() const { return m_damaged; }
    QString path() const { return m_path; }
    quint64 entryCount() const { return m_location.entries; }
    bool hasEncryptedEntries() const { return m_encrypted; }
    // Entries refused by the checks of the directory, by index: the message names the entry.
    const std::map<quint64, QString> &refusals() const { return m_refusals; }

    // Visits each entry in the directory's order, one record at a time; visit
    // returns false to stop. False when the directory could not be read again.
    bool forEachEntry(const std::function<bool(const ArchiveEntry &entry)> &visit) const;

    void setPassword(const QString &password) { m_password = password; }
    // Called at every record while open() reads the directory, so that a caller on an event loop can
    // let it turn through a long one; it must not use the reader.
    void setWhileReading(std::function<void()> whileReading) { m_whileReading = std::move(whileReading); }
    // The entry's data, in pieces handed to write (which returns false to
    // stop), checked against its size and CRC. Nothing when it was read
    // whole and sound; otherwise why not, naming the entry.
    using Write = std::function<bool(const char *data, qint64 size)>;
    std::optional<QString> readData(const ArchiveEntry &entry, const Write &write) const;
    // Whether the last readData() failed because the password does not open that entry.
    bool passwordRefused() const { return m_passwordRefused; }

private:
    bool checkDirectory();
    std::optional<QString> readStored(const ArchiveEntry &entry, const Write &write) const;
    std::optional<QString> readEncrypted(const ArchiveEntry &entry, const Write &write) const;
    QString describeTruncation() const;

    QString m_path;
    Platform::Descriptor m_file;
    DirectoryLocation m_location;
    std::map<quint64, QString> m_refusals;
    bool m_encrypted = false;
    QString m_password;
    std::function<void()> m_whileReading;
    QString m_error;
    bool m_damaged = false;
    mutable zip *m_zip = nullptr; // opened for the first encrypted entry read
    mutable bool m_passwordRefused = false;
};

// The message of a refused entry: its name, then the reason.
QString entryMessage(const ArchiveEntry &entry, const QString &reason);

} // namespace Archive
