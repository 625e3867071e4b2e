// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm2.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/FailureRouter.h"
#include "journal/LogFile.h"
#include "platform/DataFolder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "ui/LogTable.h"

namespace {

// Milliseconds that each QTest::qWaitFor below may wait for the form's background load to finish.
constexpr int kWait = 10000;

// One log day of five CRLF lines: a plain backup line, an "Erreur" line, an "Erreur F" line, a
// line whose filter has two patterns, and a line with no ';' at all. The tests below expect image
// kinds 1, 0, 2, 1 and 1 for them.
const QByteArray kDay = "10:00:00;/home/alice/Mes documents;/media/cle/a.zip;*.*;oui;\r\n"
                        "10:01:00 Erreur;/home/alice/Photos;Cible non présente  /media/cle;;;\r\n"
                        "10:02:00 Erreur F ;home/alice/b.doc;Erreur à l'ouverture : ;;;\r\n"
                        "10:03:00;/home/alice/bureau;/media/cle/b.zip;*.doc;*.xls;non;\r\n"
                        "une ligne sans séparateur\r\n";

// The history window alone, on scripted dialogs, its failures collected.
class TForm2Test : public ::testing::Test
{
protected:
    // The members are built in declaration order, so the temporary home, the scripted dialogs and
    // the failure router all exist before the form that takes them. The form has no parent and
    // stays hidden until a file is shown.
    TForm2Test()
        : form(dialogs, failures, nullptr)
    {
        // The data folder must exist before writeLog can create files in it.
        Platform::ensureDataFolder();
        // Each failure the form routes is kept as its message, so a test can count failures and
        // read them without any dialog.
        failures.setHandler([this](const Core::Failure &failure) { reported << failure.message(); });
    }

    // Writes the bytes unchanged into the data folder and returns the full path. It uses EXPECT
    // rather than ASSERT because gtest's ASSERT macros can only be used in functions that return
    // void.
    QString writeLog(const QString &name, const QByteArray &content) const
    {
        const QString path = home.dataFolder() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Loading is asynchronous, so the helper polls loading() until it turns false. A timed-out
    // ASSERT here leaves only this helper, and the calling test then goes on with its own checks.
    void show(const QString &path)
    {
        form.showLogFile(path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.loading(); }, kWait));
    }
    QTreeWidget &list() const { return *form.Listview1; }
    const Ui::LogTable::Row &row(int i) const
    {
        // This cast relies on every top-level item of the list being a LogTable::Row.
        return *static_cast<const Ui::LogTable::Row *>(list().topLevelItem(i));
    }
    // Starts at column 1 because column 0 holds only the image and never any text.
    QStringList texts(int i) const
    {
        QStringList columns;
        for (int column = 1; column < list().columnCount(); ++column)
            columns << list().topLevelItem(i)->text(column);
        return columns;
    }
    QStringList column(int c) const
    {
        QStringList values;
        for (int i = 0; i < list().topLevelItemCount(); ++i)
            values << list().topLevelItem(i)->text(c);
        return values;
    }
    // Rows the filter box rejects stay in the tree but are hidden, so this helper collects only
    // the first field of rows still visible.
    QStringList shownFirstFields() const
    {
        QStringList values;
        for (int i = 0; i < list().topLevelItemCount(); ++i) {
            if (!list().topLevelItem(i)->isHidden())
                values << list().topLevelItem(i)->text(1);
        }
        return values;
    }
    // Clicks the header in its viewport's coordinates, 5 px into the section and halfway down. The
    // click goes through the header's own handling, just as a user's click would.
    void clickHeader(int section)
    {
        QHeaderView *header = list().header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    }

    TempHome home;
    ScriptedDialogs dialogs;
    Core::FailureRouter failures;
    QStringList reported;
    Ui::TForm2 form;
};

// Converts each colour channel from gamma-encoded sRGB to linear light, then weights red, green
// and blue by how bright the eye finds each. White gives 1.0 and black gives 0.
double luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// Takes the lighter luminance over the darker, each plus 0.05, so the result runs from 1 to 21.
// For example, white on black gives 1.05 / 0.05 = 21.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(TForm2Test, TheWindowAsBuilt)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Historique"));
    EXPECT_FALSE(form.isVisible());
    // Asserted so that the loop never reads header sections that do not exist.
    ASSERT_EQ(list().columnCount(), 7);
    const QList<std::pair<QString, int>> columns = {
        {".", 25},      {"Heures", 71},          {"Source", 238},   {"Cible", 238},
        {"Filtre", 50}, {"Sous répertoire", 90}, {"Remarques", 200}};
    for (int i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(list().headerItem()->text(i), columns[i].first);
        EXPECT_EQ(list().columnWidth(i), columns[i].second) << i;
    }
    EXPECT_EQ(form.findChild<QAction *>(QStringLiteral("Ouvrirfichiersjournaux1"))->text(),
              QStringLiteral("Ouvrir fichiers journaux"));
    EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("shutJournal"))->text(), QStringLiteral("Fermer"));
    EXPECT_EQ(form.Fichier1->title(), QStringLiteral("Fichier"));
}

