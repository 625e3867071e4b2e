// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ZipAppender.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "ArchiveCheck.h"
#include "archive/CentralDirectory.h"
#include "backup/AppendJournal.h"
#include "backup/ArchiveIndex.h"
#include "backup/DosDateTime.h"

using namespace Backup;

namespace {

// Passed to ArchiveIndex::read as its flag and never changed.
const std::atomic<bool> kGoOn{false};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file open for writing at its end, as the appender's output.
class Output
{
public:
    // O_APPEND makes every write land at the current end, so appended entries follow the bytes
    // already in the archive.
    explicit Output(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644))
    {
        EXPECT_GE(m_fd, 0);
    }
    ~Output() { ::close(m_fd); }
    ZipAppender::Write write()
    {
        // A short or failed write throws AppendError with errno, which is how the appender sees a
        // write failure.
        return [this](const char *data, qint64 size) {
            if (::write(m_fd, data, size_t(size)) != size)
                throw AppendError{errno};
        };
    }

private:
    int m_fd;
};

class ZipAppenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = dir.path() + QStringLiteral("/source");
        QDir().mkpath(source);
        archive = dir.path() + QStringLiteral("/archive.zip");
        // A single work file is shared by every item compressed in a test.
        workFile = std::make_shared<SharedWorkFile>(dir.path());
    }

    QString makeFile(const QString &name, const QByteArray &data)
    {
        const QString path = source + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }

    CompressedItem item(const QString &path)
    {
        // Compresses one file at the normal level, with the shared work file and a 1 << 20 value
        // as its parameters.
        return compressItem(QFile::encodeName(path), DeflationOption::Normal, {workFile, 1 << 20}, {});
    }

    void add(ZipAppender &appender, const QString &name)
    {
        const QString path = source + QLatin1Char('/') + name;
        const QByteArray stored = name.toUtf8();
        // The flag is true only when the UTF-8 name differs from its Latin-1 bytes. It is false
        // for texte.txt and true for été/résumé.txt, which the listing shows as bit 11 (2048).
        appender.add(stored, stored != name.toLatin1(), item(path), dosDateTime(QDateTime::currentDateTime()),
                     0);
    }

    // Entry name, general purpose flags, and whether its data is the file's.
    QString pythonListing()
    {
        // Prints each entry's name, bit 11 of its flags, its method (8 deflated, 0 stored), and
        // whether its data equals the source file.
        const ToolResult listed = runPythonTool(QStringLiteral(R"(
import sys, zipfile
for i in zipfile.ZipFile(sys.argv[1]).infolist():
    with zipfile.ZipFile(sys.argv[1]).open(i) as entry:
        same = entry.read() == open(sys.argv[2] + '/' + i.filename, 'rb').read()
    print(i.filename, i.flag_bits & 0x800, i.compress_type, same)
)"),
                                                archive, source);
        EXPECT_EQ(listed.exitCode, 0) << qPrintable(listed.output);
        return listed.output;
    }

    // Repeated text compresses well, while noise does not.
    static QByteArray text() { return QByteArray("Lettre à Alice, ligne après ligne.\n").repeated(500); }
    static QByteArray noise(int size)
    {
        QByteArray data(size, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(data.data()), size / 4);
        return data;
    }

    QTemporaryDir dir;
    QString source;
    QString archive;
    std::shared_ptr<SharedWorkFile> workFile;
};

TEST_F(ZipAppenderTest, NewArchiveIsReadByTheFourReaders)
{
    for (const auto &[name, data] : {std::pair{QStringLiteral("texte.txt"), text()},
                                     std::pair{QStringLiteral("bruit.bin"), noise(300000)},
                                     std::pair{QStringLiteral("vide.txt"), QByteArray()},
                                     std::pair{QStringLiteral("été/résumé.txt"), text()}})
        makeFile(name, data);
    {
        Output out(archive);
        // Base offset 0: the archive starts with the appender's first entry.
        ZipAppender appender(out.write(), 0, dir.path());
        for (const QString name : {"texte.txt", "bruit.bin", "vide.txt", "été/résumé.txt"})
            add(appender, name);
        // Entries come first, then beginDirectory, then any kept records, then finish. The later
        // tests keep this order.
        appender.beginDirectory();
        appender.finish();
    }
    // An empty string means every check by the shared reader passed.
    EXPECT_EQ(readBackFailures(archive), QString());
    // Deflated text, stored noise and empty file; bit 11 only on the name that needs it.
    EXPECT_EQ(pythonListing(), QStringLiteral("texte.txt 0 8 True\nbruit.bin 0 0 True\nvide.txt 0 0 True\n"
                                              "été/résumé.txt 2048 8 True\n"));
}

