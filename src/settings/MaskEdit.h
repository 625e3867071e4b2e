// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace Settings {

// A masked edit: a kind of its own that the settings store does not handle,
// though it is a line edit on screen.
class MaskEdit final : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
};

} // namespace Settings