TEST_F(TForm2Test, EachLineShowsItsFiveFieldsWithTheImageOfItsKind)
{
    show(writeLog(QStringLiteral("20240315.log"), kDay));
    EXPECT_TRUE(form.isVisible());
    // The date in the caption comes from the file name 20240315.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Historique du 15/03/2024"));
    ASSERT_EQ(list().topLevelItemCount(), 5);
    const QList<std::pair<int, QStringList>> expected = {
        {1, {"10:00:00", "/home/alice/Mes documents", "/media/cle/a.zip", "*.*", "oui", ""}},
        {0, {"10:01:00 Erreur", "/home/alice/Photos", "Cible non présente  /media/cle", "", "", ""}},
        {2, {"10:02:00 Erreur F ", "home/alice/b.doc", "Erreur à l'ouverture : ", "", "", ""}},
        // The second pattern of the filter goes under "Sous répertoire", the subfolders word under
        // "Remarques".
        {1, {"10:03:00", "/home/alice/bureau", "/media/cle/b.zip", "*.doc", "*.xls", "non"}},
        {1, {"une ligne sans séparateur", "", "", "", "", ""}},
    };
    // smallImages() is indexed by a row's image kind, so images[k] is the picture a row of kind k
    // should show.
    const QList<QIcon> images = Ui::TForm2::smallImages();
    const QColor errorColour = Ui::LogTable::errorTextColour(list().palette());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(row(i).image(), expected[i].first) << i;
        // Icons are compared as 16 px rendered images, since QIcon has no equality operator.
        EXPECT_EQ(row(i).icon(0).pixmap(16).toImage(), images[expected[i].first].pixmap(16).toImage()) << i;
        EXPECT_TRUE(row(i).text(0).isEmpty());
        EXPECT_EQ(texts(i), expected[i].second) << i;
        // Kinds 0 ("Erreur") and 2 ("Erreur F") both count as errors and take the error colour in
        // column 2. Kind 1 does not.
        const bool error = expected[i].first != 1;
        EXPECT_EQ(row(i).foreground(2).color() == errorColour, error) << i;
    }
    EXPECT_EQ(form.lineCount->text(), QStringLiteral("5 lignes"));
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(TForm2Test, TheCaptionTakesTheDateFromTheCharactersOfTheName)
{
    // The caption is built from the base name before its last dot, taking characters 6–7, then
    // 4–5, then 0–3, joined by '/'. For example, "notes" gives "", "s" and "note", which makes
    // "/s/note". "2024-03-15.old" gives "3-", "-0" and "2024".
    const QList<std::pair<QString, QString>> table = {
        {"20240315.log", "Historique du 15/03/2024"},
        {"notes.log", "Historique du /s/note"},
        {"ab.log", "Historique du //ab"},
        {"2024-03-15.old.log", "Historique du 3-/-0/2024"},
    };
    for (const auto &[name, caption] : table) {
        show(writeLog(name, "a;\r\n"));
        EXPECT_EQ(form.windowTitle(), caption);
    }
}

