#pragma once

#include "datagridexport.h"

#include <QString>

#include <functional>

namespace nor {

class Messages;

/// @brief The one-click export of a window's rows into a new workbook: the
/// rows go into a new .xlsx file in the temporary folder, which the desktop
/// then opens with its spreadsheet program, as Excel opened a new workbook.
/// Only the file written here is ever handed to the desktop, and only as a
/// document.
class ExportWorkbook {
public:
    /// Hands a written file to the desktop; false when nothing opened it.
    using Opener = std::function<bool(const QString& path)>;

    /// The desktop's program for the file's type (QDesktopServices).
    [[nodiscard]] static Opener desktopOpener();

    explicit ExportWorkbook(Messages& messages, Opener opener = desktopOpener());

    /// Writes the rows and opens the workbook. Returns the file's path, or
    /// an empty text (with a message) when it could not be written or opened.
    QString open(const GridExport& rows, const QString& title = {});

private:
    Messages& m_messages;
    Opener m_opener;
};

}  // namespace nor
