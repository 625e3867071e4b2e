// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ItemCompressor.h"

#include <cerrno>
#include <fcntl.h>
#include <future>
#include <libdeflate.h>
#include <tuple>
#include <utility>
#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QScopeGuard>

#include <isa-l/igzip_lib.h>

#include "platform/Descriptor.h"

namespace Backup {

namespace {

constexpr qint64 kChunk = 256 * 1024;
// Larger results go to the work file.
constexpr qint64 kInMemoryLimit = 1024 * 1024;
// The head of a file deflated quickly to see whether deflating it is worth it,
// and the share of its size the result must stay under.
constexpr qsizetype kSampleSize = 16 * 1024;
constexpr quint32 kWorthwhilePercent = 98;
// Smaller files are read whole and deflated in one call. From this size on
// they are deflated in blocks of kBlock on two threads, each block primed
// with the kWindow bytes before it, so memory does not grow with the file.
constexpr qint64 kBlockwiseFrom = 4 * 1024 * 1024;
constexpr qsizetype kBlock = 1024 * 1024;
constexpr qsizetype kWindow = 32 * 1024;
// Normal: libdeflate's level 6 deflates a mix of files as small as zlib's
// level 6 in about half its time (a little larger on long plain text, smaller
// on tables), but only whole buffers; the blocks of a large file continue one
// stream, which zlib's level 6 does, unprimed libdeflate blocks being larger.
constexpr int kNormalLevel = 6;

// The fast levels trade a little size for speed with ISA-L, whose level 3
// comes close to zlib's level 3 in half its time and whose level 1 is smaller
// than zlib's level 1 in a third of its time.
int isalLevel(DeflationOption level)
{
    return level == DeflationOption::SuperFast ? 1 : 3;
}

[[noreturn]] void failWith(ErrorClass errorClass)
{
    throw ItemFailure{errorClass, errno};
}

// Collects the compressed bytes in memory, then, once past the item's memory
// allowance, in the work file, in pieces of about kInMemoryLimit.
class Sink final
{
public:
    explicit Sink(const WorkSpace &workSpace)
        : m_workFile(workSpace.file)
        , m_memoryLimit(qMin(kInMemoryLimit, workSpace.memoryAllowance))
    {
    }

    void append(const char *bytes, qint64 count)
    {
        m_size += count;
        if (!m_spilling) {
            if (m_data.size() + count <= m_memoryLimit) {
                m_data.append(bytes, count);
                return;
            }
            m_spilling = true;
            m_data.reserve(kInMemoryLimit); // kept from piece to piece
        }
        if (m_data.size() + count <= kInMemoryLimit) {
            m_data.append(bytes, count);
            return;
        }
        spill(m_data.constData(), m_data.size());
        m_data.resize(0);
        if (count >= kInMemoryLimit)
            spill(bytes, count);
        else
            m_data.append(bytes, count);
    }

    void moveInto(CompressedItem &item)
    {
        item.compressedSize = m_size;
        if (m_spilling) {
            spill(m_data.constData(), m_data.size());
            item.workFile = m_workFile;
            item.extents = std::move(m_extents);
        } else {
            m_data.squeeze(); // it waits in memory until the archive is written
            item.data = std::move(m_data);
        }
    }

    qint64 size() const { return m_size; }

private:
    void spill(const char *bytes, qint64 count)
    {
        if (count == 0)
            return;
        SharedWorkFile::Extent written;
        switch (m_workFile->append(bytes, count, written)) {
        case SharedWorkFile::Appended:
            break;
        case SharedWorkFile::NotCreated:
            throw ItemFailure{ErrorClass::FileCreateError, errno, true};
        case SharedWorkFile::NotWritten:
            throw ItemFailure{ErrorClass::InOutError, errno, true};
        }
        if (!m_extents.empty() && m_extents.back().offset + m_extents.back().length == written.offset)
            m_extents.back().length += written.length;
        else
            m_extents.push_back(written);
    }