TEST_F(ZipAppenderTest, AppendLeavesTheArchiveBeforeItUntouched)
{
    makeFile(QStringLiteral("garde.txt"), text());
    makeFile(QStringLiteral("change.txt"), text());
    // An archive from another writer, with its own directory.
    const ToolResult made = runPythonTool(QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for name in ('garde.txt', 'change.txt'):
        z.write(sys.argv[2] + '/' + name, name)
)"),
                                          archive, source);
    ASSERT_EQ(made.exitCode, 0) << qPrintable(made.output);
    const QByteArray before = bytesOf(archive);

    makeFile(QStringLiteral("change.txt"), "autre texte");
    makeFile(QStringLiteral("nouveau.txt"), text());
    {
        const int fd = ::open(QFile::encodeName(archive).constData(), O_RDONLY);
        ArchiveIndex index;
        ASSERT_TRUE(index.read(fd, kGoOn));
        // A freshly written archive has no dead space.
        EXPECT_EQ(index.deadBytes(), 0u);
        // The fixed local header is 30 bytes and "change.txt" is 10 bytes, so a live span above 40
        // must include data.
        EXPECT_GT(index.liveSpan("change.txt"), 30u + 10u); // header and name, then data
        index.supersede("change.txt");
        EXPECT_EQ(index.liveSpan("change.txt"), 0u);
        Output out(archive);
        // The base offset is the old size, so the new entries' offsets point past the untouched
        // prefix.
        ZipAppender appender(out.write(), quint64(before.size()), dir.path());
        add(appender, QStringLiteral("change.txt"));
        add(appender, QStringLiteral("nouveau.txt"));
        appender.beginDirectory();
        // Old directory records are copied for the entries that were not replaced, so garde.txt
        // stays listed from its original header.
        ASSERT_TRUE(
            Archive::forEachCentralRecord(fd, index.location(), [&](const Archive::CentralRecord &record) {
                if (!index.superseded(record.name))
                    appender.keepRecord(record.bytes);
            }));
        appender.finish();
        ::close(fd);
    }
    EXPECT_EQ(bytesOf(archive).left(before.size()), before);
    EXPECT_EQ(readBackFailures(archive), QString());
    // "autre texte" is too short to gain from deflate, so it is stored (method 0).
    EXPECT_EQ(pythonListing(),
              QStringLiteral("garde.txt 0 8 True\nchange.txt 0 0 True\nnouveau.txt 0 8 True\n"));

    // The next update finds the old directory and the old entry dead.
    const int fd = ::open(QFile::encodeName(archive).constData(), O_RDONLY);
    ArchiveIndex index;
    ASSERT_TRUE(index.read(fd, kGoOn));
    ::close(fd);
    EXPECT_EQ(index.location().entries, 3u);
    // The old change.txt entry and the old directory are dead, while garde.txt is still live, so
    // the dead space falls between half and all of the old size.
    EXPECT_GT(index.deadBytes(), quint64(before.size() / 2));
    EXPECT_LT(index.deadBytes(), quint64(before.size()));
}

TEST_F(ZipAppenderTest, MoreThan65535EntriesGetZip64EndRecords)
{
    // 70000 entries are more than the 16-bit entry count of the classic end record can hold.
    constexpr int kEntries = 70000;
    {
        Output out(archive);
        ZipAppender appender(out.write(), 0, dir.path());
        // A prebuilt one-byte item avoids compressing 70000 files.
        CompressedItem tiny;
        tiny.data = "x";
        tiny.size = tiny.compressedSize = 1;
        tiny.crc = 0x8CDC1683; // of "x"
        for (int i = 0; i < kEntries; ++i)
            appender.add("d" + QByteArray::number(i / 1000) + "/f" + QByteArray::number(i), false, tiny,
                         dosDateTime(QDateTime::currentDateTime()), 0);
        appender.beginDirectory();
        appender.finish();
    }
    EXPECT_EQ(readBackFailures(archive), QString());
    const int fd = ::open(QFile::encodeName(archive).constData(), O_RDONLY);
    const std::optional<Archive::DirectoryLocation> location = Archive::locateCentralDirectory(fd);
    ::close(fd);
    ASSERT_TRUE(location);
    // The count of 70000 can only be read back from the zip64 end records.
    EXPECT_EQ(location->entries, quint64(kEntries));
}

