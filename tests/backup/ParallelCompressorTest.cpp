// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ParallelCompressor.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "support/OpenFiles.h"
#include "support/QtPrinters.h"

using Backup::CompressedItem;
using Backup::DeflationOption;
using Backup::ItemFailure;
using Backup::ParallelCompressor;

namespace {

QByteArray noise(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// Lower-case letters and blanks drawn at random: deflates to about 60%, so a
// large file of them still needs several pieces of work file.
QByteArray letters(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes) {
        const int draw = int(random.bounded(27));
        c = draw == 26 ? ' ' : char('a' + draw);
    }
    return bytes;
}

// Files of given contents in a temporary folder, in the order they were added.
struct SourceFiles
{
    QTemporaryDir folder;
    std::vector<QByteArray> paths;
    QList<QByteArray> contents;

    void add(const QByteArray &bytes)
    {
        paths.push_back(QFile::encodeName(folder.filePath(QStringLiteral("f%1").arg(paths.size()))));
        QFile file(QFile::decodeName(paths.back()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        contents << bytes;
    }
};

QByteArray inflated(const QByteArray &deflated, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    z_stream stream = {};
    EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(deflated.constData()));
    stream.avail_in = uInt(deflated.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(stream.avail_in, 0u);
    out.truncate(out.size() - qsizetype(stream.avail_out));
    inflateEnd(&stream);
    return out;
}

} // namespace

// Large and small, compressible or not, read back in order from memory or
// from the work file: the bytes are the file's own, whatever the budget.
TEST(ParallelCompressor, DataReadsBackWholeFromMemoryOrFromOneSharedWorkFile)
{
    SourceFiles source;
    source.add(letters(5 * 1024 * 1024 + 123, 1)); // deflated in blocks
    source.add(noise(3 * 1024 * 1024, 2));         // stored, in several pieces
    for (int i = 0; i < 30; ++i)
        source.add(i % 3 == 0 ? noise(20000 + i, 10 + i) : letters(1000 * i, 10 + i));
    source.add(QByteArray());

    // Results over 1 MiB always wait in the work file; smaller ones in memory
    // while the budget lasts.
    struct Case
    {
        const char *name;
        qint64 memoryBudget;
        bool smallOnesInWorkFile;
    };
    for (const Case &c : {Case{"no memory", 0, true}, Case{"ample memory", 256 * 1024 * 1024, false}}) {
        QTemporaryDir work;
        std::vector<std::unique_ptr<CompressedItem>> items(source.paths.size());
        ParallelCompressor(DeflationOption::Normal, work.path(), c.memoryBudget)
            .run(
                source.paths, [](std::size_t, int) {},
                [&](std::size_t index, std::unique_ptr<CompressedItem> item,
                    std::optional<ItemFailure> failure) {
                    EXPECT_FALSE(failure.has_value()) << c.name << ' ' << index;
                    items[index] = std::move(item);
                });

        const QStringList workFiles = openFilesIn(work.path());
        ASSERT_EQ(workFiles.size(), 1) << c.name;
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_TRUE(items[i]) << c.name << ' ' << i;
            const CompressedItem &item = *items[i];
            const bool inWorkFile =
                item.compressedSize > 1024 * 1024 || (c.smallOnesInWorkFile && item.compressedSize > 0);
            EXPECT_EQ(item.data.isEmpty(), inWorkFile || item.compressedSize == 0) << c.name << ' ' << i;
            EXPECT_EQ(item.workFile, inWorkFile ? items[1]->workFile : nullptr) << c.name << ' ' << i;
            const std::unique_ptr<QIODevice> device = item.openData();
            ASSERT_TRUE(device) << c.name << ' ' << i;
            const QByteArray stored = device->readAll();
            EXPECT_EQ(stored.size(), item.compressedSize) << c.name << ' ' << i;
            const QByteArray original = item.deflated ? inflated(stored, item.size) : stored;
            EXPECT_TRUE(original == source.contents[qsizetype(i)]) << c.name << ' ' << i;
            EXPECT_EQ(item.crc, quint32(crc32(0, reinterpret_cast<const Bytef *>(original.constData()),
                                              uInt(original.size()))))
                << c.name << ' ' << i;
        }
        EXPECT_TRUE(items[0]->deflated && items[0]->compressedSize > 2 * 1024 * 1024) << c.name;
        EXPECT_FALSE(items[1]->deflated) << c.name;

        // Data read for the last time gives its disk space back; the work
        // file goes with the last item that needs it.
        const qint64 before = allocatedBytes(workFiles.first());
        items[1]->dropData();
        EXPECT_LE(allocatedBytes(workFiles.first()), before - 3 * 1024 * 1024 + 64 * 1024) << c.name;
        items.clear();
        EXPECT_TRUE(openFilesIn(work.path()).isEmpty()) << c.name;
        EXPECT_TRUE(QDir(work.path()).isEmpty()) << c.name;
    }
}

// Each level has its own deflater for whole files and for the blocks of a large
// one: each result is one raw deflate stream that zlib reads back whole, with
// the file's CRC; data that does not deflate is stored as it is.
TEST(ParallelCompressor, EachLevelMakesOneStreamPerFileThatInflatesBack)
{
    SourceFiles source;
    source.add(letters(30000, 1));                  // whole
    source.add(letters(4 * 1024 * 1024 - 1, 2));    // whole, the largest
    source.add(letters(6 * 1024 * 1024 + 4321, 3)); // blocks: three pairs, the last one short
    source.add(letters(5 * 1024 * 1024, 4) + noise(1024 * 1024, 5)); // blocks, the last one does not deflate
    source.add(noise(100000, 6));                                    // stored
    source.add(QByteArray(1, 'x'));

    for (const DeflationOption level :
         {DeflationOption::Normal, DeflationOption::Fast, DeflationOption::SuperFast}) {
        SCOPED_TRACE(int(level));
        QTemporaryDir work;
        std::vector<std::unique_ptr<CompressedItem>> items(source.paths.size());
        ParallelCompressor(level, work.path(), 64 * 1024 * 1024)
            .run(
                source.paths, [](std::size_t, int) {},
                [&](std::size_t index, std::unique_ptr<CompressedItem> item,
                    std::optional<ItemFailure> failure) {
                    EXPECT_FALSE(failure.has_value()) << index;
                    items[index] = std::move(item);
                });
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_TRUE(items[i]) << i;
            const CompressedItem &item = *items[i];
            EXPECT_EQ(item.level, level);
            EXPECT_EQ(item.deflated, i < 4) << i;
            const QByteArray stored = item.openData()->readAll();
            EXPECT_EQ(stored.size(), item.compressedSize) << i;
            const QByteArray original = item.deflated ? inflated(stored, item.size) : stored;
            EXPECT_TRUE(original == source.contents[qsizetype(i)]) << i;
            EXPECT_EQ(item.crc, quint32(crc32(0, reinterpret_cast<const Bytef *>(original.constData()),
                                              uInt(original.size()))))
                << i;
        }
    }
}
