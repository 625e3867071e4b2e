// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CopiedFilesPage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "journal/ListViews.h"
#include "journal/ShownRows.h"
#include "ui/ControlRegistry.h"
#include "ui/WindowMessages.h"

namespace Ui {

CopiedFilesPage::CopiedFilesPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *heading =
        registry.make<QLabel>(this, QStringLiteral("Label22"), QStringLiteral("Liste des fichiers copiés"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    ListView3 = registry.make<QTreeView>(this, QStringLiteral("ListView3"));
    Journal::setUpCopiedFilesList(ListView3, smallImages());
    layout->addWidget(ListView3, 1);
    // The heading becomes the list's buddy, which is where nameControls takes the list's
    // screen-reader name from.
    heading->setBuddy(ListView3);

    SpeedButton13 = registry.make<QToolButton>(this, QStringLiteral("SpeedButton13"));
    SpeedButton13->setText(QStringLiteral("Vider la liste"));
    SpeedButton13->setToolTip(QStringLiteral("Vider la liste des fichiers sauvegardés"));
    SpeedButton13->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    SpeedButton13->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *commands = new QHBoxLayout;
    commands->addWidget(SpeedButton13);
    commands->addStretch();
    layout->addLayout(commands);
    // The lambda reaches the list through the member, so ListView3 must be set before the button
    // is clicked.
    connect(SpeedButton13, &QToolButton::clicked, this, [this] { Journal::SpeedButton13Click(ListView3); });
}

Journal::RowsModel &CopiedFilesPage::rows() const
{
    // rowsOf is dereferenced without a check, so this relies on the model set up in the
    // constructor.
    return *Journal::rowsOf(ListView3);
}

void CopiedFilesPage::showTexts(const Core::MessageLabels &texts)
{
    rows().setImageTexts(Journal::copiedFileMarks(texts));
    // Header text goes to column i+1, so column 0 keeps whatever header the list setup gave it.
    for (int i = 0; i < int(WindowMessages::CopiedColumns.size()); ++i)
        ListView3->model()->setHeaderData(i + 1, Qt::Horizontal,
                                          texts.text(WindowMessages::CopiedColumns.at(i)));
}

QList<QIcon> CopiedFilesPage::smallImages()
{
    const QStyle *style = QApplication::style();
    // The list holds eight icons, of which only indices 6 and 7 are set; the rest stay null icons.
    QList<QIcon> images(8);
    images[6] = style->standardIcon(QStyle::SP_MessageBoxWarning);
    images[7] = style->standardIcon(QStyle::SP_FileIcon);
    return images;
}

} // namespace Ui
