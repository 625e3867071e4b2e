// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/SafeFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <utility>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace Restore {

namespace {

// Holes are made only for whole zero blocks of this many bytes that start at a multiple of it in
// the file.
constexpr qint64 kBlock = 4096;

QByteArray randomWorkName()
{
    // A hidden name with a random 64-bit number in base 36, so collisions are unlikely and can be
    // retried.
    return ".kv-restore-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

bool allZero(const char *data, qint64 size)
{
    // The size must not exceed kBlock; write calls this only with exactly kBlock bytes.
    static const char zeros[kBlock] = {};
    return std::memcmp(data, zeros, std::size_t(size)) == 0;
}

} // namespace

std::optional<SafeFolder> SafeFolder::destination(const QByteArray &path, int &error)
{
    // The result of mkpath is not checked; opening the folder right after reports any failure
    // through errno.
    QDir().mkpath(QFile::decodeName(path));
    Platform::Folder folder = Platform::Folder::open(path);
    if (!folder.isOpen()) {
        error = errno;
        return std::nullopt;
    }
    return SafeFolder(std::move(folder));
}

std::optional<SafeFolder> SafeFolder::descend(const QList<QByteArray> &parts, int &error) const
{
    // Descends from a duplicate handle, so this SafeFolder keeps its own handle unchanged.
    Platform::Folder current = m_folder.duplicate();
    for (const QByteArray &part : parts) {
        Platform::Folder next = current.subfolder(part);
        if (!next.isOpen() && errno == ENOENT) {
            // Each missing part is created relative to the folder just opened. EEXIST is accepted
            // when the part appeared between the two calls; the open is then tried again.
            if (!current.makeSubfolder(part, 0777) && errno != EEXIST) {
                error = errno;
                return std::nullopt;
            }
            next = current.subfolder(part);
        }
        if (!next.isOpen()) {
            error = errno;
            return std::nullopt;
        }
        current = std::move(next);
    }
    return SafeFolder(std::move(current));
}

WorkFile::WorkFile(const SafeFolder &folder)
    : m_folder(folder.folder())
{
}

// A named work file that was never placed is removed; an unnamed one leaves nothing behind once
// closed.
WorkFile::~WorkFile()
{
    m_file.close();
    if (!m_placed && !m_workName.isEmpty())
        m_folder.remove(m_workName);
}

bool WorkFile::open()
{
    // Unnamed, so that a kill leaves nothing behind; FAT sticks need a name.
    m_file = m_folder.openUnnamedFile(O_WRONLY, 0600);
    if (m_file.isOpen())
        return true;
    // Only these errors mean unnamed files are unsupported here; any other error fails at once.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return false;
    // Up to ten random names are tried, retrying only when a name is already taken.
    for (int attempt = 0; attempt < 10 && !m_file.isOpen(); ++attempt) {
        m_workName = randomWorkName();
        m_file = m_folder.openFile(m_workName, O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (!m_file.isOpen() && errno != EEXIST) {
            m_workName.clear();
            return false;
        }
    }
    return m_file.isOpen();
}

bool WorkFile::write(const char *data, qint64 size)
{
    const int fd = m_file.get();
    const auto writeAll = [fd](const char *bytes, qint64 count) {
        return Platform::writeAll(fd, bytes, count);
    };
    // Whole blocks of zeros at block boundaries are skipped; the rest is written in runs.
    qint64 run = 0; // start of the bytes not yet written
    qint64 at = 0;
    while (at < size) {
        // m_size carries the file offset across calls, so blocks line up with the file. With
        // m_size 1000 and 8192 new bytes, the first 3096 bytes fill up to offset 4096 and are
        // never skipped, the next 4096 may be skipped if all zero, and the last 1000 are written.
        const qint64 block = qMin(kBlock - (m_size + at) % kBlock, size - at);
        if (block == kBlock && allZero(data + at, block)) {
            // The bytes waiting before a zero block are written first, then the file position
            // moves over the block without writing it.
            if (!writeAll(data + run, at - run) || !Platform::skipAhead(fd, block))
                return false;
            run = at + block;
        }
        at += block;
    }
    if (!writeAll(data + run, size - run))
        return false;
    m_size += size;
    return true;
}

bool WorkFile::place(const QByteArray &name, unsigned mode, qint64 modified, bool replace)
{
    const int fd = m_file.get();
    // A zero block skipped at the end wrote nothing, so truncating to m_size gives the file its
    // full length.
    if (!Platform::truncate(fd, m_size) || !Platform::setMode(fd, mode) ||
        !Platform::setModified(fd, modified))
        return false;
    if (m_workName.isEmpty()) {
        if (!replace) {
            // Linking an unnamed file fails if the name already exists, so nothing is overwritten.
            if (!m_folder.link(fd, name))
                return false;
            m_placed = true;
            return true;
        }
        // A name of its own first, then over the old file in one step.
        for (int attempt = 0; attempt < 10 && m_workName.isEmpty(); ++attempt) {
            // An unnamed file being replaced first gets a random name of its own, so that a rename
            // can put it over the old file.
            const QByteArray work = randomWorkName();
            if (m_folder.link(fd, work))
                m_workName = work;
            else if (errno != EEXIST)
                return false;
        }
        if (m_workName.isEmpty())
            return false;
    }
    // Replace renames over the existing file; otherwise the rename fails rather than overwrite a
    // name that appeared meanwhile.
    if (replace ? !m_folder.rename(m_workName, name) : !m_folder.renameWithoutReplacing(m_workName, name))
        return false;
    m_placed = true;
    return true;
}

} // namespace Restore
