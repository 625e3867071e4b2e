// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace Ui {

// Names for screen readers, taken from what the user sees so that they follow the interface
// language: a list takes the text of the label that names it (the label's buddy, which Qt
// reads by itself for fields and boxes), a picture button without a caption takes its hint.
// Runs again after a change of language; names a control was given by hand stay.
void nameControls(QWidget &window);

// Tab goes through the controls in the order their layouts place them, top to bottom and left to
// right, whatever the order they were made in.
void orderTabsByLayout(QWidget &root);

} // namespace Ui
