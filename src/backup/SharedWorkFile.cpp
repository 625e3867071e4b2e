// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/SharedWorkFile.h"

#include <cerrno>

#include "platform/FileSpace.h"

namespace Backup {

namespace {

// Reads the extents of an item one after another, as one sequential device.
class ExtentReader final : public QIODevice
{
public:
    ExtentReader(std::shared_ptr<SharedWorkFile> file, std::vector<SharedWorkFile::Extent> extents)
        : m_file(std::move(file))
        , m_extents(std::move(extents))
    {
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 total = 0;
        while (total < maxSize && m_index < m_extents.size()) {
            const SharedWorkFile::Extent &extent = m_extents[m_index];
            const qint64 wanted = qMin(maxSize - total, extent.length - m_offset);
            const qint64 count = m_file->read(extent.offset + m_offset, data + total, wanted);
            if (count <= 0)
                return -1; // the file is shorter than what was written to it
            total += count;
            m_offset += count;
            if (m_offset == extent.length) {
                ++m_index;
                m_offset = 0;
            }
        }
        return total;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::shared_ptr<SharedWorkFile> m_file;
    std::vector<SharedWorkFile::Extent> m_extents;
    std::size_t m_index = 0;
    qint64 m_offset = 0; // within the current extent
};

} // namespace

SharedWorkFile::SharedWorkFile(const QString &folder)
    // Made here, on the owner's thread, though opened by whichever worker
    // first needs it.
    : m_file(folder + QStringLiteral("/.kestrivane-XXXXXX"))
{
}

SharedWorkFile::Outcome SharedWorkFile::append(const char *bytes, qint64 count, Extent &written)
{
    std::lock_guard lock(m_mutex);
    if (!m_file.isOpen()) {
        errno = 0;
        if (!m_file.open())
            return NotCreated;
    }
    errno = 0;
    // Flushed at once, so that a full disk fails the piece that did not fit.
    // A short write leaves bytes past the end; the next piece overwrites them.
    if (!m_file.seek(m_end) || m_file.write(bytes, count) != count || !m_file.flush())
        return NotWritten;
    written = {m_end, count};
    m_end += count;
    return Appended;
}

qint64 SharedWorkFile::read(qint64 offset, char *bytes, qint64 count)
{
    std::lock_guard lock(m_mutex);
    if (!m_file.isOpen() || !m_file.seek(offset))
        return -1;
    return m_file.read(bytes, count);
}

void SharedWorkFile::release(const std::vector<Extent> &extents)
{
    std::lock_guard lock(m_mutex);
    if (!m_file.isOpen())
        return;
    for (const Extent &extent : extents) {
        if (!Platform::releaseFileRange(m_file.handle(), extent.offset, extent.length))
            return;
    }
}

std::unique_ptr<QIODevice> SharedWorkFile::open(std::shared_ptr<SharedWorkFile> file,
                                                std::vector<Extent> extents)
{
    auto reader = std::make_unique<ExtentReader>(std::move(file), std::move(extents));
    reader->open(QIODevice::ReadOnly);
    return reader;
}

} // namespace Backup
