// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QStringList>

class QCommandLineParser;

namespace Core {

// Exit code of a program started with wrong arguments.
constexpr int kWrongArguments = 2;

// How a command line is read.
enum class UnknownOptions
{
    Refused, // an unknown option is an error
    Left,    // left for a later reading (the GUI toolkit's own options are still in)
};

// Reads arguments with the parser, after adding the help and version options to it: prints the help,
// the version, or what is wrong with the command line. Returns the exit code when the program ends
// there (0 after the help or the version, kWrongArguments for a wrong command line).
std::optional<int> readCommandLine(QCommandLineParser &parser, const QStringList &arguments,
                                   UnknownOptions unknown = UnknownOptions::Refused);

// For a windowed program, before its toolkit starts: answers the help and the version in a terminal
// without a display. describe adds the program's own description and arguments to the parser.
std::optional<int> answerBeforeWindows(int argc, char **argv,
                                       const std::function<void(QCommandLineParser &)> &describe);

} // namespace Core
