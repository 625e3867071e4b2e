#include "ui/HistoryPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "journal/ListViews.h"
#include "ui/ControlRegistry.h"

namespace Ui {

HistoryPage::HistoryPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    ListView1 = registry.make<QTreeWidget>(this, QStringLiteral("ListView1"));
    Journal::SetUpHistoryColumns(ListView1);
    ListView1->setAlternatingRowColors(true);
    layout->addWidget(ListView1, 1);

    GroupBox4 =
        registry.make<QGroupBox>(this, QStringLiteral("GroupBox4"), QStringLiteral("Sauvegarde en cours"));
    auto *job = new QFormLayout(GroupBox4);
    Edit3 = registry.make<QLineEdit>(GroupBox4, QStringLiteral("Edit3"));
    Edit4 = registry.make<QLineEdit>(GroupBox4, QStringLiteral("Edit4"));
    Edit2 = registry.make<QLineEdit>(GroupBox4, QStringLiteral("Edit2"));
    CheckBox1 = registry.make<QCheckBox>(GroupBox4, QStringLiteral("CheckBox1"),
                                         QStringLiteral("Inclure les sous répertoires"));
    for (QLineEdit *field : {Edit3, Edit4, Edit2})
        field->setReadOnly(true);
    CheckBox1->setEnabled(false);
    job->addRow(QStringLiteral("Source"), Edit3);
    job->addRow(QStringLiteral("Destination"), Edit4);
    job->addRow(QStringLiteral("Filtre"), Edit2);
    job->addRow(CheckBox1);
    layout->addWidget(GroupBox4);

    // State that other parts read and write; never shown.
    Edit12 = registry.make<QLineEdit>(this, QStringLiteral("Edit12"), QStringLiteral("true"));
    Edit12->hide();
    ListBox3 = registry.make<QListWidget>(this, QStringLiteral("ListBox3"));
    ListBox3->hide();
    Edit24 = registry.make<QLineEdit>(this, QStringLiteral("Edit24"));
    Edit24->hide();
    GroupBox5 = registry.make<QGroupBox>(this, QStringLiteral("GroupBox5"));
    Edit16 = registry.make<QLineEdit>(GroupBox5, QStringLiteral("Edit16"));
    Edit17 = registry.make<QLineEdit>(GroupBox5, QStringLiteral("Edit17"));
    Edit18 = registry.make<QLineEdit>(GroupBox5, QStringLiteral("Edit18"));
    CheckBox11 = registry.make<QCheckBox>(GroupBox5, QStringLiteral("CheckBox11"));
    GroupBox5->hide();
}

QList<QIcon> HistoryPage::smallImages()
{
    const QStyle *style = QApplication::style();
    QList<QIcon> images(6);
    images[0] = style->standardIcon(QStyle::SP_DialogApplyButton);
    images[1] = style->standardIcon(QStyle::SP_MediaStop);
    images[2] = style->standardIcon(QStyle::SP_MessageBoxCritical);
    images[5] = style->standardIcon(QStyle::SP_MessageBoxWarning);
    return images;
}

} // namespace Ui
