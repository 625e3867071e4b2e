// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MountTable.h"

#include <cstdio>
#include <cstdlib>
#include <libmount/libmount.h>
#include <memory>
#include <sys/sysmacros.h>

#include <QFile>

namespace Platform {

namespace {

// Deleter for Table: drops the table's reference, so every return path below releases the table
// without an explicit call.
struct TableRelease
{
    void operator()(libmnt_table *table) const { mnt_unref_table(table); }
};
using Table = std::unique_ptr<libmnt_table, TableRelease>;

QString textOf(const char *field)
{
    // A missing field gives a null QString, not a failure; present fields are decoded as file
    // names, so their bytes come back as on the disk.
    return field ? QFile::decodeName(field) : QString();
}

QList<MountEntry> entriesOf(libmnt_table *table)
{
    QList<MountEntry> entries;
    // If the iterator cannot be allocated, the caller gets an empty list, just as for an empty
    // table.
    libmnt_iter *iterator = mnt_new_iter(MNT_ITER_FORWARD);
    if (!iterator)
        return entries;
    libmnt_fs *fs = nullptr;
    // A return of 0 means there is another entry; the end of the table or an error both stop the
    // loop.
    while (mnt_table_next_fs(table, iterator, &fs) == 0) {
        MountEntry entry;
        entry.id = mnt_fs_get_id(fs);
        // The device number is split with the sysmacros macros; for example, the number of device
        // 8:1 gives major 8, minor 1.
        const dev_t device = mnt_fs_get_devno(fs);
        entry.major = major(device);
        entry.minor = minor(device);
        entry.mountPoint = textOf(mnt_fs_get_target(fs));
        entry.fileSystem = textOf(mnt_fs_get_fstype(fs));
        entry.source = textOf(mnt_fs_get_source(fs));
        entries.append(entry);
    }
    mnt_free_iter(iterator);
    return entries;
}

// Lines it cannot read are left out, as the kernel's own table never has any.
int skipBadLine(libmnt_table *, const char *, int)
{
    return 1;
}

// Takes a malloc'd string from libmount, copies it into a QString and frees it; a null pointer
// gives a null QString.
QString fromLibmount(char *text)
{
    const QString result = textOf(text);
    std::free(text);
    return result;
}

} // namespace

QList<MountEntry> parseMountTable(const QByteArray &content)
{
    const Table table(mnt_new_table());
    // The stream reads the array's bytes in place, in "r" mode, and is closed before content can
    // go away.
    FILE *stream = fmemopen(const_cast<char *>(content.constData()), size_t(content.size()), "r");
    // Either failure gives an empty list; Table releases the table and only the stream needs
    // closing here.
    if (!table || !stream) {
        if (stream)
            std::fclose(stream);
        return {};
    }
    mnt_table_set_parser_errcb(table.get(), skipBadLine);
    // The parse result is not checked: whatever entries were gathered are listed.
    mnt_table_parse_stream(table.get(), stream, "mountinfo");
    std::fclose(stream);
    return entriesOf(table.get());
}

QList<MountEntry> readMountTable()
{
    const Table table(mnt_new_table());
    // A null file name lets libmount read its default table for this process; any nonzero result
    // gives an empty list.
    if (!table || mnt_table_parse_mtab(table.get(), nullptr) != 0)
        return {};
    return entriesOf(table.get());
}

QString escapeMountPath(const QString &folder)
{
    // For example, "/media/My Disk" becomes "/media/My\040Disk".
    return fromLibmount(mnt_mangle(QFile::encodeName(folder).constData()));
}

QString unescapeMountPath(const QString &word)
{
    // An empty word is handed back as it is, without calling libmount.
    return word.isEmpty() ? word : fromLibmount(mnt_unmangle(QFile::encodeName(word).constData()));
}

} // namespace Platform
