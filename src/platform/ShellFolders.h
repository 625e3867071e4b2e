// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// The shell folder numbers the program asks for, with the values Windows gives them.
namespace Csidl {
constexpr int Desktop = 0;
constexpr int Personal = 5;
constexpr int Favorites = 6;
constexpr int MyMusic = 13;
constexpr int MyVideo = 14;
constexpr int Fonts = 20;
constexpr int Templates = 21;
constexpr int AppData = 26;
constexpr int InternetCache = 32;
constexpr int Cookies = 33;
constexpr int History = 34;
constexpr int MyPictures = 39;
} // namespace Csidl

// The folder that stands for a shell folder number on this desktop, without a
// trailing separator; empty for a number that has no folder here.
QString SpecialFolderPath(int csidl);

} // namespace Platform
