// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include "backup/ProgressMessages.h"
#include "lang/LangFile.h"
#include "lang/LangStrings.h"
#include "lang/QtTranslations.h"
#include "platform/DataFolder.h"
#include "schedule/ScheduleEditor.h"
#include "ui/Accessibility.h"
#include "ui/CopiedFilesPage.h"
#include "ui/EditorPage.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/MainMenu.h"
#include "ui/NetworkPage.h"
#include "ui/PlanningPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TAboutBox.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/TForm4.h"
#include "ui/TrayIcon.h"
#include "ui/restore/RestorePage.h"

// The main window's interface language: chosen once, applied to every window, exported. Part of TForm1.
namespace Ui {

// The captionsChanged hook calls m_editor and the companion windows, so it must not fire before
// buildPages has run and those windows exist.
void TForm1::buildLanguage()
{
    Lang::LangControls controls;
    controls.ListView1 = TabSheet1->historyView();
    controls.ListView2 = TabSheet4->linesView();
    // The control list is fetched from the registry at each use, so controls registered later are
    // included.
    controls.controls = [this] { return m_registry.controls(); };
    controls.menuBar = menuBar();
    controls.captionsChanged = [this] {
        showWindowTexts();
        Panel4->fitCaptions();
        nameControls(*this);
        m_editor->RefreshEditor();
        TabSheet10Show();
    };
    // The program folder of an installed program is not the user's to write: exports go to the data folder.
    m_lang = std::make_unique<Lang::LangStrings>(std::move(controls), Lang::LangFile::installed(),
                                                 Platform::DataFolder());
    m_qtTexts = std::make_unique<Lang::QtTranslations>();
}

void TForm1::settleLanguage()
{
    // Runs only while no language is set; a name that is already known leaves everything as it is,
    // menu ticks included.
    if (!m_lang->LanguageName().isEmpty())
        return;
    // The candidates are the first command-line argument, the text of Edit_20 and the system
    // locale; Lang::chooseLanguage decides among them.
    m_lang->setLanguageName(Lang::chooseLanguage(m_arguments.value(0), Edit_20->text(), QLocale()));
    m_failures.run([this] {
        // Qt's own texts follow the chosen name even when lang.ini has no section for it.
        m_qtTexts->follow(m_lang->LanguageName());
        // Without the section the built-in captions stay: keys in place of captions help no user.
        if (m_lang->sectionAvailable())
            m_lang->SetLangStrings();
        else
            showWindowTexts();
    });
    markLanguage();
}

// Pushes the current message labels into the windows and pages that keep their own texts, so
// Form4, the about box and Form2 must exist by then.
void TForm1::showWindowTexts()
{
    const Core::MessageLabels texts = messageLabels();
    Form4->showTexts(texts);
    tray->showTexts(texts);
    AboutBox->showTexts(texts);
    Form2->showTexts(texts);
    AbMeter1->setFormat(texts.text(Backup::ProgressMessages::WholeBar));
    AbMeter2->setFormat(texts.text(Backup::ProgressMessages::FileBar));
    TabSheet1->showTexts(texts);
    TabSheet8->showTexts(texts);
    TabSheet6->showTexts(texts);
    TabSheet2->showTexts(texts);
    m_restorePage->showTexts();
}

QString TForm1::languageName() const
{
    return m_lang->LanguageName();
}

void TForm1::frenchClick()
{
    chooseLanguage(QStringLiteral("FRENCH"));
}

void TForm1::EnglishClick()
{
    chooseLanguage(QStringLiteral("ENGLISH"));
}

void TForm1::SPANISHClick()
{
    chooseLanguage(QStringLiteral("SPANISH"));
}

void TForm1::chooseLanguage(const QString &name)
{
    // Edit_20 is kept equal to the chosen name before the strings are applied.
    m_lang->setLanguageName(name);
    Edit_20->setText(name);
    applyLanguage();
}

void TForm1::applyLanguage()
{
    // Unlike settleLanguage, this applies the section without first checking that it exists.
    m_lang->SetLangStrings();
    m_qtTexts->follow(m_lang->LanguageName());
    markLanguage();
}

void TForm1::markLanguage()
{
    const QString name = m_lang->LanguageName();
    // The comparison ignores case, so a name stored in lower case still ticks its item; a name
    // matching none of the three leaves all of them unticked.
    const auto is = [&name](const char *language) {
        return name.compare(QLatin1String(language), Qt::CaseInsensitive) == 0;
    };
    menus->Franais1->setChecked(is("FRENCH"));
    menus->English1->setChecked(is("ENGLISH"));
    menus->Espaol1->setChecked(is("SPANISH"));
}

} // namespace Ui
