// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "backup/HeadlessBackup.h"
#include "backup/JobMessages.h"
#include "core/CommandLine.h"
#include "core/Failure.h"
#include "lang/LangFile.h"
#include "lang/QtTranslations.h"
#include "restore/ArchiveCommands.h"

namespace {

// The exit code for wrong arguments: a bad argument count, an unreadable or empty password file,
// or an unknown level, encryption or number of versions.
constexpr int kUsageError = Core::kWrongArguments;

// Copied-files rows as tab-separated text: image, N°, Source, Informations,
// code. The history rows are in the log.
class PrintedRows final : public Journal::RecordSink
{
public:
    explicit PrintedRows(QTextStream &out)
        : m_out(out)
    {
    }
    // History rows are dropped here.
    void addHistoryRow(const Journal::HistoryRow &) override {}
    void addCopiedFileRow(const Journal::CopiedFileRow &row) override
    {
        m_out << row.image << '\t' << row.number << '\t' << row.source << '\t' << row.information << '\t'
              << row.code << '\n';
        // Flushed after each row, so whoever reads standard output sees each file as it is copied.
        m_out.flush();
    }

private:
    QTextStream &m_out;
};

// The first line of the file, or of standard input for "-"; never the
// command line, where other users could read it.
bool readPassword(const QString &path, QString &password)
{
    QFile file;
    // "-" opens standard input; otherwise the comma operator names the file before it is opened.
    const bool opened = path == QStringLiteral("-")
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        return false;
    QByteArray line = file.readLine();
    // Every trailing \n and \r is stripped, so a file saved with CRLF line ends gives the same
    // password; an empty first line gives an empty password and still returns true.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    password = QString::fromUtf8(line);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrivane-backup"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Help and messages in the language of the locale, as the window without a choice; Qt's own
    // words of the help ("Usage", "Options") follow.
    const Core::MessageLabels texts = Lang::localeMessages();
    Lang::QtTranslations qtTexts;
    qtTexts.follow(Lang::chooseLanguage(QString(), QString(), QLocale::system()));
    // Every message below is looked up in the locale's labels through this.
    const auto text = [&texts](const Core::Message &message) { return texts.text(message); };
    using namespace Backup::Messages;

    QCommandLineParser parser;
    parser.setApplicationDescription(text(CommandDescription) + QLatin1Char('\n') + text(CommandRestoreHelp));
    parser.addPositionalArgument(QStringLiteral("SOURCE"), text(CommandSource));
    parser.addPositionalArgument(QStringLiteral("TARGET"), text(CommandTarget));
    // The options with a default value (filter, level, encryption, conflict, versions) return that
    // default from value() when absent; versions defaults to 0, which keeps none.
    const QCommandLineOption filter(QStringLiteral("filter"), text(CommandFilter), QStringLiteral("PATTERNS"),
                                    QStringLiteral("*.*"));
    const QCommandLineOption noSubfolders(QStringLiteral("no-subfolders"), text(CommandNoSubfolders));
    const QCommandLineOption update(QStringLiteral("update"), text(CommandUpdate));
    const QCommandLineOption skipHidden(QStringLiteral("skip-hidden"), text(CommandSkipHidden));
    const QCommandLineOption replaceInPlace(QStringLiteral("replace-in-place"), text(CommandReplaceInPlace));
    const QCommandLineOption level(QStringLiteral("level"), text(CommandLevel), QStringLiteral("LEVEL"),
                                   QStringLiteral("normal"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"), text(CommandPasswordFile),
                                          QStringLiteral("FILE"));
    const QCommandLineOption encryption(QStringLiteral("encryption"), text(CommandEncryption),
                                        QStringLiteral("METHOD"), QStringLiteral("pkware"));
    const QCommandLineOption reportLatency(QStringLiteral("report-latency"), text(CommandReportLatency));
    const QCommandLineOption noLog(QStringLiteral("no-log"), text(CommandNoLog));
    const QCommandLineOption recover(QStringLiteral("recover"), text(CommandRecover));
    const QCommandLineOption list(QStringLiteral("list"), text(CommandList), QStringLiteral("ARCHIVE"));
    const QCommandLineOption restore(QStringLiteral("restore"), text(CommandRestore),
                                     QStringLiteral("ARCHIVE"));
    const QCommandLineOption only(QStringLiteral("only"), text(CommandOnly), QStringLiteral("PATTERN"));
    const QCommandLineOption onConflict(QStringLiteral("conflict"), text(CommandConflict),
                                        QStringLiteral("ANSWER"), QStringLiteral("skip"));
    const QCommandLineOption check(QStringLiteral("check"), text(CommandCheck), QStringLiteral("ARCHIVE"));
    const QCommandLineOption noCheck(QStringLiteral("no-check"), text(CommandNoCheck));
    const QCommandLineOption versions(QStringLiteral("versions"), text(CommandVersions), QStringLiteral("N"),
                                      QStringLiteral("0"));
    parser.addOptions({filter, noSubfolders, update, skipHidden, replaceInPlace, level, passwordFile,
                       encryption, reportLatency, noLog, recover, list, restore, only, onConflict, check,
                       noCheck, versions});
    // When readCommandLine returns a code, the program ends with it and no job runs.
    if (const std::optional<int> answered = Core::readCommandLine(parser, QCoreApplication::arguments()))
        return *answered;

    // Listing, checking and restoring read the password file first, also for a list, which does
    // not use it; when several are set, list wins over check and check over restore.
    if (parser.isSet(list) || parser.isSet(restore) || parser.isSet(check)) {
        QString password;
        if (parser.isSet(passwordFile) && !readPassword(parser.value(passwordFile), password)) {
            err << text(CommandPasswordUnreadable).arg(parser.value(passwordFile)) << '\n';
            return kUsageError;
        }
        if (parser.isSet(list))
            return Restore::listArchive(parser.value(list), err);
        if (parser.isSet(check))
            return Restore::checkArchive(parser.value(check), password, out, err);
        // A restore takes exactly one positional argument, passed after the archive name; anything
        // else prints the help.
        if (parser.positionalArguments().size() != 1) {
            err << parser.helpText();
            return kUsageError;
        }
        return Restore::restoreArchive({parser.value(restore), parser.positionalArguments().at(0),
                                        parser.value(only), password, parser.value(onConflict)},
                                       out, err);
    }

    // A relative folder is the one under the current folder, named as the window names it: the same
    // archive name and the same paths in the log.
    QStringList positional;
    for (const QString &folder : parser.positionalArguments())
        positional.append(QDir::current().absoluteFilePath(folder));
    // Anything but a source and a target prints the help and fails.
    if (positional.size() != 2) {
        err << parser.helpText();
        return kUsageError;
    }
    if (parser.isSet(recover)) {
        PrintedRows rows(out);
        // Recovery uses only the two folders, so the other options have no effect here; its
        // outcome is the exit code.
        return int(Backup::HeadlessBackup(rows, out, err, texts).recover(positional.at(0), positional.at(1)));
    }
    Backup::HeadlessBackup::Request request;
    request.source = positional.at(0);
    request.target = positional.at(1);
    request.filter = parser.value(filter);
    request.subfolders = !parser.isSet(noSubfolders);
    request.options.updateFiles = parser.isSet(update);
    request.options.checkAfterWrite = !parser.isSet(noCheck);
    bool versionsRead = false;
    // toInt fails on text that is no whole number, so "nine" or "3x" is refused just like 10 or
    // -1.
    request.options.versionsKept = parser.value(versions).toInt(&versionsRead);
    if (!versionsRead || request.options.versionsKept < 0 ||
        request.options.versionsKept > Backup::kMostVersionsKept) {
        err << "Nombre de versions inconnu (0 à 9) : " << parser.value(versions) << '\n';
        return kUsageError;
    }
    request.options.includeHidden = !parser.isSet(skipHidden);
    request.options.replaceInPlace = parser.isSet(replaceInPlace);
    request.reportLatency = parser.isSet(reportLatency);
    request.logging = !parser.isSet(noLog);
    const QString levelName = parser.value(level);
    // Only one of the three tests can be true; an unknown name makes all three false, and
    // checkedLevel then returns none.
    request.options.level =
        Backup::checkedLevel(levelName == QStringLiteral("normal"), levelName == QStringLiteral("fast"),
                             levelName == QStringLiteral("superfast"));
    if (!request.options.level) {
        err << text(CommandUnknownLevel).arg(levelName) << '\n';
        return kUsageError;
    }
    const QString encryptionName = parser.value(encryption);
    // "pkware" leaves the encryption at its default; any name other than these two is refused.
    if (encryptionName == QStringLiteral("aes256")) {
        request.options.encryption = Backup::Encryption::Aes256;
    } else if (encryptionName != QStringLiteral("pkware")) {
        err << text(CommandUnknownEncryption).arg(encryptionName) << '\n';
        return kUsageError;
    }
    // The password is read from a file or standard input and never from the command line itself.
    if (parser.isSet(passwordFile)) {
        if (!readPassword(parser.value(passwordFile), request.options.password)) {
            err << text(CommandPasswordUnreadable).arg(parser.value(passwordFile)) << '\n';
            return kUsageError;
        }
        // Asked for a password, the user expects an encrypted archive.
        if (request.options.password.isEmpty()) {
            err << text(CommandPasswordEmpty).arg(parser.value(passwordFile)) << '\n';
            return kUsageError;
        }
    }

    PrintedRows rows(out);
    Backup::HeadlessBackup backup(rows, out, err, texts);
    try {
        // The outcome of the run is the program's exit code.
        return int(backup.run(request));
    } catch (const std::exception &error) {
        // A log line that cannot be written, met outside the backup itself.
        err << QString::fromLocal8Bit(error.what()) << '\n';
        // Such an error still ends with the code of the failed outcome.
        return int(Backup::HeadlessBackup::Outcome::Failed);
    }
}
