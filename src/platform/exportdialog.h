#pragma once

#include "datagridexport.h"
#include "exporttable.h"
#include "exportworkbook.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace nor {

class Messages;

/// @brief "Tablo Bilgilerini Dışarıya Ver": the export dialog over a
/// window's rows. The user picks a format (Excel, CSV with ";", HTML, PDF,
/// text) and a file; the rows are read only when the export runs. The
/// caller checks the window's rights before it opens the dialog.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    using Rows = std::function<GridExport()>;

    /// What the controls hold when "Dışarıya Ver" is pressed.
    struct Request {
        ExportTable::Format format = ExportTable::Format::Xlsx;
        QString path;
        bool openAfter = false;
    };

    ExportDialog(Rows rows, QString title, Messages& messages, QWidget* parent = nullptr);

    /// Where "open after export" sends the file (the desktop by default).
    void setOpener(ExportWorkbook::Opener opener) { m_opener = std::move(opener); }

    [[nodiscard]] Request request() const;
    /// Sets the controls (the file name follows the format's extension).
    void setRequest(const Request& request);

    /// "Dışarıya Ver": writes the file; closes the dialog when it was written.
    bool btn_aktarClick();
    /// Writes the rows as the request says; false, with a message, on failure.
    bool exportTo(const Request& request);

    /// The grid's "Excele Aktar": asks where to save (".xlsx" by default)
    /// and writes every row there. Returns the file, empty when the user
    /// cancelled or the file could not be written (with a message).
    static QString saveAsWorkbook(QWidget* parent, Messages& messages, const Rows& rows, const QString& title = {});

    QComboBox* cmb_format;
    QLineEdit* edt_dosya;
    QToolButton* btn_gozat;
    QCheckBox* chk_ac;
    QPushButton* btn_aktar;
    QPushButton* btn_kapat;

    static const QString kCaption;    ///< "Tablo Bilgilerini Dışarıya Ver"
    static const QString kEmptyPath;  ///< "Dosya Adı Boş Olamaz"
    static const QString kDone;       ///< "Dışarıya Verme İşlemi Tamamlandı."
    /// The message a finished export ends with: kDone and the file written.
    [[nodiscard]] static QString doneMessage(const QString& path);

private:
    void formatChanged();
    void browse();

    Rows m_rows;
    QString m_title;
    Messages& m_messages;
    ExportWorkbook::Opener m_opener = ExportWorkbook::desktopOpener();
};

}  // namespace nor
