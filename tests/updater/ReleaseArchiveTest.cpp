// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "updater/ReleaseArchive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "UpdatePeers.h"
#include "support/QtPrinters.h"
#include "updater/UpdateError.h"

namespace {

using Kind = Updater::UpdateError::Kind;

// The whole contents of a file, or an empty array when it cannot be opened.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes any missing parent folders first; rights are set after closing and only when some are
// given, so the default leaves the file's rights as created.
void write(const QString &path, const QByteArray &bytes, QFile::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    if (permissions)
        file.setPermissions(permissions);
}

// An installation folder inside a folder of its own, so that a file written
// beside the installation shows as well.
class ReleaseArchiveTest : public ::testing::Test
{
protected:
    // Each test starts from an executable old program and a help page readable by owner and group
    // only, so a replacement shows in both contents and rights.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        write(folder + QStringLiteral("/Kestrivane"), "old program",
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(folder + QStringLiteral("/Kestrivane.html"), "old help", QFile::ReadOwner | QFile::ReadGroup);
    }

    // Builds the archive from entries and installs it, collecting each percent when a list is
    // given; success gives nullopt, an archive that could not be written gives Kind::File, and an
    // UpdateError gives its kind with its detail kept in lastDetail.
    std::optional<Kind> install(const QList<ZipEntry> &entries, QList<int> *percents = nullptr)
    {
        if (!writeZip(archive, entries))
            return Kind::File;
        try {
            Updater::installRelease(archive, folder, [percents](int percent) {
                if (percents)
                    percents->append(percent);
            });
            return std::nullopt;
        } catch (const Updater::UpdateError &error) {
            lastDetail = error.detail();
            return error.kind();
        }
    }

    // Declared first, so that folder and archive below can take their paths from it; both lie
    // inside it.
    QTemporaryDir outer;
    QString folder = outer.filePath(QStringLiteral("installation"));
    QString archive = outer.filePath(QStringLiteral("Kestrivane.zip"));
    QString lastDetail;
};

TEST_F(ReleaseArchiveTest, ReplacesFilesCreatesFoldersAndKeepsRights)
{
    QList<int> percents;
    const QByteArray program = QByteArray(200000, 'p') + "new program";
    // The entries hold a file over 200,000 bytes, a read-only file, a folder entry with no data, a
    // file in a new subfolder, and a name with a leading "./" that must land at the top of the
    // installation.
    EXPECT_EQ(install({{QStringLiteral("Kestrivane"), program, 0755},
                       {QStringLiteral("Kestrivane.html"), "new help", 0444},
                       {QStringLiteral("lang/"), {}, 0755},
                       {QStringLiteral("lang/fr/lang.ini"), "[FRANCAIS]\r\n", 0644},
                       {QStringLiteral("./Update"), "new updater", 0755}},
                      &percents),
              std::nullopt)
        << lastDetail.toStdString();

    EXPECT_EQ(readAll(folder + QStringLiteral("/Kestrivane")), program);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Kestrivane")).isExecutable());
    // The read-only help page is replaced, and read-only it stays.
    EXPECT_EQ(readAll(folder + QStringLiteral("/Kestrivane.html")), "new help");
    // The bits for the current user follow the process's own access, and root may write
    // everything, so they are masked away before comparing with 0444.
    const QFile::Permissions ownRights =
        QFile::ReadUser | QFile::WriteUser | QFile::ExeUser; // root writes all
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/Kestrivane.html")).permissions() & ~ownRights,
              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(readAll(folder + QStringLiteral("/lang/fr/lang.ini")), "[FRANCAIS]\r\n");
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Update")).isExecutable());
    // No work file is left beside the installed ones.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.last(), 100);
    // The order is checked only up to the first 100, which must also be the last value.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.begin() + percents.indexOf(100)));
}

