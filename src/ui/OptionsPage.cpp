// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/OptionsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/ControlRegistry.h"
#include "ui/Icons.h"

namespace Ui {

namespace {

// Pixels the page moves per wheel notch in eventFilter(). One notch of 120 moves the scroll bar by
// 10.
constexpr int kWheelStep = 10;

// The red asterisk of the fields the e-mail cannot do without: a label of its own, so that the
// caption beside it stays plain text for the language file.
QLabel *asterisk(QWidget *parent)
{
    // The colour is set on the label's own palette, so only the asterisk turns red, not the
    // caption.
    auto *label = new QLabel(QStringLiteral("*"), parent);
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, QColor(0xd0, 0x00, 0x00));
    label->setPalette(red);
    return label;
}

// Caption, asterisk, then a stretch, so the asterisk sits right after the text. The asterisk gets
// the caption's parent, so both land in the same group box.
QLayout *requiredCaption(QLabel *caption)
{
    auto *row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(asterisk(caption->parentWidget()));
    row->addStretch();
    return row;
}

// Returns the button it was given, so it can be made, fitted and stored in one expression. Hints
// are read as UTF-8 for their accents, icon names as Latin-1.
QToolButton *pictureButton(QToolButton *button, const char *hint, const char *picture)
{
    button->setToolTip(QString::fromUtf8(hint));
    button->setIcon(Icons::named(QString::fromLatin1(picture)));
    button->setIconSize(QSize(18, 18));
    return button;
}

} // namespace

