#pragma once

#include "generalreminders.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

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

/// "Genel Hatırlatmalar": the company's dated follow-ups about customer
/// accounts, the latest reminder date first, with an entry panel over the
/// current one. Typing changes the current reminder; "Kaydet" writes it.
class Tfrm_genelhatirlatmalar : public QDialog {
    Q_OBJECT
public:
    Tfrm_genelhatirlatmalar(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_genelhatirlatmalar() override;

    void setOpener(shell::ModuleOpener* opener) { m_opener = opener; }

    /// "Yeni": a new reminder with its start values in the panel.
    void btn_yeniClick();
    /// "Kaydet": the panel written (new or current); true when stored.
    bool btn_kaydetClick();
    /// "İptal": the pending entry dropped, the current reminder shown again.
    void btn_iptalClick();
    /// "Sil": the current reminder deleted after the question.
    bool btn_silClick();
    /// "Kopyala": a copy of the current reminder.
    bool btn_kopyalaClick();
    /// "..." beside "Müşteri Adı": the account's values into the panel.
    void btn_cariaraClick();
    /// A double-click on a field with a value list: the chosen value into it.
    void pickValue(QLineEdit* box, const QString& column);

    /// The reminder the panel shows, as it would be written.
    /// The reminder as the panel holds it; none when a date does not read (refused there).
    [[nodiscard]] std::optional<columns::RecordValues> panelValues();
    [[nodiscard]] Dataset& list() { return *m_list; }
    [[nodiscard]] DataGrid& grid() { return *DBGrid1; }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    /// The account picker: the card's columns by name, or nothing when cancelled.
    std::function<std::optional<QHash<QString, QString>>(QWidget*)> pickAccount;
    /// The distinct-value picker of a column: the value, none when cancelled.
    std::function<std::optional<QString>(const QString& column)> pickDistinct;

    QLineEdit* edt_carikodu;
    QLineEdit* edt_cariunvan;
    QPushButton* btn_cariara;
    QPlainTextEdit* mem_aciklama;
    QLineEdit* edt_konu;
    QLineEdit* edt_hatirlatmatarihi;
    QLineEdit* edt_sonrakihattarihi;
    QLineEdit* edt_sonrakihatnotu;
    QLineEdit* edt_tel;
    QLineEdit* edt_ceptel;
    QLineEdit* edt_email;
    QLineEdit* edt_yetkili;
    QLineEdit* edt_ilgilikodu;
    QLineEdit* edt_ilgiliadi;
    QPlainTextEdit* mem_gecmis;
    QLineEdit* edt_ozelkod1;
    QLineEdit* edt_hatirlatmaturu;
    QComboBox* cmb_sonuc;
    QComboBox* cmb_hatirlatmasonucu;
    QLineEdit* edt_kalansure;
    QPushButton* btn_yeni;
    QPushButton* btn_kaydet;
    QPushButton* btn_iptal;
    QPushButton* btn_sil;
    QPushButton* btn_kopyala;
    QPushButton* btn_excel;
    QPushButton* btn_disariyaver;
    QPushButton* btn_kapat;
    QComboBox* cmb_hizlimenu;
    DataGrid* DBGrid1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload(qint64 key);
    void showValues(const columns::RecordValues& r);
    void showCurrent();

    shell::Session& m_session;
    Messages& m_messages;
    GeneralReminders m_reminders;
    std::unique_ptr<Dataset> m_list;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    shell::ModuleOpener* m_opener = nullptr;
    qint64 m_key = 0;  ///< the reminder the panel shows; 0 while a new one is entered
    QHash<QLineEdit*, QString> m_valueLists;
};

}  // namespace nor::messaging
