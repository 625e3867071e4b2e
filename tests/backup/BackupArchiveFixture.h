// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "ArchiveCheck.h"
#include "backup/ArchiveVersions.h"
#include "backup/BackupArchive.h"
#include "core/ArchiveName.h"

// File names without the archive's dated versions: the guard keeps the archive as one when a backup
// replaces most of its files, and those are no work files.
inline QStringList withoutVersions(QStringList names, const QString &archive)
{
    for (const Backup::ArchiveVersion &version : Backup::versionsOf(archive))
        names.removeAll(QFileInfo(version.path).fileName());
    return names;
}

// A source folder and a target folder, files made with a chosen age, one
// backup at a time, and the entries read back by Python.
// Lists every entry as: name, method, level bits, encrypted bit, date; and
// checks each entry's data against the file it came from.
inline const QString kListEntries = QStringLiteral(R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
pw = sys.argv[2].encode() or None
for i in z.infolist():
    data = z.read(i, pwd=pw)
    assert data == open('/' + i.filename, 'rb').read(), i.filename
    print(i.filename, i.compress_type, (i.flag_bits >> 1) & 3, i.flag_bits & 1, i.compress_size, i.CRC)
)");

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BackupArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = dir.path() + QStringLiteral("/Mes documents");
        target = dir.path() + QStringLiteral("/cible");
        QDir().mkpath(source);
        QDir().mkpath(target);
        archivePath = target + QLatin1Char('/') + Core::ZipArchiveName(source);
    }

    QString makeFile(const QString &name, const QByteArray &data, int ageSeconds = 3600)
    {
        const QString path = source + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        file.close();
        // Reopened, so no buffered write comes after the date is set.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
        return path;
    }

    static QByteArray text() { return QByteArray("Lettre à Alice, ligne après ligne.\n").repeated(400); }
    static QByteArray noise(int size)
    {
        QByteArray data(size, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(data.data()), size / 4);
        return data;
    }

    // Runs one backup of the given files and returns the writer's events.
    QStringList backup(const QStringList &files, const Backup::ArchiveOptions &options,
                       qint64 capacity = 100000)
    {
        QStringList events;
        Backup::BackupArchive archive([capacity](const QString &) { return capacity; });
        Backup::ArchiveEvents &on = archive.writer().events;
        on.confirmProcessItem = [&](const QString &name, Backup::ProcessType type) {
            events << (type == Backup::ProcessType::Add ? "add " : "remove ") + name;
        };
        on.processItemFailure = [&](const QString &name, Backup::ProcessType, Backup::ErrorClass errorClass,
                                    int code) {
            const std::optional<QString> message = Backup::itemFailureMessage(errorClass, archive.UpdateMode);
            if (message)
                events << QStringLiteral("failure %1 %2 %3 %4")
                              .arg(name)
                              .arg(int(errorClass))
                              .arg(code)
                              .arg(*message);
        };
        archive.PrepareArchive(source, target, options);
        updateMode = archive.UpdateMode;
        for (const QString &file : files)
            archive.AddFileToArchive(QFile::encodeName(file));
        archive.CloseArchiveAtEndOfJob();
        EXPECT_FALSE(archive.endOfJobMark());
        return events;
    }

    // name -> "method level encrypted compressedSize crc", read by Python.
    QMap<QString, QString> entries(const QString &password = QString())
    {
        const ToolResult result = runPythonTool(kListEntries, archivePath, password);
        EXPECT_EQ(result.exitCode, 0) << qPrintable(result.output);
        QMap<QString, QString> map;
        for (const QString &line : result.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype blank =
                line.indexOf(QLatin1Char(' '), line.indexOf(QStringLiteral("documents/")));
            map.insert(line.left(blank).section(QStringLiteral("documents/"), 1), line.mid(blank + 1));
        }
        return map;
    }

    QString stored(const QString &name) const
    {
        return QFile::decodeName(
            Backup::ZipArchiveWriter::storedName(QFile::encodeName(source + QLatin1Char('/') + name)));
    }

    QTemporaryDir dir;
    QString source;
    QString target;
    QString archivePath;
    bool updateMode = false;
};