OptionsPage::OptionsPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    ScrollBox3 = registry.make<QScrollArea>(this, QStringLiteral("ScrollBox3"));
    // A resizable widget is kept as wide as the viewport, so the grid's two stretch columns share
    // the visible width instead of the content's own width.
    ScrollBox3->setWidgetResizable(true);
    // Takes the focus from "Configurer" and the wheel, so that the keys scroll it, but is no stop of
    // Tab, which goes through its fields (and scrolls each into view).
    ScrollBox3->setFocusPolicy(Qt::ClickFocus);
    ScrollBox3->setFrameShape(QFrame::NoFrame);
    // The filter goes on the viewport, not the scroll area, because the viewport receives the
    // wheel first. eventFilter() then replaces the default scroll step.
    ScrollBox3->viewport()->installEventFilter(this);
    // setWidget makes the scroll area the content's parent, so the content is deleted with it.
    auto *content = new QWidget;
    ScrollBox3->setWidget(content);
    auto *pageLayout = new QVBoxLayout(this);
    // Zero margins let the scroll area fill the whole page.
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(ScrollBox3);

    // Object names are read as Latin-1 and titles as UTF-8, since titles such as "Général" carry
    // accents.
    const auto group = [&registry, content](const char *name, const char *title) {
        return registry.make<QGroupBox>(content, QString::fromLatin1(name), QString::fromUtf8(title));
    };
    auto *mail = group("mailGroup", "E-mail");
    auto *alerts = group("alertsGroup", "Alertes en cas d'erreur");
    auto *general = group("generalGroup", "Général");
    auto *zip = group("zipGroup", "Compression ZIP");
    auto *logs = group("logsGroup", "Fichiers journaux");
    const auto caption = [&registry](QWidget *parent, const char *name, const char *text) {
        return registry.make<QLabel>(parent, QString::fromLatin1(name), QString::fromUtf8(text));
    };
    // A note is a caption that wraps and takes the placeholder colour, so it reads as secondary to
    // the fields.
    const auto note = [&caption](QWidget *parent, const char *name, const char *text) {
        QLabel *label = caption(parent, name, text);
        label->setWordWrap(true);
        label->setForegroundRole(QPalette::PlaceholderText);
        return label;
    };

    // The options are made in the order the settings file lists them; the layouts place them.
    Smtp_qv = registry.make<QLineEdit>(mail, QStringLiteral("Smtp_qv"));
    Email_v = registry.make<QLineEdit>(mail, QStringLiteral("Email_v"));
    Email_D = registry.make<QLineEdit>(mail, QStringLiteral("Email_D"));
    Sujet_qv = registry.make<QLineEdit>(mail, QStringLiteral("Sujet_qv"));
    mot_de_passe = registry.make<QLineEdit>(mail, QStringLiteral("mot_de_passe"));
    mot_de_passe->setEchoMode(QLineEdit::Password);
    user_name = registry.make<QLineEdit>(mail, QStringLiteral("user_name"));
    Message_qv = registry.make<QPlainTextEdit>(mail, QStringLiteral("Message_qv"));
    Message_qv->setFixedHeight(64);
    // Tab goes on to the next field, as in every other field of the page.
    Message_qv->setTabChangesFocus(true);
    Button34 =
        registry.make<QPushButton>(mail, QStringLiteral("Button34"), QStringLiteral("Essai d'envoi E-mail"));
    Button34->setIcon(Icons::named(QStringLiteral("mail-send")));
    Edit20 = registry.make<QLineEdit>(mail, QStringLiteral("Edit20"));
    Edit20->hide();

    CheckBox_13 =
        registry.make<QCheckBox>(alerts, QStringLiteral("CheckBox_13"), QStringLiteral("Bip si erreur"));
    CheckBox_14 = registry.make<QCheckBox>(alerts, QStringLiteral("CheckBox_14"),
                                           QStringLiteral("Fenêtre surgissante si erreur"));
    CheckBox_16 = registry.make<QCheckBox>(alerts, QStringLiteral("CheckBox_16"),
                                           QStringLiteral("Envoyer E-mail si erreur "));
    // The parent, not the order of making, picks the group box: this box is made among the alerts
    // but shown under "Général".
    CheckBox_17 =
        registry.make<QCheckBox>(general, QStringLiteral("CheckBox_17"), QStringLiteral("Infos bulles"));
    on_equeued = registry.make<QLineEdit>(alerts, QStringLiteral("on_equeued"));
    on_equeued->setToolTip(QStringLiteral("Chemin complet du fichier WAV"));
    SpeedButton16 = pictureButton(registry.make<QToolButton>(alerts, QStringLiteral("SpeedButton16")),
                                  "Sélectionner le fichier WAV", "browse");
    SpeedButton17 = pictureButton(registry.make<QToolButton>(alerts, QStringLiteral("SpeedButton17")),
                                  "Ecouter le fichier WAV", "play");
    SpeedButton18 = pictureButton(registry.make<QToolButton>(alerts, QStringLiteral("SpeedButton18")),
                                  "Ecouter le Bip", "sound");

    // Each of the three compression boxes is read as its own flag in options().
    compression_1 =
        registry.make<QCheckBox>(zip, QStringLiteral("compression_1"), QStringLiteral("Compression normale"));
    compression_2 =
        registry.make<QCheckBox>(zip, QStringLiteral("compression_2"), QStringLiteral("Compression rapide"));
    compression_3 = registry.make<QCheckBox>(zip, QStringLiteral("compression_3"),
                                             QStringLiteral("Compression super rapide"));
    // Label78 and Label86 are styled as notes further down, after all the options are made.
    Label78 = registry.make<QLabel>(zip, QStringLiteral("Label78"),
                                    QStringLiteral("Nous recommandons une compression normale. "));
    mot_passe_zip = registry.make<QLineEdit>(zip, QStringLiteral("mot_passe_zip"));
    mot_passe_zip->setEchoMode(QLineEdit::Password);
    mot_passe_zip->setToolTip(QStringLiteral("Mot de passe de protection du fichier ZIP"));
    // Checked as long as the settings file has no value for it, as every
    // check box is: the classic encryption stays the default.
    chiffrement_classique = registry.make<QCheckBox>(zip, QStringLiteral("chiffrement_classique"),
                                                     QStringLiteral("Chiffrement ZIP classique"));
    chiffrement_classique->setToolTip(QStringLiteral(
        "Coché : chiffrement ZIP classique, lu par tous les outils (unzip compris), mais faible.\n"
        "Décoché : chiffrement fort AES-256, lu par 7-Zip et les gestionnaires d'archives du "
        "bureau, pas par unzip."));
    CheckBox_jour = registry.make<QCheckBox>(zip, QStringLiteral("CheckBox_jour"),
                                             QStringLiteral("Mise à jour fichiers"));
    Label86 = registry.make<QLabel>(
        zip, QStringLiteral("Label86"),
        QStringLiteral("Sauvegarde seulement les fichiers modifiés, si le fichier ZIP existe."));
    supp_peri = registry.make<QCheckBox>(general, QStringLiteral("supp_peri"),
                                         QStringLiteral("Supprimer le périphérique"));
    // Log purging and logging start checked; the settings file can override both.
    CheckBox_15 = registry.make<QCheckBox>(logs, QStringLiteral("CheckBox_15"), QStringLiteral("Garder"));
    CheckBox_15->setChecked(true);
    CheckBox_12 =
        registry.make<QCheckBox>(logs, QStringLiteral("CheckBox_12"),
                                 QStringLiteral("Inscrire les événements dans un fichier journal "));
    CheckBox_12->setChecked(true);
    SpinEdit_1 = registry.make<QSpinBox>(logs, QStringLiteral("SpinEdit_1"));
    // Values outside 1 to 365 are clamped by the spin box. firstRunDefaults() lowers the default
    // of 30 to 15.
    SpinEdit_1->setRange(1, 365);
    SpinEdit_1->setValue(30);
    Label16 = registry.make<QLabel>(logs, QStringLiteral("Label16"), QStringLiteral("Jours d'historique"));
    CheckBox_notification =
        registry.make<QCheckBox>(alerts, QStringLiteral("CheckBox_notification"),
                                 QStringLiteral("Notifier la fin des sauvegardes d'un périphérique"));
    CheckBox_notification->setChecked(true);
    Button14 = registry.make<QPushButton>(logs, QStringLiteral("Button14"),
                                          QStringLiteral("Suppression des fichiers journaux"));
    // Last in the file: it came after the options above.
    CheckBox_horloge =
        registry.make<QCheckBox>(general, QStringLiteral("CheckBox_horloge"),
                                 QStringLiteral("Lancer les sauvegardes planifiées aux heures prévues"));
    CheckBoxSession = registry.make<QCheckBox>(general, QStringLiteral("CheckBoxSession"),
                                               QStringLiteral("Démarrer avec la session"));
    // On as long as the settings file has no value for it, as every check box is.
    verif_archive = registry.make<QCheckBox>(zip, QStringLiteral("verif_archive"),
                                             QStringLiteral("Vérifier l'archive après la sauvegarde"));
    verif_archive->setChecked(true);
    verif_archive->setToolTip(QStringLiteral("L'archive écrite est relue depuis la clé et chaque fichier "
                                             "contrôlé avant de remplacer la précédente."));
    versions_zip = registry.make<QSpinBox>(zip, QStringLiteral("versions_zip"));
    // No value is set, so the spin box starts at 0, its minimum: no earlier archive is kept until
    // the user raises it.
    versions_zip->setRange(0, 9);
    versions_zip->setToolTip(QStringLiteral(
        "Archives précédentes gardées à côté de la nouvelle, datées : « NOM (aaaa-mm-jj HH-MM).zip »."));
    fichiers_caches = registry.make<QCheckBox>(zip, QStringLiteral("fichiers_caches"),
                                               QStringLiteral("Inclure les fichiers cachés"));
    // Checked by default; settleMissingOptions() unchecks it for settings written before this
    // option.
    fichiers_caches->setChecked(true);

    // The two zip explanations get the same wrap and colour as note(), because they were made with
    // make() directly in their file order.
    for (QLabel *label : {Label78, Label86}) {
        label->setWordWrap(true);
        label->setForegroundRole(QPalette::PlaceholderText);
    }

    // Each caption names its field, for the screen readers too.
    const auto captionOf = [&caption](QWidget *field, const char *name, const char *text) {
        // The caption is parented to the field's own parent, so it lands in the same group box as
        // its field.
        QLabel *label = caption(field->parentWidget(), name, text);
        label->setBuddy(field);
        return label;
    };

    // E-mail: the four required fields, then the optional login.
    auto *mailGrid = new QGridLayout(mail);
    // Only the field column stretches, so captions keep their width and fields take the rest.
    mailGrid->setColumnStretch(1, 1);
    // Each caption goes on row, and row++ on its field moves to the next row after both are
    // placed. Smtp_qv to Sujet_qv take rows 0 to 3, the required note row 4, Message row 5, the
    // spacer row 6, the login note row 7, the login fields rows 8 and 9, the button row 10, and
    // the stretch falls on the empty row 11.
    int row = 0;
    mailGrid->addLayout(requiredCaption(captionOf(Smtp_qv, "smtpCaption", "Votre serveur SMTP")), row, 0);
    mailGrid->addWidget(Smtp_qv, row++, 1);
    mailGrid->addLayout(requiredCaption(captionOf(Email_v, "senderCaption", "Votre E-mail")), row, 0);
    mailGrid->addWidget(Email_v, row++, 1);
    mailGrid->addLayout(requiredCaption(captionOf(Email_D, "recipientCaption", "E-mail du destinataire")),
                        row, 0);
    mailGrid->addWidget(Email_D, row++, 1);
    mailGrid->addLayout(requiredCaption(captionOf(Sujet_qv, "subjectCaption", "Sujet")), row, 0);
    mailGrid->addWidget(Sujet_qv, row++, 1);
    auto *required = new QHBoxLayout;
    // Top alignment keeps the asterisk beside the first line when the note wraps.
    required->addWidget(asterisk(mail), 0, Qt::AlignTop);
    QLabel *requiredNote =
        caption(mail, "requiredNote",
                "Obligatoire si vous souhaitez envoyer un E-mail lors d'une erreur de sauvegarde.");
    requiredNote->setWordWrap(true);
    required->addWidget(requiredNote, 1);
    mailGrid->addLayout(required, row++, 0, 1, 2);
    // The caption is aligned to the top because the message field is 64 pixels high.
    mailGrid->addWidget(captionOf(Message_qv, "messageCaption", "Message"), row, 0, Qt::AlignTop);
    mailGrid->addWidget(Message_qv, row++, 1);
    mailGrid->addItem(new QSpacerItem(0, 6), row++, 0);
    mailGrid->addWidget(
        note(mail, "loginNote",
             "Si vous avez besoin d'une authentification pour envoyer les E-mail (Serveur SMTP)"),
        row++, 0, 1, 2);
    mailGrid->addWidget(captionOf(user_name, "loginCaption", "Identifiant de Messagerie"), row, 0);
    mailGrid->addWidget(user_name, row++, 1);
    mailGrid->addWidget(captionOf(mot_de_passe, "passwordCaption", "Mot de passe"), row, 0);
    mailGrid->addWidget(mot_de_passe, row++, 1);
    mailGrid->addWidget(Button34, row++, 1, Qt::AlignRight);
    // The stretch on the empty last row takes any extra height, so the rows above stay packed at
    // the top.
    mailGrid->setRowStretch(row, 1);

    // Alerts: sound, window, e-mail.
    auto *alertsLayout = new QVBoxLayout(alerts);
    auto *beep = new QHBoxLayout;
    beep->addWidget(CheckBox_13);
    beep->addWidget(SpeedButton18);
    beep->addStretch();
    alertsLayout->addLayout(beep);
    // The note serves as the WAV field's caption, so it is made its buddy.
    QLabel *wavNote = note(alerts, "wavNote", "Vous pouvez choisir un fichier Wav, en remplacement du Bip. ");
    wavNote->setBuddy(on_equeued);
    alertsLayout->addWidget(wavNote);
    auto *wav = new QHBoxLayout;
    wav->addWidget(on_equeued, 1);
    wav->addWidget(SpeedButton16);
    wav->addWidget(SpeedButton17);
    alertsLayout->addLayout(wav);
    alertsLayout->addSpacing(6);
    alertsLayout->addWidget(CheckBox_14);
    alertsLayout->addWidget(CheckBox_16);
    alertsLayout->addWidget(
        note(alerts, "mailNote",
             "(Vous devez renseigner les champs dans la section E-mail si vous cochez cette option.)"));
    alertsLayout->addSpacing(6);
    alertsLayout->addWidget(CheckBox_notification);
    alertsLayout->addStretch();

    auto *generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(CheckBox_17);
    generalLayout->addWidget(supp_peri);
    generalLayout->addWidget(CheckBox_horloge);
    generalLayout->addWidget(CheckBoxSession);

    auto *zipLayout = new QVBoxLayout(zip);
    zipLayout->addWidget(compression_1);
    zipLayout->addWidget(compression_2);
    zipLayout->addWidget(compression_3);
    zipLayout->addWidget(Label78);
    zipLayout->addSpacing(6);
    zipLayout->addWidget(
        captionOf(mot_passe_zip, "zipPasswordCaption", "Mot de passe pour la compression zip"));
    zipLayout->addWidget(mot_passe_zip);
    zipLayout->addWidget(chiffrement_classique);
    zipLayout->addWidget(note(zip, "encryptionNote",
                              "Lu par tous les outils, mais faible. Décochez pour un chiffrement fort "
                              "AES-256, lu par 7-Zip et les gestionnaires d'archives, pas par unzip."));
    zipLayout->addSpacing(6);
    zipLayout->addWidget(CheckBox_jour);
    zipLayout->addWidget(Label86);
    zipLayout->addSpacing(6);
    zipLayout->addWidget(verif_archive);
    auto *versions = new QHBoxLayout;
    versions->addWidget(captionOf(versions_zip, "versionsCaption", "Versions à conserver"));
    versions->addWidget(versions_zip);
    versions->addStretch();
    zipLayout->addLayout(versions);
    zipLayout->addWidget(fichiers_caches);
    zipLayout->addWidget(note(zip, "hiddenFilesNote",
                              "Les fichiers dont le nom commence par un point (.gitignore, .env, .bashrc…). "
                              "Décochés, ils restent hors de l'archive et la fin de chaque sauvegarde dit "
                              "combien."));
    zipLayout->addStretch();

    auto *logsLayout = new QVBoxLayout(logs);
    logsLayout->addWidget(CheckBox_12);
    auto *keep = new QHBoxLayout;
    keep->addWidget(CheckBox_15);
    keep->addWidget(SpinEdit_1);
    keep->addWidget(Label16);
    // The row reads as check box, day count, caption, with the caption tied to the spin box.
    Label16->setBuddy(SpinEdit_1);
    keep->addStretch();
    logsLayout->addLayout(keep);
    logsLayout->addWidget(Button14, 0, Qt::AlignLeft);
    logsLayout->addStretch();

    auto *right = new QVBoxLayout;
    // Alerts take the spare height of the right column; "Général" keeps its natural height.
    right->addWidget(alerts, 1);
    right->addWidget(general);
    // A 2 by 2 grid of group boxes with equal columns. The empty row 2 takes any extra height so
    // the boxes stay at the top.
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(mail, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(zip, 1, 0);
    grid->addWidget(logs, 1, 1);
    grid->setRowStretch(2, 1);

    // The page only forwards these clicks as signals; the work is done by whatever connects to
    // them.
    connect(Button14, &QPushButton::clicked, this, &OptionsPage::purgeRequested);
    connect(SpeedButton16, &QToolButton::clicked, this, &OptionsPage::chooseSoundRequested);
    connect(SpeedButton17, &QToolButton::clicked, this, &OptionsPage::playSoundRequested);
    connect(SpeedButton18, &QToolButton::clicked, this, &OptionsPage::playBeepRequested);
    connect(Button34, &QPushButton::clicked, this, &OptionsPage::testMailRequested);
    // toggled, not clicked: the settings store ticks the box without a click.
    connect(CheckBox_17, &QCheckBox::toggled, this, &OptionsPage::balloonHintsChanged);
}