    std::shared_ptr<SharedWorkFile> m_workFile;
    qint64 m_memoryLimit;
    QByteArray m_data;
    std::vector<SharedWorkFile::Extent> m_extents;
    bool m_spilling = false;
    qint64 m_size = 0;
};

QByteArray readUpTo(QFile &file, qint64 size)
{
    QByteArray data(size, Qt::Uninitialized);
    const qint64 count = file.read(data.data(), size);
    if (count < 0)
        failWith(ErrorClass::InOutError);
    data.truncate(count);
    return data;
}

quint32 crcOf(quint32 crc, const QByteArray &chunk)
{
    return libdeflate_crc32(crc, chunk.constData(), std::size_t(chunk.size()));
}

// A whole file in one call, at the normal level.
QByteArray deflateWhole(const QByteArray &data)
{
    // One compressor per worker thread: it holds large tables, set up once.
    struct Free
    {
        void operator()(libdeflate_compressor *compressor) const { libdeflate_free_compressor(compressor); }
    };
    thread_local const std::unique_ptr<libdeflate_compressor, Free> compressor(
        libdeflate_alloc_compressor(kNormalLevel));
    if (!compressor)
        throw ItemFailure{ErrorClass::Other, ENOMEM};
    QByteArray out(qsizetype(libdeflate_deflate_compress_bound(compressor.get(), std::size_t(data.size()))),
                   Qt::Uninitialized);
    const std::size_t size = libdeflate_deflate_compress(compressor.get(), data.constData(),
                                                         std::size_t(data.size()), out.data(), out.size());
    if (size == 0)
        throw ItemFailure{ErrorClass::Other, 0};
    out.truncate(qsizetype(size));
    return out;
}

// One block of a deflate stream made in pieces, with zlib: primed with the
// data just before it, and ended on a byte boundary unless it is the last, so
// that the pieces put end to end make one stream.
QByteArray zlibBlock(const QByteArray &before, const QByteArray &block, bool last)
{
    z_stream stream = {};
    if (deflateInit2(&stream, kNormalLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw ItemFailure{ErrorClass::Other, 0};
    const auto end = qScopeGuard([&stream] { deflateEnd(&stream); });
    if (!before.isEmpty() &&
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef *>(before.constData()),
                             uInt(before.size())) != Z_OK)
        throw ItemFailure{ErrorClass::Other, 0};
    // Room for the worst case and the flush marker, so one call does it all.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(block.size())) + 64), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.constData()));
    stream.avail_in = uInt(block.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    if (last ? status != Z_STREAM_END : status != Z_OK || stream.avail_in != 0 || stream.avail_out == 0)
        throw ItemFailure{ErrorClass::Other, 0};
    out.truncate(out.size() - qsizetype(stream.avail_out));
    return out;
}

// The same with ISA-L, at a fast level; also a whole file, as a single last block.
QByteArray isalBlock(int level, const QByteArray &before, const QByteArray &block, bool last)
{
    auto stream = std::make_unique<isal_zstream>();
    isal_deflate_init(stream.get());
    const auto levelBuffer = std::make_unique_for_overwrite<quint8[]>(ISAL_DEF_LVL3_DEFAULT);
    stream->level = quint32(level);
    stream->level_buf = levelBuffer.get();
    stream->level_buf_size = ISAL_DEF_LVL3_DEFAULT;
    stream->gzip_flag = IGZIP_DEFLATE;
    stream->end_of_stream = last ? 1 : 0;
    stream->flush = last ? NO_FLUSH : SYNC_FLUSH;
    if (!before.isEmpty() &&
        isal_deflate_set_dict(stream.get(),
                              reinterpret_cast<quint8 *>(const_cast<char *>(before.constData())),
                              quint32(before.size())) != COMP_OK)
        throw ItemFailure{ErrorClass::Other, 0};
    stream->next_in = reinterpret_cast<quint8 *>(const_cast<char *>(block.constData()));
    stream->avail_in = quint32(block.size());
    // Room for the block and some: one call does it unless the data does not
    // deflate at all, and then the output grows.
    QByteArray out(block.size() + block.size() / 8 + 1024, Qt::Uninitialized);
    for (;;) {
        stream->next_out = reinterpret_cast<quint8 *>(out.data()) + stream->total_out;
        stream->avail_out = quint32(out.size()) - stream->total_out;
        if (isal_deflate(stream.get()) != COMP_OK)
            throw ItemFailure{ErrorClass::Other, 0};
        const bool finished = last ? stream->internal_state.state == ZSTATE_END
                                   : stream->avail_in == 0 && stream->avail_out != 0;
        if (finished)
            break;
        out.resize(out.size() * 2);
    }
    out.truncate(qsizetype(stream->total_out));
    return out;
}

QByteArray deflateBlock(DeflationOption level, const QByteArray &before, const QByteArray &block, bool last)
{
    return level == DeflationOption::Normal ? zlibBlock(before, block, last)
                                            : isalBlock(isalLevel(level), before, block, last);
}

// A large file is deflated two blocks at a time, the second on a helper
// thread, so that it keeps both cores busy even when it is the last file left.
// A file that ends sooner than it said gets an empty last block, so the
// stream always ends. Returns the CRC and the number of bytes read.
std::pair<quint32, qint64> deflateInBlocks(QFile &file, DeflationOption level, Sink &sink,
                                           const std::function<void(qint64 read)> &report)
{
    quint32 crc = crcOf(0, {});
    qint64 read = 0;
    QByteArray before;
    for (;;) {
        const QByteArray first = readUpTo(file, kBlock);
        const QByteArray second = first.isEmpty() || file.atEnd() ? QByteArray() : readUpTo(file, kBlock);
        const bool firstIsLast = second.isEmpty();
        const bool secondIsLast = !second.isEmpty() && file.atEnd();
        std::future<QByteArray> secondDeflated;
        if (!second.isEmpty())
            secondDeflated = std::async(std::launch::async, deflateBlock, level, first.right(kWindow),
                                        std::cref(second), secondIsLast);
        const QByteArray firstDeflated = deflateBlock(level, before, first, firstIsLast);
        sink.append(firstDeflated.constData(), firstDeflated.size());
        crc = crcOf(crc, first);
        read += first.size();
        if (firstIsLast)
            break;
        const QByteArray secondBytes = secondDeflated.get();
        sink.append(secondBytes.constData(), secondBytes.size());
        crc = crcOf(crc, second);
        read += second.size();
        report(read);
        if (secondIsLast)
            break;
        before = second.right(kWindow);
    }
    return {crc, read};
}

} // namespace

std::unique_ptr<QIODevice> CompressedItem::openData() const
{
    if (workFile)
        return SharedWorkFile::open(workFile, extents);
    auto buffer = std::make_unique<QBuffer>(const_cast<QByteArray *>(&data));
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

void CompressedItem::dropData()
{
    data = QByteArray();
    if (workFile)
        workFile->release(extents);
    workFile.reset();
    extents = {};
}

CompressedItem compressItem(const QByteArray &path, DeflationOption level, const WorkSpace &workSpace,
                            const std::function<void(int percent)> &progress)
{
    errno = 0;
    Platform::Descriptor opened = Platform::Descriptor::open(path, O_RDONLY);
    if (!opened.isOpen())
        failWith(ErrorClass::FileOpenError);
    QFile file;
    if (!file.open(opened.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        failWith(ErrorClass::FileOpenError);
    opened.release(); // the file closes it from here
    const std::optional<struct stat> status = Platform::statusOf(file.handle());
    if (!status)
        failWith(ErrorClass::FileOpenError);
    const struct stat &info = *status;

    CompressedItem item;
    item.level = level;
    item.modified = info.st_mtime;
    item.mode = info.st_mode;
    const qint64 expected = file.size();
    const auto report = [&](qint64 read) {
        if (progress)
            progress(expected > 0 ? int(qMin<qint64>(100, read * 100 / expected)) : 100);
    };
    const auto deflatedOrNot = [&](Sink &deflated) {
        if (deflated.size() >= item.size)
            return false;
        item.deflated = true;
        deflated.moveInto(item);
        return true;
    };

    if (expected < kBlockwiseFrom) {
        // Read whole, then deflated, or stored from the same bytes.
        QByteArray data;
        data.reserve(expected);
        for (QByteArray chunk = readUpTo(file, kChunk); !chunk.isEmpty(); chunk = readUpTo(file, kChunk)) {
            data.append(chunk);
            report(data.size());
        }
        item.size = data.size();
        item.crc = crcOf(crcOf(0, {}), data);
        if (looksCompressible(data)) {
            Sink deflated(workSpace);
            const QByteArray packed = level == DeflationOption::Normal
                                          ? deflateWhole(data)
                                          : isalBlock(isalLevel(level), {}, data, true);
            deflated.append(packed.constData(), packed.size());
            if (deflatedOrNot(deflated))
                return item;
        }
        Sink stored(workSpace);
        stored.append(data.constData(), data.size());
        stored.moveInto(item);
        return item;
    }

    QByteArray chunk = readUpTo(file, kChunk);
    if (looksCompressible(chunk)) {
        if (!file.seek(0))
            failWith(ErrorClass::InOutError);
        Sink deflated(workSpace);
        std::tie(item.crc, item.size) = deflateInBlocks(file, level, deflated, report);
        if (deflatedOrNot(deflated))
            return item;
        // Deflating did not help after all: store the bytes as they are, read again.
        if (!file.seek(0))
            failWith(ErrorClass::InOutError);
        chunk = readUpTo(file, kChunk);
    }

    Sink stored(workSpace);
    quint32 crc = crcOf(0, {});
    qint64 read = 0;
    for (; !chunk.isEmpty(); chunk = readUpTo(file, kChunk)) {
        read += chunk.size();
        crc = crcOf(crc, chunk);
        stored.append(chunk.constData(), chunk.size());
        report(read);
    }
    item.size = read;
    item.crc = crc;
    stored.moveInto(item);
    return item;
}

bool looksCompressible(const QByteArray &head)
{
    // Pictures, videos and archives are already compressed: a quick deflate
    // of a sample of the head tells them apart without deflating them whole.
    // ISA-L's level 1 without a stream: zlib set up a stream per sample, and
    // for thousands of small files that cost as much as a tenth of the backup.
    const auto sampleSize = quint32(qMin<qsizetype>(head.size(), kSampleSize));
    if (sampleSize < kSampleSize / 4)
        return true; // too little to judge, and cheap to try
    thread_local const auto levelBuffer = std::make_unique_for_overwrite<quint8[]>(ISAL_DEF_LVL1_DEFAULT);
    thread_local QByteArray packed(kSampleSize, Qt::Uninitialized);
    isal_zstream stream;
    isal_deflate_stateless_init(&stream);
    stream.level = 1;
    stream.level_buf = levelBuffer.get();
    stream.level_buf_size = ISAL_DEF_LVL1_DEFAULT;
    stream.gzip_flag = IGZIP_DEFLATE;
    stream.end_of_stream = 1;
    stream.next_in = reinterpret_cast<quint8 *>(const_cast<char *>(head.constData()));
    stream.avail_in = sampleSize;
    // Output room below the sample's size: data that does not fit did not shrink.
    stream.next_out = reinterpret_cast<quint8 *>(packed.data());
    stream.avail_out = sampleSize * kWorthwhilePercent / 100;
    return isal_deflate_stateless(&stream) == COMP_OK &&
           stream.total_out * 100 < sampleSize * kWorthwhilePercent;
}

} // namespace Backup
