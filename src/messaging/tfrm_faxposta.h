#pragma once

#include "documentlog.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor
namespace nor::shell {
class ModuleOpener;
class ReportOutputs;
struct Session;
}  // namespace nor::shell

namespace nor::messaging {

/// "Fax ve Posta Takip Programı": the company's log of documents sent and
/// received by fax, post and cargo, one page per kind and "TÜMÜ" with its
/// filter; the entry panel over the current row. Every save and delete
/// commits at its end; a new entry gets its number when it is saved.
class Tfrm_faxposta : public QDialog {
    Q_OBJECT
public:
    Tfrm_faxposta(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_faxposta() override;

    void setOpener(shell::ModuleOpener* opener) { m_opener = opener; }

    /// Shows a page ("FAX", "POSTA", "KARGO", "TÜMÜ") and lists its rows.
    void showPage(const QString& page);
    [[nodiscard]] QString page() const;
    void btn_yeniClick();
    bool btn_kaydetClick();
    void btn_iptalClick();
    bool btn_silClick();
    /// "Firma Bulma": the account's title (and on post and cargo its address and telephones).
    void btn_firmabulClick();
    /// "Listele" of "TÜMÜ": the rows its fourteen boxes select; false
    /// (nothing listed) when a date box holds a text that is not a date.
    bool btn_listeleClick();
    /// "Fax Ara", "Posta Ara", "Kargo Ara": the log's picker; the list moves
    /// to the chosen entry (on its own kind's page). False when nothing was chosen.
    bool findEntry(const QString& page);

    /// The log's picker: the chosen entry's key and kind, none when
    /// cancelled; the program's picker unless a test puts its own.
    std::function<std::optional<std::pair<qint64, QString>>()> pickEntry;

    /// The editor of a column.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    void setText(const QString& column, const QString& text);
    /// The entry as the panel holds it; none when a date or number does not read (refused there).
    [[nodiscard]] std::optional<columns::RecordValues> panelValues();
    [[nodiscard]] Dataset& list() { return *m_list; }

    /// The account picker: the card's columns by name, or nothing when cancelled.
    std::function<std::optional<QHash<QString, QString>>(QWidget*)> pickAccount;

    QTabBar* PageControl1;
    QPushButton *btn_yeni, *btn_kaydet, *btn_iptal, *btn_sil, *btn_excel, *btn_disariyaver, *btn_kapat, *btn_firmabul,
        *btn_listele;
    QPushButton *btn_faxara, *btn_postaara, *btn_kargoara;
    QComboBox* cmb_hizlimenu;
    QWidget* pnl_filtre;
    QLabel* lbl_evrakno = nullptr;  ///< the number's caption, named after the page's kind
    QLineEdit *edt_filtre_tarih1, *edt_filtre_tarih2, *edt_filtre_gelis1, *edt_filtre_gelis2, *edt_filtre_gidis1,
        *edt_filtre_gidis2, *edt_filtre_islem1, *edt_filtre_islem2, *edt_filtre_teslim1, *edt_filtre_teslim2;
    QLineEdit *edt_filtre_gonderen, *edt_filtre_alici, *edt_filtre_firma;
    QComboBox *cmb_filtre_kayitturu, *cmb_filtre_evrakturu, *cmb_filtre_odeme, *cmb_filtre_teslimalan,
        *cmb_filtre_islemiyapan, *cmb_filtre_islemdurumu, *cmb_filtre_islemyeri;
    DataGrid* DBGrid1;

private:
    void reload(qint64 key);
    void showValues(const columns::RecordValues& r);
    void showCurrent();

    shell::Session& m_session;
    Messages& m_messages;
    DocumentLog m_log;
    std::unique_ptr<Dataset> m_list;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    shell::ModuleOpener* m_opener = nullptr;
    QHash<QString, QWidget*> m_editors;
    columns::RecordValues m_row;
    std::optional<DocumentLogFilter> m_filter;
};

}  // namespace nor::messaging
