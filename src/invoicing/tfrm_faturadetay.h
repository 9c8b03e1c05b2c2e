#pragma once

#include <QDialog>
#include <QString>
#include <QVariantHash>

#include <memory>

class QAction;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::shell {
struct Session;
}  // namespace nor::shell

namespace nor::invoicing {

/// The statement of one account's invoice lines, newest first.
struct AccountLinesStatement {
    QString sql;
    QString fromWhere;  ///< its "from … where …" part, which the footer's totals are taken over
    QVariantHash params;
};

/// @brief What "Fatura Hareketleri" lists: every invoice line of one account,
/// of the current company or of every company the user may enter.
class InvoiceLinesOfAccount {
public:
    static const QString kLayoutFile;  ///< "FATURADETAYTABLOAYAR.ini"

    /// "F2 - Çalışılan Şirket Hareketleri": the account's lines in `company`.
    [[nodiscard]] static AccountLinesStatement ofCompany(const QString& carikod, const QString& company);
    /// "F3- Tüm Şirketler Hareketleri": the account code's lines in every
    /// company where the user `userCode` has a rights row.
    [[nodiscard]] static AccountLinesStatement ofAllCompanies(const QString& carikod, const QString& userCode);
    /// The grid's captions by field, in the grid's order.
    [[nodiscard]] static QList<std::pair<QString, QString>> captions();
};

/// "Fatura Hareketleri" (`Tfrm_faturadetay`): the invoice lines of one
/// account, read-only, newest first, with the count, total and average
/// price in the footer and a grid layout the user can save.
class Tfrm_faturadetay : public QDialog {
    Q_OBJECT
public:
    Tfrm_faturadetay(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_faturadetay() override;

    /// The account whose lines are shown (`faturadetay_carikod`).
    QString faturadetay_carikod;

    /// "F2 - Çalışılan Şirket Hareketleri".
    void CalisilanSirketHareketleri1Click();
    /// "F3- Tüm Şirketler Hareketleri".
    void TumSirketlerHareketleri1Click();
    /// "Tablo Ayarlarını Kaydet": the grid layout into the program folder.
    bool TabloAyarlariniKaydet1Click();

    [[nodiscard]] Dataset& lines() { return *m_lines; }
    DataGrid* cxGrid1;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void show(const AccountLinesStatement& statement);
    [[nodiscard]] QString layoutPath() const;

    shell::Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_lines;
    AccountLinesStatement m_statement;  ///< the one listed
    bool m_shown = false;
};

}  // namespace nor::invoicing
