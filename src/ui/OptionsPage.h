// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QWidget>

#include "alerts/ErrorAlerts.h"
#include "core/Options.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QSpinBox;

namespace Ui {

class ControlRegistry;

// Page TabSheet9: the options the settings store keeps, in the scroll box
// ScrollBox3. Controls are created in the order they are written to serie.ini.
class OptionsPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionsPage)

public:
    OptionsPage(ControlRegistry &registry, QWidget *parent);

    // The options as they stand on the page; the archive password's readability is the settings
    // store's to say.
    Core::Options options() const;
    // The controls the alerts' buttons drive.
    Alerts::AlertControls alertControls() const { return {on_equeued, Button34}; }
    // The options of a first start, before the user has chosen any.
    void firstRunDefaults();
    // Options that settings from before them do not hold keep the behaviour of that time.
    // stored: whether the settings file holds the control of that name.
    void settleMissingOptions(const std::function<bool(const QString &name)> &stored, bool firstRun);
    // Hints in balloons rather than plain boxes.
    bool balloonHints() const;
    // A line was planned: the clock runs backups from now on.
    void startClock();
    // The keyboard goes to the scroll box, so that the arrows move the page.
    void focusOptions();
    // The box that starts the program with the session.
    QCheckBox *sessionStartBox() const { return CheckBoxSession; }

signals:
    // "Purger maintenant": the old log files go now.
    void purgeRequested();
    void chooseSoundRequested();
    void playSoundRequested();
    void playBeepRequested();
    void testMailRequested();
    void balloonHintsChanged(bool balloon);

public:
    QScrollArea *ScrollBox3 = nullptr;
    QLineEdit *Smtp_qv = nullptr;
    QLineEdit *Email_v = nullptr;
    QLineEdit *Email_D = nullptr;
    QLineEdit *Sujet_qv = nullptr;
    QLineEdit *mot_de_passe = nullptr;
    QLineEdit *user_name = nullptr;
    QPlainTextEdit *Message_qv = nullptr;
    QPushButton *Button34 = nullptr; // sends a test e-mail
    QCheckBox *CheckBox_13 = nullptr;
    QCheckBox *CheckBox_14 = nullptr;
    QCheckBox *CheckBox_16 = nullptr;
    QCheckBox *CheckBox_17 = nullptr;
    QLineEdit *on_equeued = nullptr;
    QToolButton *SpeedButton16 = nullptr; // chooses the WAV file
    QToolButton *SpeedButton17 = nullptr; // plays the WAV file
    QToolButton *SpeedButton18 = nullptr; // plays the beep
    QCheckBox *compression_1 = nullptr;
    QCheckBox *compression_2 = nullptr;
    QCheckBox *compression_3 = nullptr;
    QLineEdit *mot_passe_zip = nullptr;
    // Checked: the classic ZIP encryption every tool reads; unchecked: AES-256.
    QCheckBox *chiffrement_classique = nullptr;
    QCheckBox *CheckBox_jour = nullptr;
    QCheckBox *supp_peri = nullptr;
    QCheckBox *CheckBox_horloge = nullptr; // backups by the clock; ticked when a line is first planned
    QCheckBox *CheckBox_15 = nullptr;
    QCheckBox *CheckBox_12 = nullptr;
    QSpinBox *SpinEdit_1 = nullptr;
    QCheckBox *CheckBox_notification = nullptr; // desktop notification when a device's backups are done
    QPushButton *Button14 = nullptr;            // purges the old log files now
    QCheckBox *verif_archive = nullptr; // the written archive read back from the drive before it counts
    QSpinBox *versions_zip = nullptr;   // dated versions kept beside each archive, 0 to 9
    // Files whose names begin with "." go into the archives; off in settings from before the option.
    QCheckBox *fichiers_caches = nullptr;

protected:
    // The wheel over ScrollBox3.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *Edit20 = nullptr; // hidden, empty: the alerts keep the next e-mail's error text
    QLabel *Label78 = nullptr;
    QLabel *Label86 = nullptr;
    QLabel *Label16 = nullptr;
    QCheckBox *CheckBoxSession = nullptr; // starts with the session; the user's autostart entry holds it
};

} // namespace Ui