TEST_F(ReleaseArchiveTest, RefusesTheWholeArchiveForANameThatLeavesTheFolder)
{
    // A folder of the installation that links to a folder outside it.
    ASSERT_TRUE(QDir().mkpath(outer.filePath(QStringLiteral("elsewhere"))));
    // docs inside the installation becomes a symbolic link to elsewhere, which lies beside the
    // installation in outer.
    ASSERT_TRUE(QFile::link(outer.filePath(QStringLiteral("elsewhere")), folder + QStringLiteral("/docs")));

    const struct
    {
        ZipEntry entry;
        const char *why;
    } cases[] = {
        {{QStringLiteral("../x"), "outside"}, "parent folder"},
        {{QStringLiteral("lang/../../x"), "outside"}, "parent folder further in"},
        {{QStringLiteral("/tmp/kestrivane-absolute-entry"), "outside"}, "absolute name"},
        {ZipEntry::link(QStringLiteral("Kestrivane.html"), "/etc/passwd"), "symbolic link"},
        {{QStringLiteral("docs/notes.txt"), "outside"}, "through a linked folder"},
    };
    // The whole of outer is taken, so a file written through a link, a parent name or beside the
    // installation would show.
    const auto outside = snapshot(outer.path());
    for (const auto &c : cases) {
        // A good entry before the bad one shows that nothing is written before the whole is checked.
        EXPECT_EQ(install({{QStringLiteral("Kestrivane"), "new program", 0755}, c.entry}), Kind::EntryRefused)
            << c.why;
        // The detail of the refusal is exactly the name of the refused entry.
        EXPECT_EQ(lastDetail, c.entry.name) << c.why;
        // The archive lies in outer, so it is removed before comparing with the state taken before
        // any archive existed.
        QFile::remove(archive);
        EXPECT_EQ(snapshot(outer.path()), outside) << c.why;
    }
    // The absolute name lies outside outer, so it is checked on its own.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/kestrivane-absolute-entry")));
}

TEST_F(ReleaseArchiveTest, NothingChangesForACorruptedEntryAFolderInTheWayOrNoArchive)
{
    // zz-last is written last, so its local header is the last one in the file.
    ASSERT_TRUE(writeZip(archive, {{QStringLiteral("Kestrivane"), "new program", 0755},
                                   {QStringLiteral("zz-last"), QByteArray(5000, 'z'), 0644}}));
    QByteArray bytes = readAll(archive);
    // The data of the last entry follows its local header (30 bytes and its name).
    const qsizetype header = bytes.lastIndexOf(QByteArray("PK\x03\x04", 4));
    ASSERT_GT(header, 0);
    // 30 bytes of fixed header, 7 for the name zz-last, then 2 bytes into its data: flipping that
    // byte with 0x55 corrupts the last entry while Kestrivane before it stays intact.
    bytes[header + 30 + 7 + 2] = char(bytes[header + 30 + 7 + 2] ^ 0x55);
    write(archive, bytes);
    const auto before = snapshot(folder);
    // The corrupted entry follows a good one, so an unchanged folder shows that nothing was
    // replaced first.
    EXPECT_THROW(Updater::installRelease(archive, folder), Updater::UpdateError);
    EXPECT_EQ(snapshot(folder), before);

    // A folder where the archive has a file is found before anything is replaced.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/zz-last")));
    const auto withFolder = snapshot(folder);
    // The archive now has a file named zz-last where the installation has a folder of that name.
    EXPECT_EQ(
        install({{QStringLiteral("Kestrivane"), "new program", 0755}, {QStringLiteral("zz-last"), "file"}}),
        Kind::InstallFailed);
    EXPECT_EQ(snapshot(folder), withFolder);

    // An HTML page in place of the archive must fail as unreadable, not as a failed install.
    write(archive, "<html>Not found</html>");
    try {
        Updater::installRelease(archive, folder);
        ADD_FAILURE() << "a page taken for an archive was installed";
    } catch (const Updater::UpdateError &error) {
        EXPECT_EQ(error.kind(), Kind::ArchiveUnreadable);
    }
    EXPECT_EQ(snapshot(folder), withFolder);
}

} // namespace
