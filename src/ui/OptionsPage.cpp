#include "ui/OptionsPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/ControlRegistry.h"

namespace Ui {

OptionsPage::OptionsPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    ScrollBox3 = registry.make<QScrollArea>(this, QStringLiteral("ScrollBox3"));
    ScrollBox3->setWidgetResizable(true);
    ScrollBox3->setFocusPolicy(Qt::StrongFocus);
    auto *content = new QWidget;
    ScrollBox3->setWidget(content);
    auto *layout = new QVBoxLayout(content);
    (new QVBoxLayout(this))->addWidget(ScrollBox3);

    auto *mail = new QGroupBox(QStringLiteral("E-mail"), content);
    auto *mailForm = new QFormLayout(mail);
    Smtp_qv = registry.make<QLineEdit>(mail, QStringLiteral("Smtp_qv"));
    Email_v = registry.make<QLineEdit>(mail, QStringLiteral("Email_v"));
    Email_D = registry.make<QLineEdit>(mail, QStringLiteral("Email_D"));
    Sujet_qv = registry.make<QLineEdit>(mail, QStringLiteral("Sujet_qv"));
    mot_de_passe = registry.make<QLineEdit>(mail, QStringLiteral("mot_de_passe"));
    mot_de_passe->setEchoMode(QLineEdit::Password);
    user_name = registry.make<QLineEdit>(mail, QStringLiteral("user_name"));
    Message_qv = registry.make<QPlainTextEdit>(mail, QStringLiteral("Message_qv"));
    Message_qv->setMaximumHeight(80);
    mailForm->addRow(QStringLiteral("Votre serveur SMTP"), Smtp_qv);
    mailForm->addRow(QStringLiteral("Votre E-mail"), Email_v);
    mailForm->addRow(QStringLiteral("E-mail du destinataire"), Email_D);
    mailForm->addRow(QStringLiteral("Sujet"), Sujet_qv);
    mailForm->addRow(QStringLiteral("Identifiant de Messagerie"), user_name);
    mailForm->addRow(QStringLiteral("Mot de passe"), mot_de_passe);
    mailForm->addRow(Message_qv);
    layout->addWidget(mail);

    auto *alerts = new QGroupBox(QStringLiteral("Alertes"), content);
    auto *alertsForm = new QFormLayout(alerts);
    CheckBox_13 = registry.make<QCheckBox>(alerts, QStringLiteral("CheckBox_13"), QStringLiteral("Bip si erreur"));
    CheckBox_14 = registry.make<QCheckBox>(alerts, QStringLiteral("CheckBox_14"),
                                           QStringLiteral("Fenêtre surgissante si erreur"));
    CheckBox_16 = registry.make<QCheckBox>(alerts, QStringLiteral("CheckBox_16"),
                                           QStringLiteral("Envoyer E-mail si erreur "));
    CheckBox_17 = registry.make<QCheckBox>(alerts, QStringLiteral("CheckBox_17"), QStringLiteral("Infos bulles"));
    on_equeued = registry.make<QLineEdit>(alerts, QStringLiteral("on_equeued"));
    alertsForm->addRow(CheckBox_13);
    alertsForm->addRow(CheckBox_14);
    alertsForm->addRow(CheckBox_16);
    alertsForm->addRow(CheckBox_17);
    alertsForm->addRow(QStringLiteral("Chemin complet du fichier WAV"), on_equeued);
    layout->addWidget(alerts);

    auto *zip = new QGroupBox(QStringLiteral("Compression ZIP"), content);
    auto *zipForm = new QFormLayout(zip);
    compression_1 = registry.make<QCheckBox>(zip, QStringLiteral("compression_1"),
                                             QStringLiteral("Compression normale"));
    compression_2 = registry.make<QCheckBox>(zip, QStringLiteral("compression_2"),
                                             QStringLiteral("Compression rapide"));
    compression_3 = registry.make<QCheckBox>(zip, QStringLiteral("compression_3"),
                                             QStringLiteral("Compression super rapide"));
    mot_passe_zip = registry.make<QLineEdit>(zip, QStringLiteral("mot_passe_zip"));
    mot_passe_zip->setEchoMode(QLineEdit::Password);
    CheckBox_jour = registry.make<QCheckBox>(zip, QStringLiteral("CheckBox_jour"),
                                             QStringLiteral("Mise à jour fichiers"));
    supp_peri = registry.make<QCheckBox>(zip, QStringLiteral("supp_peri"),
                                         QStringLiteral("Supprimer le périphérique"));
    zipForm->addRow(compression_1);
    zipForm->addRow(compression_2);
    zipForm->addRow(compression_3);
    zipForm->addRow(QStringLiteral("Mot de passe pour la compression zip"), mot_passe_zip);
    zipForm->addRow(CheckBox_jour);
    zipForm->addRow(supp_peri);
    layout->addWidget(zip);

    auto *logs = new QGroupBox(QStringLiteral("Fichiers journaux"), content);
    auto *logsForm = new QFormLayout(logs);
    CheckBox_15 = registry.make<QCheckBox>(logs, QStringLiteral("CheckBox_15"), QStringLiteral("Garder"));
    CheckBox_15->setChecked(true);
    CheckBox_12 = registry.make<QCheckBox>(logs, QStringLiteral("CheckBox_12"),
                                           QStringLiteral("Inscrire les événements dans un fichier journal "));
    CheckBox_12->setChecked(true);
    SpinEdit_1 = registry.make<QSpinBox>(logs, QStringLiteral("SpinEdit_1"));
    SpinEdit_1->setRange(1, 365);
    SpinEdit_1->setValue(30);
    logsForm->addRow(CheckBox_15);
    logsForm->addRow(CheckBox_12);
    logsForm->addRow(QStringLiteral("Jours d'historique"), SpinEdit_1);
    layout->addWidget(logs);
    layout->addStretch();
}

} // namespace Ui