// A deflate stream of `size` zeros (a whole number of MiB), built in
// milliseconds: one MiB of zeros deflated with a full flush ends on a byte
// boundary and refers to nothing before it, so that piece repeated, then an
// empty final block, inflates to the whole. The CRC is combined, not computed
// over the zeros.
CompressedItem deflatedZeros(qint64 size)
{
    constexpr qint64 kPiece = 1024 * 1024;
    const QByteArray zeros(kPiece, '\0');
    QByteArray piece(kPiece, Qt::Uninitialized);
    QByteArray end(16, Qt::Uninitialized);
    z_stream stream = {};
    // Level 1 and negative window bits give raw deflate with no zlib header, as ZIP entries hold.
    EXPECT_EQ(deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
    stream.avail_in = uInt(zeros.size());
    stream.next_out = reinterpret_cast<Bytef *>(piece.data());
    stream.avail_out = uInt(piece.size());
    // avail_in at 0 shows that the whole MiB was consumed into the 1 MiB output buffer.
    EXPECT_EQ(deflate(&stream, Z_FULL_FLUSH), Z_OK);
    EXPECT_EQ(stream.avail_in, 0u);
    piece.resize(piece.size() - qsizetype(stream.avail_out));
    stream.next_out = reinterpret_cast<Bytef *>(end.data());
    stream.avail_out = uInt(end.size());
    // With no input left, Z_FINISH writes only the empty final block, which fits in 16 bytes.
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    end.resize(end.size() - qsizetype(stream.avail_out));
    deflateEnd(&stream);

    const uLong pieceCrc =
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(zeros.constData()), uInt(zeros.size()));
    CompressedItem item;
    item.size = size;
    item.deflated = true;
    item.crc = quint32(crc32(0, nullptr, 0));
    item.data.reserve(qsizetype(size / kPiece) * piece.size() + end.size());
    // The loop appends size / kPiece pieces, so the size is only right for whole MiB.
    for (qint64 done = 0; done < size; done += kPiece) {
        item.data.append(piece);
        // Each step extends the CRC by one piece of kPiece zeros without reading any data.
        item.crc = quint32(crc32_combine(item.crc, pieceCrc, kPiece));
    }
    item.data.append(end);
    item.compressedSize = item.data.size();
    return item;
}

// The stream the next test stores is what it claims: zlib inflates it to the
// zeros, and the CRC is theirs.
TEST(DeflatedZeros, InflatesToItsSizeOfZeros)
{
    constexpr qint64 kSize = 3 * 1024 * 1024;
    const CompressedItem item = deflatedZeros(kSize);
    // The buffer is one byte larger and prefilled with 'x', so inflating past kSize would show in
    // the compare.
    QByteArray inflated(kSize + 1, 'x');
    z_stream stream = {};
    ASSERT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(item.data.constData()));
    stream.avail_in = uInt(item.data.size());
    stream.next_out = reinterpret_cast<Bytef *>(inflated.data());
    stream.avail_out = uInt(inflated.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    // No bytes are left after the final block.
    EXPECT_EQ(stream.avail_in, 0u);
    inflateEnd(&stream);
    inflated.resize(qsizetype(stream.total_out));
    EXPECT_EQ(inflated, QByteArray(kSize, '\0'));
    EXPECT_EQ(item.crc,
              quint32(crc32(0, reinterpret_cast<const Bytef *>(inflated.constData()), uInt(kSize))));
}

