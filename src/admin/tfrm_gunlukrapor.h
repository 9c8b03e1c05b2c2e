#pragma once

#include "requests/messagingrequests.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor
namespace nor::shell {
struct Session;
}

namespace nor::admin {

/// "Günlük Rapor": the account movements of a date range in one currency,
/// with "Aktar" (the list into today's report workbook, opened) and
/// "Gönder" (the workbook and the cash and bank balances by mail). The
/// rules are DailyReport's.
class Tfrm_gunlukrapor : public QDialog {
    Q_OBJECT
public:
    Tfrm_gunlukrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_gunlukrapor() override;

    /// "Listele": the movements of the dates and the currency.
    bool listele();
    /// "Aktar": the list as shown into today's report file, then opened.
    bool aktar();
    /// "Gönder": the report file written anew and the e-mail dialog filled.
    bool gonder();

    /// Hands a written file to the desktop; the desktop's program unless a test puts its own.
    std::function<bool(const QString& path)> openFile;
    /// Shows the e-mail dialog; the program's opener sets it.
    std::function<void(const shell::EmailWindowRequest&)> showMail;
    /// The day the report file is named after and the mail is stamped with.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    [[nodiscard]] DataGrid& grid() { return *m_grid; }
    [[nodiscard]] Dataset& list() { return *m_list; }

    QLineEdit* edt_tarih1;
    QLineEdit* edt_tarih2;
    QComboBox* cmb_parabirimi;
    QPushButton* btn_listele;
    QPushButton* btn_aktar;
    QPushButton* btn_gonder;

private:
    [[nodiscard]] bool readDate(QLineEdit* box, QDate& into);
    bool writeReport(const QString& path);

    shell::Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_list;
    DataGrid* m_grid;
};

}  // namespace nor::admin