// Changes only these four controls. compression_1 and every other control keep the defaults set in
// the constructor.
void OptionsPage::firstRunDefaults()
{
    CheckBox_16->setChecked(false);
    SpinEdit_1->setValue(15);
    compression_2->setChecked(false);
    compression_3->setChecked(false);
}

// stored is asked by object name, so the object names double as the settings keys. On a first run
// nothing is stored: the clock goes off and hidden files stay on. With older settings missing both
// keys, both go off.
void OptionsPage::settleMissingOptions(const std::function<bool(const QString &name)> &stored, bool firstRun)
{
    // Settings from before the clock option do not hold it: it stays off until a line is planned.
    if (!stored(CheckBox_horloge->objectName()))
        CheckBox_horloge->setChecked(false);
    // Settings from before the hidden-files option left hidden files out: they still do.
    if (!firstRun && !stored(fichiers_caches->objectName()))
        fichiers_caches->setChecked(false);
}

// Reads the box directly, so the answer follows both clicks and the settings store's ticks.
bool OptionsPage::balloonHints() const
{
    return CheckBox_17->isChecked();
}

// Only ticks the box: nothing on this page is connected to its toggled signal.
void OptionsPage::startClock()
{
    CheckBox_horloge->setChecked(true);
}

// ClickFocus still allows setFocus() from code, so this works although Tab never stops on the
// scroll area.
void OptionsPage::focusOptions()
{
    ScrollBox3->setFocus(Qt::OtherFocusReason);
}

