#pragma once

#include <cstdint>

#include "ui/session.h"

namespace ui {

/// History list shared by the load and save dialogs.
inline constexpr std::uint8_t kPlotFileHistory = 4;

/// The desktop command "~L~aden": the file dialog "Datei öffnen" for
/// "*.QKR", again and again until it is cancelled. A chosen file is read
/// into the session's formula and picture and shown (ShowPlot); a missing
/// file gives "Datei nicht gefunden", a bad one an error box naming the file
/// and the line, and neither changes the picture. A system problem file
/// (it begins "# dglplot system") becomes the session's system, its
/// parameters the session's list, and its phase picture is computed and
/// shown. Needs a running
/// tv::TApplication.
void LoadPlot(Session& session);

/// Asks for a file name ("Datei speichern", "*.QKR") and writes the
/// session's formula and picture to it. An existing file is replaced, by
/// an atomic rename, only after "Datei existiert! Überschreiben?" was
/// answered with OK; a failed write is shown in an error box and leaves an
/// existing file as it was. The file dialog is not offered again. Needs a
/// running tv::TApplication.
void SavePlot(Session& session);

/// Asks for a file name ("Datei speichern", "*.SYS") and writes the
/// session's system to it as a system problem file, with the same
/// overwrite question and atomic write as SavePlot. Loading that file
/// ("~L~aden", `dglplot show FILE`) computes the same picture again.
void SaveSystemAs(Session& session);

}  // namespace ui