// The archive is sparse and costs no disk: its entries after the first lie
// past a hole of 4.5 GiB, as after much dead space, and one of them holds
// 4.5 GiB of zeros. The readers list every entry and test the small ones.
TEST_F(ZipAppenderTest, SizesAndOffsetsPast4GiBGetZip64Fields)
{
    // 4608 MiB is 4.5 GiB, past the 4096 MiB that 32-bit size and offset fields can hold.
    constexpr qint64 kHuge = 4608LL * 1024 * 1024;
    makeFile(QStringLiteral("petit.txt"), text());
    makeFile(QStringLiteral("après.txt"), text());
    {
        Output out(archive);
        ZipAppender appender(out.write(), 0, dir.path());
        add(appender, QStringLiteral("petit.txt"));
        appender.beginDirectory();
        appender.finish();
    }
    const int fd = ::open(QFile::encodeName(archive).constData(), O_RDWR);
    ArchiveIndex index;
    // The index is read before the file is extended, because afterwards the directory is no longer
    // at the end of the file.
    ASSERT_TRUE(index.read(fd, kGoOn));
    // Extending the file leaves a hole, which costs no disk. The old directory stays at its
    // offset.
    ASSERT_EQ(::ftruncate(fd, kHuge), 0);
    {
        Output out(archive);
        // The appender starts writing at the end of the hole.
        ZipAppender appender(out.write(), quint64(kHuge), dir.path());
        appender.add("gros.bin", false, deflatedZeros(kHuge), dosDateTime(QDateTime::currentDateTime()), 0);
        add(appender, QStringLiteral("après.txt"));
        appender.beginDirectory();
        ASSERT_TRUE(
            Archive::forEachCentralRecord(fd, index.location(), [&](const Archive::CentralRecord &record) {
                // petit.txt's record is copied from the old directory, which still lies before the
                // hole.
                appender.keepRecord(record.bytes);
            }));
        appender.finish();
    }

    std::vector<Archive::CentralRecord> records;
    const std::optional<Archive::DirectoryLocation> location = Archive::locateCentralDirectory(fd);
    ASSERT_TRUE(location);
    // The new directory lies past the hole, so its own offset also needs zip64.
    EXPECT_GT(location->offset, quint64(kHuge));
    ASSERT_TRUE(Archive::forEachCentralRecord(
        fd, *location, [&](const Archive::CentralRecord &record) { records.push_back(record); }));
    ::close(fd);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].localHeaderOffset, 0u);
    EXPECT_EQ(records[1].name, "gros.bin");
    EXPECT_EQ(records[1].size, quint64(kHuge));
    // gros.bin starts at exactly kHuge, the first byte written after the hole.
    EXPECT_EQ(records[1].localHeaderOffset, quint64(kHuge));
    EXPECT_GT(records[2].localHeaderOffset, quint64(kHuge));

    const QStringList small = {QStringLiteral("petit.txt"), QStringLiteral("après.txt")};
    // Only the two small entries are tested, so the tools never inflate 4.5 GiB.
    EXPECT_EQ(runTool(QStringLiteral("unzip"), QStringList{QStringLiteral("-tqq"), archive} + small).exitCode,
              0);
    EXPECT_EQ(runTool(QStringLiteral("7z"), QStringList{QStringLiteral("t"), archive} + small).exitCode, 0);
    const ToolResult zipinfo = runTool(QStringLiteral("zipinfo"), {QStringLiteral("-v"), archive});
    EXPECT_TRUE(zipinfo.output.contains(QStringLiteral("%1 bytes").arg(kHuge))) << qPrintable(zipinfo.output);
    // Python reads only entries under 4 GiB and prints "-" for the large one.
    const ToolResult listed = runPythonTool(QStringLiteral(R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
for i in z.infolist():
    small = i.file_size < 2**32
    print(i.filename, i.file_size, i.header_offset, z.read(i) == open(sys.argv[2] + '/' + i.filename, 'rb').read() if small else '-')
)"),
                                            archive, source);
    EXPECT_EQ(listed.output, QStringLiteral("petit.txt %1 0 True\ngros.bin %2 %2 -\naprès.txt %1 %3 True\n")
                                 .arg(text().size())
                                 .arg(kHuge)
                                 .arg(records[2].localHeaderOffset))
        << qPrintable(listed.output);
}

TEST_F(ZipAppenderTest, RecoveryCutsAnInterruptedAppendOff)
{
    const QByteArray original = text();
    for (const QString name : {"a.zip", "b.zip"}) {
        QFile file(dir.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    const QString a = dir.path() + QStringLiteral("/a.zip");
    const QString b = dir.path() + QStringLiteral("/b.zip");
    // a: the journal is safe and part of the tail is written.
    ASSERT_TRUE(AppendJournal::begin(a, quint64(original.size())));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/.a.zip.kvjournal")));
    {
        QFile file(a);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // The unfinished tail of an append that never finished.
        file.write(noise(100000));
    }
    // b: killed while its journal was written; nothing was appended yet.
    ASSERT_TRUE(AppendJournal::begin(b, quint64(original.size())));
    // Cut to 7 bytes, the journal is torn, as if the process was killed while writing it.
    ASSERT_TRUE(QFile::resize(AppendJournal::pathFor(b), 7));

    // Both archives are restored: a is cut back to its recorded length, and b, which had nothing
    // appended, stays as it was.
    for (const QString &archive : {a, b})
        EXPECT_EQ(AppendJournal::recover(archive), AppendJournal::Recovery::Restored);
    EXPECT_EQ(bytesOf(a), original);
    EXPECT_EQ(bytesOf(b), original);
    // Recovery removes every journal.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.kvjournal")}, QDir::Files | QDir::Hidden),
              QStringList());
    // Without a journal, a second recovery has nothing to do.
    EXPECT_EQ(AppendJournal::recover(a), AppendJournal::Recovery::NothingToDo);

    // A finished append keeps its tail.
    ASSERT_TRUE(AppendJournal::begin(a, quint64(original.size())));
    {
        QFile file(a);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("suite");
        // Flushed so that the tail is in the file before finish marks the append as complete.
        file.flush();
        ASSERT_TRUE(AppendJournal::finish(a, file.handle()));
    }
    EXPECT_EQ(AppendJournal::recover(a), AppendJournal::Recovery::NothingToDo);
    // Once the append is finished, recovery keeps the tail.
    EXPECT_EQ(bytesOf(a), original + "suite");
}

} // namespace
