// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "core/BuildInfo.h"
#include "ui/Icons.h"

namespace Ui {

namespace {

QMenu *addMenu(QMainWindow &window, const char *name, const char *caption)
{
    // The caption is decoded as UTF-8 because it may hold accents; the object name stays the plain
    // ASCII name.
    QMenu *menu = window.menuBar()->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// An empty picture leaves the item without icon; Icons::named asserts in debug builds that the
// picture's file exists.
QAction *addItem(QMenu *menu, const char *name, const char *caption, const QString &picture = {})
{
    QAction *action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    if (!picture.isEmpty())
        action->setIcon(Icons::named(picture));
    return action;
}

// Separators are named too, so they can be found by name like the items.
QAction *addSeparator(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

} // namespace

// The window becomes the parent, so the menu object and its action group are destroyed with it.
// Builds "Fichier" with its "Langue" submenu, an empty "Affichage" and " ? " in that order on the
// menu bar.
MainMenu::MainMenu(QMainWindow &window)
    : QObject(&window)
{
    Ouvrir1 = addMenu(window, "Ouvrir1", "&Fichier");
    OuvrirledossierBrassenlode1 = addItem(Ouvrir1, "OuvrirledossierBrassenlode1",
                                          "&Ouvrir le dossier Kestrivane", QStringLiteral("folders"));
    addSeparator(Ouvrir1, "N3");
    Voirfichiersjournaux1 =
        addItem(Ouvrir1, "Voirfichiersjournaux1", "&Voir fichiers journaux", QStringLiteral("history"));
    Viderlhistoriquedessauvegardes1 =
        addItem(Ouvrir1, "Viderlhistoriquedessauvegardes1", "V&ider l'affichage de l'historique");
    Supprimerlesfichiersjournaux1 =
        addItem(Ouvrir1, "Supprimerlesfichiersjournaux1", "&Supprimer les fichiers journaux");
    // The submenu is added to Ouvrir1 directly, because the addMenu helper would put it on the
    // menu bar.
    Langue1 = Ouvrir1->addMenu(QStringLiteral("&Langue"));
    Langue1->setObjectName(QStringLiteral("Langue1"));
    Franais1 = addItem(Langue1, "Franais1", "Français");
    English1 = addItem(Langue1, "English1", "English");
    Espaol1 = addItem(Langue1, "Espaol1", "Español");
    // A name given on the command line may match none of them.
    auto *languages = new QActionGroup(this);
    // With ExclusiveOptional at most one language is checked, and the checked one can be unchecked
    // so none is checked.
    languages->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *language : {Franais1, English1, Espaol1}) {
        language->setCheckable(true);
        languages->addAction(language);
    }
    addSeparator(Langue1, "N7");
    Exportertextes1 = addItem(Langue1, "Exportertextes1", "Exporter les textes pour traduction");
    Exportertextes2 =
        addItem(Langue1, "Exportertextes2", "Exporter les textes de l'historique pour traduction");
    addSeparator(Ouvrir1, "N4");
    Rduire2 = addItem(Ouvrir1, "Rduire2", "&Réduire", QStringLiteral("minimize"));
    Arrterlacopie1 = addItem(Ouvrir1, "Arrterlacopie1", "&Arrêter la copie", QStringLiteral("stop"));
    Quitter1 = addItem(Ouvrir1, "Quitter1", "&Quitter", QStringLiteral("quit"));
    Quitter1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    Affichage1 = addMenu(window, "Affichage1", "&Affichage");
    // The caption keeps its spaces around "&?", with '?' as the mnemonic.
    N5 = addMenu(window, "N5", " &? ");
    Aide1 = addItem(N5, "Aide1", "&Aide", QStringLiteral("help"));
    Aide1->setShortcut(QKeySequence(Qt::Key_F1));
    propos1 = addItem(N5, "propos1", "à &propos", QStringLiteral("about"));
    // The separator is kept so it can be hidden along with the update item, leaving no dangling
    // separator at the end of the menu.
    QAction *beforeUpdate = addSeparator(N5, "N6");
    Misejour1 = addItem(N5, "Misejour1", "&Mise à jour", QStringLiteral("update"));
    // Kept for the language file's names, out of sight where the package manager updates the program.
    Misejour1->setVisible(Core::updaterIncluded());
    beforeUpdate->setVisible(Core::updaterIncluded());
}

} // namespace Ui