// A snapshot of the controls at the time of the call. Texts are taken as typed, with no trimming,
// and later edits do not reach it.
Core::Options OptionsPage::options() const
{
    Core::Options options;
    options.logFile = CheckBox_12->isChecked();
    options.soundOnError = CheckBox_13->isChecked();
    options.wavFile = on_equeued->text();
    options.windowOnError = CheckBox_14->isChecked();
    options.mailOnError = CheckBox_16->isChecked();
    options.smtpServer = Smtp_qv->text();
    options.mailSender = Email_v->text();
    options.mailRecipient = Email_D->text();
    options.mailSubject = Sujet_qv->text();
    options.mailText = Message_qv->toPlainText();
    options.smtpLogin = user_name->text();
    options.smtpPassword = mot_de_passe->text();
    options.notifyDone = CheckBox_notification->isChecked();
    options.updateArchives = CheckBox_jour->isChecked();
    options.compression1 = compression_1->isChecked();
    options.compression2 = compression_2->isChecked();
    options.compression3 = compression_3->isChecked();
    options.archivePassword = mot_passe_zip->text();
    options.classicEncryption = chiffrement_classique->isChecked();
    options.checkArchive = verif_archive->isChecked();
    options.versionsKept = versions_zip->value();
    options.hiddenFiles = fichiers_caches->isChecked();
    options.clock = CheckBox_horloge->isChecked();
    options.offerRemoval = supp_peri->isChecked();
    options.purgeLogs = CheckBox_15->isChecked();
    options.logDaysKept = SpinEdit_1->value();
    return options;
}

bool OptionsPage::eventFilter(QObject *watched, QEvent *event)
{
    // A wheel step moves the page by a fixed amount and gives it the keyboard focus.
    if (watched == ScrollBox3->viewport() && event->type() == QEvent::Wheel) {
        // angleDelta() is in eighths of a degree; a usual wheel notch gives 120.
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (delta != 0) {
            // Whole notches are counted with truncation, and anything under one notch still counts
            // as one step in its direction. 240 gives 2 and moves up 20 pixels; 300 gives 2 as
            // well; -40 gives -1 and moves down 10.
            const int steps = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : -1);
            QScrollBar *bar = ScrollBox3->verticalScrollBar();
            // setValue() clamps to the scroll bar's range, so steps past the top or the bottom
            // stop there.
            bar->setValue(bar->value() - steps * kWheelStep);
            ScrollBox3->setFocus(Qt::MouseFocusReason);
            // Returning true keeps the scroll area from also scrolling by its own step.
            return true;
        }
    }
    // Every other event, and a wheel with no vertical turn, goes on to the base class.
    return QWidget::eventFilter(watched, event);
}

} // namespace Ui