TEST_F(TForm2Test, ColumnsSortAscendingOnlyWithoutCaseOfLettersAToZ)
{
    // Column 1 holds the numbers 1 to 5 and column 2 holds the letters, so column 1 shows the row
    // order after each sort.
    show(writeLog(QStringLiteral("20240315.log"), "3;b;\r\n1;_;\r\n2;B;\r\n4;a;\r\n5;Éa;\r\n"));
    clickHeader(2);
    // b and B compare equal; "_" sorts before letters folded to lower case; É comes after all.
    const QStringList sorted = column(2);
    EXPECT_EQ(sorted.first(), QStringLiteral("_"));
    EXPECT_EQ(sorted.at(1), QStringLiteral("a"));
    // The test compares b and B as a set because it does not fix their order once they compare
    // equal.
    EXPECT_EQ(QSet<QString>(sorted.begin() + 2, sorted.begin() + 4), (QSet<QString>{"b", "B"}));
    EXPECT_EQ(sorted.last(), QStringLiteral("Éa"));
    clickHeader(2);
    EXPECT_EQ(column(2).first(), QStringLiteral("_")) << "a second click does not reverse";

    // Column 1 is already in ascending order, and clicking it twice leaves that order unchanged.
    clickHeader(1);
    EXPECT_EQ(column(1), (QStringList{"1", "2", "3", "4", "5"}));
    clickHeader(1);
    EXPECT_EQ(column(1), (QStringList{"1", "2", "3", "4", "5"}));
    // The image column holds no text: every row compares equal and the order stays.
    clickHeader(0);
    EXPECT_EQ(column(1), (QStringList{"1", "2", "3", "4", "5"}));

    // The column is kept for the next file.
    clickHeader(2);
    show(writeLog(QStringLiteral("20240316.log"), "1;z;\r\n2;Y;\r\n3;x;\r\n"));
    EXPECT_EQ(column(2), (QStringList{"x", "Y", "z"}));
}

TEST_F(TForm2Test, TheFilterBoxShowsTheRowsThatContainItsText)
{
    show(writeLog(QStringLiteral("20240315.log"), kDay));
    // Typing in lower case still matches "Erreur", so the filter ignores case. The count label
    // then gives shown rows out of all rows.
    QTest::keyClicks(form.filterEdit, QStringLiteral("erreur"));
    EXPECT_EQ(shownFirstFields(), (QStringList{"10:01:00 Erreur", "10:02:00 Erreur F "}));
    EXPECT_EQ(form.lineCount->text(), QStringLiteral("2 lignes sur 5"));

    // setText filters just as typing does, and here the text matches only /media/cle/b.zip.
    form.filterEdit->setText(QStringLiteral("MEDIA/CLE/b"));
    EXPECT_EQ(shownFirstFields(), QStringList{"10:03:00"});

    // A file opened while filtering is filtered as it loads.
    show(writeLog(QStringLiteral("20240316.log"), "1;/media/cle/b.zip;\r\n2;/ailleurs;\r\n"));
    EXPECT_EQ(shownFirstFields(), QStringList{"1"});

    // An empty filter shows every row again, and the count goes back to the plain form.
    form.filterEdit->clear();
    EXPECT_EQ(shownFirstFields(), (QStringList{"1", "2"}));
    EXPECT_EQ(form.lineCount->text(), QStringLiteral("2 lignes"));
}

// While the scripted dialogs have no files queued, each open dialog acts as cancelled. They record
// the folder each dialog starts in and its filter string.
TEST_F(TForm2Test, TheDialogOpensOnTheDataFolderAndACancelChangesNothing)
{
    const QString chosen = writeLog(QStringLiteral("20240301.log"), "a;\r\n");
    form.Voirfichiersjournaux1Click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Historique"));
    // The start folder is the data folder with a trailing '/'.
    ASSERT_EQ(dialogs.openStarts, QStringList{Platform::DataFolder() + QStringLiteral("/")});
    EXPECT_EQ(dialogs.openFilters, QStringList{QStringLiteral("Fichiers journaux (*.log)")});

    // The next open dialog returns this file.
    dialogs.files = {chosen};
    form.Voirfichiersjournaux1Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.loading(); }, kWait));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.logFile(), chosen);
    EXPECT_EQ(column(1), QStringList{"a"});
}

TEST_F(TForm2Test, OpeningTheWindowShowsTodaysLogBehindTheDialog)
{
    // The test uses the log name of today's date, so the form finds this file without the dialog.
    writeLog(QFileInfo(Journal::logFilePath(QDate::currentDate())).fileName(), "aujourd'hui;\r\n");
    form.Voirfichiersjournaux1Click(); // the dialog is cancelled
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.loading(); }, kWait));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(column(1), QStringList{"aujourd'hui"});
    // The file dialog is still offered, and cancelling it leaves today's log on screen.
    EXPECT_EQ(dialogs.openStarts.size(), 1) << "the dialog is still offered";

    // Once open, the window's own menu item only asks.
    const QString other = writeLog(QStringLiteral("20240301.log"), "autre;\r\n");
    dialogs.files = {other};
    // The window's own menu action opens the dialog again, and the chosen file replaces the rows.
    form.Ouvrirfichiersjournaux1->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.loading(); }, kWait));
    EXPECT_EQ(column(1), QStringList{"autre"});
    EXPECT_EQ(dialogs.openStarts.size(), 2);
}

