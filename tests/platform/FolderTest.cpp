// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Folder.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Tests Platform::Folder, a handle on an open folder whose calls take names inside it, and
// Platform::FolderListing. The checks cover opening subfolders without passing through links,
// looking at names without following them, and creating subfolders. They also cover giving a name
// to an unnamed file, renaming with or without replacing, removing, and listing every entry each
// pass. contentOf returns "(absent)" for a file that cannot be opened, so a missing file shows in
// comparisons rather than looking empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(absent)");
}

// True only when the file opened and every byte of content was written.
bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// A subfolder is never reached through a link, names are looked at without
// following links, and each failure leaves its reason in errno.
TEST(Folder, ReachesNamesInsideWithoutFollowingLinks)
{
    QTemporaryDir root;
    const QString base = root.path();
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/réel")));
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/réel"), base + QStringLiteral("/lien")));
    ASSERT_TRUE(write(base + QStringLiteral("/fichier"), "x"));

    const Platform::Folder folder = Platform::Folder::open(QFile::encodeName(base));
    ASSERT_TRUE(folder.isOpen());
    EXPECT_TRUE(folder.subfolder(QByteArrayLiteral("réel")).isOpen());

    const struct
    {
        QByteArray name;
        int error;
    } refused[] = {{"lien", ENOTDIR}, {"fichier", ENOTDIR}, {"absent", ENOENT}}; // a link is no folder here
    for (const auto &c : refused) {
        // Cleared each time so an errno left by an earlier step cannot pass.
        errno = 0;
        EXPECT_FALSE(folder.subfolder(c.name).isOpen()) << c.name.constData();
        EXPECT_EQ(errno, c.error) << c.name.constData();
    }

    // statusOf does not follow links, so "lien" is reported as a link, not as the folder it points
    // to.
    const std::optional<struct stat> link = folder.statusOf("lien");
    ASSERT_TRUE(link);
    EXPECT_TRUE(S_ISLNK(link->st_mode));
    EXPECT_FALSE(folder.statusOf("absent"));
    EXPECT_EQ(errno, ENOENT);

    EXPECT_TRUE(folder.makeSubfolder("nouveau", 0700));
    // Making the same subfolder again fails with EEXIST rather than reusing it.
    EXPECT_FALSE(folder.makeSubfolder("nouveau", 0700));
    EXPECT_EQ(errno, EEXIST);
    // duplicate() gives a handle of its own, from which the new subfolder opens.
    const Platform::Folder inside = folder.duplicate().subfolder("nouveau");
    ASSERT_TRUE(inside.isOpen());
    // Mode 0700 leaves no group read, and a umask can only remove bits.
    EXPECT_EQ(QFileInfo(base + QStringLiteral("/nouveau")).permissions() & QFileDevice::ReadGroup, 0);
}

