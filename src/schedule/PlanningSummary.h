// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include <QString>

namespace Schedule {

// The captions a planning summary is made of, read from their message labels
// when the summary is made, so a translated caption takes effect at once.
struct PlanningWords
{
    QString Label42;             // "Programmation "
    QString Label33;             // " tout(es) les ": no day chosen
    QString Label34;             // "à ": at least one day chosen
    QString Label32;             // "et"
    QString Label1;              // "Minutes"
    QString Label2;              // "Heures"
    std::array<QString, 7> days; // " le lundi" to " le dimanche"
};

// The planning of a line in words: "Programmation  à  12 Heures et 30 Minutes,  le lundi".
QString planningSummary(const PlanningWords &words, int hour, int minute, const std::array<bool, 7> &days);

} // namespace Schedule
