// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "backup/HeadlessBackup.h"
#include "core/CommandLine.h"
#include "core/Failure.h"
#include "restore/ArchiveCommands.h"

namespace {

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
    void addHistoryRow(const Journal::HistoryRow &) override {}
    void addCopiedFileRow(const Journal::CopiedFileRow &row) override
    {
        m_out << row.image << '\t' << row.number << '\t' << row.source << '\t' << row.information << '\t'
              << row.code << '\n';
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
    const bool opened = path == QStringLiteral("-")
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        return false;
    QByteArray line = file.readLine();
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

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Sauvegarde un dossier dans une archive ZIP du dossier cible, comme Kestrivane.\n"
        "Pour retrouver des fichiers : --list ARCHIVE les énumère, --restore ARCHIVE DEST les "
        "remet sous DEST (DEST « / » : à leur place d'origine), --check ARCHIVE vérifie chaque "
        "entrée (code de sortie 0 : intacte, 4 : endommagée)."));
    parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("Dossier à sauvegarder."));
    parser.addPositionalArgument(QStringLiteral("TARGET"), QStringLiteral("Dossier qui reçoit l'archive."));
    const QCommandLineOption filter(QStringLiteral("filter"),
                                    QStringLiteral("Motifs séparés par « ; » (par défaut *.*)."),
                                    QStringLiteral("PATTERNS"), QStringLiteral("*.*"));
    const QCommandLineOption noSubfolders(QStringLiteral("no-subfolders"),
                                          QStringLiteral("Sans les sous répertoires."));
    const QCommandLineOption update(
        QStringLiteral("update"),
        QStringLiteral("Met à jour l'archive existante (disque de 8000 Mio au moins)."));
    const QCommandLineOption skipHidden(
        QStringLiteral("skip-hidden"),
        QStringLiteral(
            "Laisse hors de l'archive les fichiers cachés (dont le nom commence par un point) ; le "
            "résumé dit combien. Sans cette option, ils sont sauvegardés."));
    const QCommandLineOption replaceInPlace(
        QStringLiteral("replace-in-place"),
        QStringLiteral("Supprime l'archive précédente avant d'écrire la nouvelle, pour un support qui n'a de "
                       "place que pour une archive. Risqué : pendant l'écriture, il n'y a plus aucune "
                       "sauvegarde sur le support ; si elle échoue, l'ancienne est perdue aussi."));
    const QCommandLineOption level(QStringLiteral("level"), QStringLiteral("normal, fast ou superfast."),
                                   QStringLiteral("LEVEL"), QStringLiteral("normal"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("Fichier dont la première ligne est le mot de passe "
                                                         "de l'archive ; « - » pour l'entrée standard."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption encryption(
        QStringLiteral("encryption"),
        QStringLiteral(
            "Chiffrement avec mot de passe : pkware (par défaut, lu par tous les outils, faible) ou "
            "aes256 (AES-256, lu par 7-Zip et les gestionnaires d'archives, pas par unzip)."),
        QStringLiteral("METHOD"), QStringLiteral("pkware"));
    const QCommandLineOption reportLatency(
        QStringLiteral("report-latency"),
        QStringLiteral("Affiche le plus grand retard d'un minuteur de la boucle d'événements pendant la "
                       "sauvegarde."));
    const QCommandLineOption noLog(QStringLiteral("no-log"),
                                   QStringLiteral("N'inscrit rien dans le fichier journal du jour."));
    const QCommandLineOption recover(
        QStringLiteral("recover"),
        QStringLiteral("Rend seulement à l'archive son état d'avant une sauvegarde interrompue, sans rien "
                       "sauvegarder."));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("Énumère les entrées de l'archive : taille, date, nom."),
                                  QStringLiteral("ARCHIVE"));
    const QCommandLineOption restore(
        QStringLiteral("restore"),
        QStringLiteral("Remet les fichiers de l'archive sous le dossier DEST, chacun à son chemin d'origine, "
                       "avec ses droits et sa date."),
        QStringLiteral("ARCHIVE"));
    const QCommandLineOption only(
        QStringLiteral("only"),
        QStringLiteral("Avec --restore : seulement les entrées (ou les dossiers) dont le nom correspond au "
                       "motif, par exemple 'home/alice/Documents/*.odt'."),
        QStringLiteral("PATTERN"));
    const QCommandLineOption onConflict(
        QStringLiteral("conflict"),
        QStringLiteral("Avec --restore, pour un fichier déjà présent : skip (par défaut, le garder), replace "
                       "(le remplacer) ou keep-both (garder les deux)."),
        QStringLiteral("ANSWER"), QStringLiteral("skip"));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Lit chaque entrée de l'archive et vérifie son CRC ; nomme chaque entrée endommagée."),
        QStringLiteral("ARCHIVE"));
    parser.addOptions({filter, noSubfolders, update, skipHidden, replaceInPlace, level, passwordFile,
                       encryption, reportLatency, noLog, recover, list, restore, only, onConflict, check});
    if (const std::optional<int> answered = Core::readCommandLine(parser, QCoreApplication::arguments()))
        return *answered;

    if (parser.isSet(list) || parser.isSet(restore) || parser.isSet(check)) {
        QString password;
        if (parser.isSet(passwordFile) && !readPassword(parser.value(passwordFile), password)) {
            err << "Impossible de lire le mot de passe : " << parser.value(passwordFile) << '\n';
            return kUsageError;
        }
        if (parser.isSet(list))
            return Restore::ListArchive(parser.value(list), err);
        if (parser.isSet(check))
            return Restore::CheckArchive(parser.value(check), password, out, err);
        if (parser.positionalArguments().size() != 1) {
            err << parser.helpText();
            return kUsageError;
        }
        return Restore::RestoreArchive({parser.value(restore), parser.positionalArguments().at(0),
                                        parser.value(only), password, parser.value(onConflict)},
                                       out, err);
    }

    // A relative folder is the one under the current folder, named as the window names it: the same
    // archive name and the same paths in the log.
    QStringList positional;
    for (const QString &folder : parser.positionalArguments())
        positional.append(QDir::current().absoluteFilePath(folder));
    if (positional.size() != 2) {
        err << parser.helpText();
        return kUsageError;
    }
    if (parser.isSet(recover)) {
        PrintedRows rows(out);
        return int(Backup::HeadlessBackup(rows, out, err).recover(positional.at(0), positional.at(1)));
    }
    Backup::HeadlessBackup::Request request;
    request.source = positional.at(0);
    request.target = positional.at(1);
    request.filter = parser.value(filter);
    request.subfolders = !parser.isSet(noSubfolders);
    request.options.updateFiles = parser.isSet(update);
    request.options.includeHidden = !parser.isSet(skipHidden);
    request.options.replaceInPlace = parser.isSet(replaceInPlace);
    request.reportLatency = parser.isSet(reportLatency);
    request.logging = !parser.isSet(noLog);
    const QString levelName = parser.value(level);
    request.options.level =
        Backup::CheckedLevel(levelName == QStringLiteral("normal"), levelName == QStringLiteral("fast"),
                             levelName == QStringLiteral("superfast"));
    if (!request.options.level) {
        err << "Niveau de compression inconnu : " << levelName << '\n';
        return kUsageError;
    }
    const QString encryptionName = parser.value(encryption);
    if (encryptionName == QStringLiteral("aes256")) {
        request.options.encryption = Backup::Encryption::Aes256;
    } else if (encryptionName != QStringLiteral("pkware")) {
        err << "Chiffrement inconnu : " << encryptionName << '\n';
        return kUsageError;
    }
    if (parser.isSet(passwordFile)) {
        if (!readPassword(parser.value(passwordFile), request.options.password)) {
            err << "Impossible de lire le mot de passe : " << parser.value(passwordFile) << '\n';
            return kUsageError;
        }
        // Asked for a password, the user expects an encrypted archive.
        if (request.options.password.isEmpty()) {
            err << "Le mot de passe est vide : " << parser.value(passwordFile) << '\n';
            return kUsageError;
        }
    }

    PrintedRows rows(out);
    Backup::HeadlessBackup backup(rows, out, err);
    try {
        return int(backup.run(request));
    } catch (const std::exception &error) {
        // A log line that cannot be written, met outside the backup itself.
        err << QString::fromLocal8Bit(error.what()) << '\n';
        return int(Backup::HeadlessBackup::Outcome::Failed);
    }
}