// A file written without a name gets one, or stands beside or over another
// file of that name only as asked.
TEST(Folder, NamesAnUnnamedFileWithOrWithoutReplacing)
{
    QTemporaryDir root;
    const QString base = root.path();
    const Platform::Folder folder = Platform::Folder::open(QFile::encodeName(base));
    ASSERT_TRUE(folder.isOpen());
    ASSERT_TRUE(write(base + QStringLiteral("/pris"), "ancien"));

    // The file exists without any name in the folder. File systems that cannot do this make the
    // test skip.
    Platform::Descriptor file = folder.openUnnamedFile(O_WRONLY, 0600);
    if (!file.isOpen())
        GTEST_SKIP() << "no unnamed files on this file system: " << errno;
    // Hidden is included so even a hidden temporary name would show; only "pris" may be there.
    EXPECT_EQ(QDir(base).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pris")});
    ASSERT_TRUE(Platform::writeAll(file.get(), "nouveau", 7));

    errno = 0;
    // link refuses to give the file a name already taken, leaving "pris" as it was.
    EXPECT_FALSE(folder.link(file.get(), "pris"));
    EXPECT_EQ(errno, EEXIST);
    ASSERT_TRUE(folder.link(file.get(), "travail"));
    EXPECT_EQ(contentOf(base + QStringLiteral("/travail")), "nouveau");

    // renameWithoutReplacing fails on a taken name and keeps its old content. rename replaces it,
    // so "pris" then holds "nouveau".
    EXPECT_FALSE(folder.renameWithoutReplacing("travail", "pris"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(contentOf(base + QStringLiteral("/pris")), "ancien");
    EXPECT_TRUE(folder.renameWithoutReplacing("travail", "libre"));
    EXPECT_TRUE(folder.rename("libre", "pris"));
    EXPECT_EQ(contentOf(base + QStringLiteral("/pris")), "nouveau");

    EXPECT_TRUE(folder.remove("pris"));
    // A second removal fails with ENOENT.
    EXPECT_FALSE(folder.remove("pris"));
    EXPECT_EQ(errno, ENOENT);

    const Platform::Descriptor named = folder.openFile("créé", O_CREAT | O_EXCL | O_WRONLY, 0600);
    EXPECT_TRUE(named.isOpen());
    // O_EXCL makes a second creation of the same name fail with EEXIST.
    EXPECT_FALSE(folder.openFile("créé", O_CREAT | O_EXCL | O_WRONLY, 0600).isOpen());
    EXPECT_EQ(errno, EEXIST);
}

// Every entry, hidden ones and links to nothing included, once per pass,
// with the type the listing knows; the status of a link is its target's or
// its own as asked.
TEST(FolderListing, ListsEveryEntryOncePerPass)
{
    QTemporaryDir root;
    const QString base = root.path();
    ASSERT_TRUE(write(base + QStringLiteral("/.caché"), "x"));
    ASSERT_TRUE(write(base + QStringLiteral("/fichier"), "xyz"));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/dossier")));
    // A link to a name that does not exist, which the listing must still return.
    ASSERT_TRUE(QFile::link(QStringLiteral("nulle part"), base + QStringLiteral("/cassé")));

    Platform::FolderListing listing(QFile::encodeName(base));
    ASSERT_EQ(listing.error(), 0);
    const std::set<QByteArray> expected = {".caché", "fichier", "dossier", "cassé"};
    // Two passes with rewind() between them; each must return every entry exactly once.
    for (int pass = 0; pass < 2; ++pass) {
        std::set<QByteArray> seen;
        QByteArray name;
        unsigned char type = DT_UNKNOWN;
        while (listing.next(name, type)) {
            EXPECT_TRUE(seen.insert(name).second) << name.constData();
            // A file system may report DT_UNKNOWN, leaving only the names to check.
            if (type == DT_UNKNOWN)
                continue; // the file system does not say: nothing to check
            EXPECT_EQ(type == DT_DIR, name == "dossier") << name.constData();
            EXPECT_EQ(type == DT_LNK, name == "cassé") << name.constData();
        }
        EXPECT_EQ(seen, expected);
        listing.rewind();
    }

    struct stat info = {};
    // statusOf follows links by default. The file shows its 3 bytes, the broken link fails with
    // ENOENT, and with false the link itself is described.
    ASSERT_TRUE(listing.statusOf("fichier", info));
    EXPECT_EQ(info.st_size, 3);
    EXPECT_FALSE(listing.statusOf("cassé", info));
    EXPECT_EQ(errno, ENOENT);
    ASSERT_TRUE(listing.statusOf("cassé", info, false));
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    const struct
    {
        QString folder;
        int error;
    } unreadable[] = {{base + QStringLiteral("/absent"), ENOENT},
                      {base + QStringLiteral("/fichier"), ENOTDIR}};
    // A listing that could not open keeps the cause in error() and returns no entries.
    for (const auto &c : unreadable) {
        Platform::FolderListing missing(QFile::encodeName(c.folder));
        EXPECT_EQ(missing.error(), c.error) << c.folder.toStdString();
        QByteArray name;
        unsigned char type = DT_UNKNOWN;
        EXPECT_FALSE(missing.next(name, type));
    }
}
