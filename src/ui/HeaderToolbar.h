// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <utility>

#include <QHash>
#include <QIcon>
#include <QList>

#include "ui/GradientPanel.h"

class QToolButton;

namespace Ui {

class ControlRegistry;

// The header Panel4: nine picture buttons with their caption under the
// picture. One button is coloured at a time; the others show a grey picture
// until the pointer is over them.
class HeaderToolbar final : public GradientPanel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeaderToolbar)

public:
    HeaderToolbar(ControlRegistry &registry, QWidget *parent);

    // Colours this button and greys the others.
    void mark(QToolButton *button);
    // Colours the button of a page of the page control (none for a page without one).
    void markPage(int pageIndex);
    // The restore page's place in the page control, after the design's pages.
    static constexpr int kRestorePageIndex = 11;
    bool isColoured(const QToolButton *button) const;
    QList<QToolButton *> buttons() const;
    // The buttons that show a page, as laid out from left to right.
    QList<QToolButton *> pageButtons() const;
    // The buttons keep their size; captions too wide for them get a smaller font.
    void fitCaptions();
    // Colours "Aide", however the help was asked for.
    void markHelp();

signals:
    // A page button was clicked: the index of its page in the page control.
    void pageRequested(int pageIndex);
    void helpRequested();
    void updateRequested();

public:
    // In the order of their names; as laid out, left to right: 3, 2, 4, 1, 6, 5, 8, 7.
    QToolButton *JvTransparentButton1 = nullptr; // "Réseaux"
    QToolButton *JvTransparentButton2 = nullptr; // "Programmer"
    QToolButton *JvTransparentButton3 = nullptr; // "Historique"
    QToolButton *JvTransparentButton4 = nullptr; // "Liste"
    QToolButton *JvTransparentButton5 = nullptr; // "Configurer"
    QToolButton *JvTransparentButton6 = nullptr; // "Fichiers"
    QToolButton *JvTransparentButton7 = nullptr; // "Mise à jour"
    QToolButton *JvTransparentButton8 = nullptr; // "Aide"
    QToolButton *restoreButton = nullptr;        // "Restaurer", the last page button

private:
    // Each page button and the index of its page in the page control.
    std::array<std::pair<QToolButton *, int>, 7> buttonPages() const;
    QToolButton *makeButton(ControlRegistry &registry, const char *name, const char *caption,
                            const char *hint, const char *picture);

    struct Pictures
    {
        QIcon coloured;
        QIcon grey;
    };
    QHash<const QToolButton *, Pictures> m_pictures;
    QToolButton *m_coloured = nullptr;
};

} // namespace Ui
