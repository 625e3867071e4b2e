// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The real peers of the updater: a web site served by Python's http.server on
// loopback, a minisign key pair, and ZIP archives written by Python's zipfile.

// A folder served over HTTP on a free loopback port for as long as the object lives.
class TestSite final
{
public:
    TestSite();
    ~TestSite();
    TestSite(const TestSite &) = delete;
    TestSite &operator=(const TestSite &) = delete;

    // Empty when the server could not start; the reason is in problem().
    QString url() const { return m_url; }
    QString problem() const { return m_problem; }
    QString path(const QString &relative) const { return m_root.filePath(relative); }
    void put(const QString &relative, const QByteArray &bytes) const;

private:
    QTemporaryDir m_root;
    QProcess m_server;
    QString m_url;
    QString m_problem;
};

// A key pair made by the minisign tool, without password.
class SigningKey final
{
public:
    SigningKey();
    QString problem() const { return m_problem; }
    // The public key file as minisign writes it (comment line and base64 line).
    QByteArray publicKey() const;
    // Writes file.minisig beside the file; legacy signs the file itself, not its hash. Without a
    // trusted comment, minisign writes its own (time and file name).
    bool sign(const QString &file, bool legacy = false, const QString &trustedComment = {}) const;

private:
    QTemporaryDir m_dir;
    QString m_problem;
};

// One entry of an archive made for a test.
struct ZipEntry
{
    ZipEntry(const QString &entryName, const QByteArray &bytes, int rights = 0644)
        : name(entryName)
        , data(bytes)
        , mode(rights)
    {
    }
    static ZipEntry link(const QString &name, const QByteArray &target);
    // The bytes of a file of the disk followed by tail.
    static ZipEntry fileThen(const QString &name, const QString &file, const QByteArray &tail, int rights);

    QString name;
    QByteArray data; // the link's target for a link
    int mode = 0644; // Unix rights stored with the entry
    bool symlink = false;
    QString sourceFile; // when set, the entry holds this file's bytes followed by data
};

// Writes a ZIP archive with Python's zipfile; false (with a message on stderr) on failure.
bool writeZip(const QString &path, const QList<ZipEntry> &entries);

// The files under a folder with their contents and rights, to compare before and after.
QMap<QString, QByteArray> snapshot(const QString &folder);