TEST_F(TForm2Test, AFileThatCannotBeReadGoesToTheFailureHandlerAndTheWindowStaysHidden)
{
    // A folder with a log's name cannot be read as a file, so opening it must fail.
    QDir(home.dataFolder()).mkdir(QStringLiteral("20240315.log"));
    dialogs.files = {home.dataFolder() + QStringLiteral("/20240315.log")};
    form.Ouvrirfichiersjournaux1->trigger();
    // No wait is needed here, because the failure is reported before trigger() returns.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.first().startsWith(QStringLiteral("Impossible de lire ")))
        << reported.first().toStdString();
    EXPECT_FALSE(form.isVisible());
    // The caption still follows the name, even though nothing was read.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Historique du 15/03/2024"));
    EXPECT_EQ(list().topLevelItemCount(), 0);
    EXPECT_FALSE(form.refreshButton->isEnabled());
}

TEST_F(TForm2Test, RafraichirReadsTheNewLinesOfTheDayShown)
{
    // Rafraichir reads the lines appended since the last load. Here "3 Erreur" arrives as an error
    // row (kind 0), and the caption keeps its date.
    const QString path = writeLog(QStringLiteral("20240315.log"), "1;\r\n");
    show(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("2;\r\n3 Erreur;\r\n");
    file.close();
    form.refreshButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.loading(); }, kWait));
    EXPECT_EQ(column(1), (QStringList{"1", "2", "3 Erreur"}));
    EXPECT_EQ(row(2).image(), 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Historique du 15/03/2024"));
}

// These are eight lines of unusual shape. Each one becomes one row, including the empty line and
// the last line that has no CRLF.
TEST_F(TForm2Test, LinesOfAnyShapeShowRowByRow)
{
    QByteArray content;
    content += "sans point-virgule\r\n";
    content += "1;2;3;4;5;6;7;8;9;10;\r\n";
    content += QByteArray(1 << 20, 'x') + ";\r\n";
    content += QByteArray("nul\0octet;\0;\r\n", 14);
    content += "10:00:00 Erreur;caf\xe9 \xff\xfe;\r\n";
    content += "\xc3\r\n";
    content += "\r\n";
    content += "fin sans retour";
    show(writeLog(QStringLiteral("20240315.log"), content));
    ASSERT_EQ(list().topLevelItemCount(), 8);
    // Only the first six fields have columns, so the fields from "7" onward are not shown.
    EXPECT_EQ(texts(1), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(list().topLevelItem(2)->text(1).size(), 1 << 20);
    // An embedded NUL byte stays inside the field and does not end it.
    EXPECT_EQ(list().topLevelItem(3)->text(1), QString::fromUtf8("nul\0octet", 9));
    // This line is not valid UTF-8, and the test expects it to come out with one character per
    // byte.
    EXPECT_EQ(list().topLevelItem(4)->text(2), QStringLiteral("café ÿþ"));
    EXPECT_EQ(row(4).image(), 0);
    EXPECT_EQ(list().topLevelItem(7)->text(1), QStringLiteral("fin sans retour"));
    list().scrollToItem(list().topLevelItem(2));
    // grab() forces a full paint with the megabyte row scrolled into view. The test passes as long
    // as that paint completes.
    form.grab(); // painted whole, the megabyte line included
}

TEST_F(TForm2Test, ErrorRowsReadOnLightAndDarkBackgrounds)
{
    // Two light bases and two dark bases. The error colour must reach a contrast ratio of at least
    // 4.5 against each one.
    for (const QColor &base :
         {QColor(Qt::white), QColor(0xf0, 0xf0, 0xf0), QColor(0x1e, 0x1e, 0x1e), QColor(0x30, 0x30, 0x30)}) {
        QPalette palette;
        palette.setColor(QPalette::Base, base);
        EXPECT_GE(contrast(Ui::LogTable::errorTextColour(palette), base), 4.5) << base.name().toStdString();
    }
    show(writeLog(QStringLiteral("20240315.log"), kDay));
    QPalette dark = list().palette();
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    // After the form's palette changes, error rows take the error colour computed for the new
    // base. Row 0 has no brush of its own and keeps the default text colour.
    form.setPalette(dark);
    EXPECT_EQ(row(1).foreground(1).color(), Ui::LogTable::errorTextColour(dark));
    EXPECT_EQ(row(0).foreground(1).style(), Qt::NoBrush);
}

TEST_F(TForm2Test, FermerClosesTheWindow)
{
    show(writeLog(QStringLiteral("20240315.log"), kDay));
    // Fermer hides the window.
    form.shutJournal->click();
    EXPECT_FALSE(form.isVisible());
}
