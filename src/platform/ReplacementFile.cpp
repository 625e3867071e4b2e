// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ReplacementFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/Descriptor.h"
#include "platform/FolderSync.h"

namespace Platform {

namespace {

QByteArray workTemplate(const QString &target)
{
    const QFileInfo info(target);
    return QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() +
                             QStringLiteral(".XXXXXX"));
}

// The new version keeps the rights of the file it replaces; a new file gets
// the usual ones.
mode_t creationMode(const QString &target)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(target).constData(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

ReplacementFile::ReplacementFile(const QString &target)
    : m_target(target)
{
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

bool ReplacementFile::fail()
{
    m_error = errno;
    return false;
}

bool ReplacementFile::open()
{
    discard();
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).path());
    const mode_t mode = creationMode(m_target);
    m_fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (m_fd >= 0) {
        ::fchmod(m_fd, mode); // not narrowed by the umask
        return true;
    }
    // File systems without unnamed files get a hidden work file instead.
    m_workName = workTemplate(m_target);
    m_fd = ::mkostemp(m_workName.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_workName.clear();
        return fail();
    }
    ::fchmod(m_fd, mode);
    return true;
}

qint64 ReplacementFile::write(const char *data, qint64 size)
{
    qint64 done = 0;
    qint64 written = 0;
    while (!writeAll(m_fd, data + done, size - done, written)) {
        done += written;
        const int error = errno;
        if ((error != ENOSPC && error != EDQUOT) || !onNoRoom || !onNoRoom()) {
            m_error = error;
            return -1;
        }
    }
    // The disk starts on what is written while the rest is still being made,
    // so the flush at commit() has little left to wait for.
    m_unflushed += size;
    if (m_unflushed >= kWritebackStep) {
        startWriteback(m_fd);
        m_unflushed = 0;
    }
    return size;
}

bool ReplacementFile::seek(qint64 offset, int whence)
{
    return ::lseek(m_fd, offset, whence) >= 0 || fail();
}

qint64 ReplacementFile::position()
{
    const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
    if (at < 0)
        fail();
    return at;
}

bool ReplacementFile::setMode(unsigned mode)
{
    return ::fchmod(m_fd, mode_t(mode)) == 0 || fail();
}

bool ReplacementFile::linkUnnamedFile(QByteArray &tempName)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = workTemplate(m_target);
        tempName.chop(6);
        tempName += QByteArray::number(QRandomGenerator::global()->bounded(1000000)).rightJustified(6, '0');
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, tempName.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return fail();
    }
    return fail();
}

bool ReplacementFile::flush()
{
    if (m_fd < 0)
        return false;
    return Platform::flush(m_fd) || fail();
}

bool ReplacementFile::commit()
{
    if (!flush())
        return false;
    QByteArray name = m_workName;
    if (name.isEmpty() && !linkUnnamedFile(name))
        return false;
    if (::rename(name.constData(), QFile::encodeName(m_target).constData()) != 0) {
        fail();
        ::unlink(name.constData());
        m_workName.clear();
        return false;
    }
    m_workName.clear();
    ::close(m_fd);
    m_fd = -1;
    // The new name lives in the folder's blocks: without this a power cut can undo the rename.
    return syncFolderOf(m_target) || fail();
}

bool ReplacementFile::removeStrandedWorkFiles(const QString &target)
{
    const QFileInfo info(target);
    // Only names made by workTemplate() for this very target.
    const QRegularExpression ours(QStringLiteral("^\\.") + QRegularExpression::escape(info.fileName()) +
                                  QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    bool removed = true;
    const QDir folder(info.path());
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (ours.match(name).hasMatch())
            removed = QFile::remove(folder.filePath(name)) && removed;
    }
    return removed;
}

void ReplacementFile::discard()
{
    if (!m_workName.isEmpty()) {
        ::unlink(m_workName.constData());
        m_workName.clear();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace Platform
