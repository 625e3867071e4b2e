// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QString>

// GLib names a structure member after Qt's "signals" keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace Platform {

// GIO's objects and texts, released as they go.
struct GioObjectRelease
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GioRef = std::unique_ptr<T, GioObjectRelease>;

struct GioErrorRelease
{
    void operator()(GError *error) const { g_error_free(error); }
};
using GioError = std::unique_ptr<GError, GioErrorRelease>;

inline QString takeGioText(char *text)
{
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

} // namespace Platform
