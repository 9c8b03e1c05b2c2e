#pragma once

#include "messagingwindowparts.h"
#include "missingworks.h"
#include "requests/messagingrequests.h"
#include "tfrm_sozlesme_ara.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor
namespace nor::shell {
class ReportOutputs;
struct Session;
}  // namespace nor::shell

namespace nor::messaging {

/// "Eksik İşler": the jobs the customers of one contract reported after the
/// installation, with the editors of the current job below the list, the
/// quick report across contracts and the list and job-sheet prints.
class Tfrm_eksikisler : public QDialog {
    Q_OBJECT
public:
    Tfrm_eksikisler(shell::Session& session, Messages& messages, shell::MissingWorksRequest request,
                    QWidget* parent = nullptr);
    ~Tfrm_eksikisler() override;

    [[nodiscard]] Dataset& list() { return *m_list; }
    [[nodiscard]] ColumnEditors& editors() { return m_editors; }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    /// " Kaydet     ": the editors written (a new job, or the current one); true when stored.
    bool btn_kaydetClick();
    /// " Sil  ": the current job deleted after the question.
    bool btn_silClick();
    /// "   Yeni   ": a new job of the contract, then the craftsman asked for.
    void btn_yeniClick();
    /// "   İptal   ": the pending new job or change dropped.
    void btn_iptalClick();
    /// "Usta Arama": the craftsman of the job.
    void btn_ustaaraClick();
    /// "Sözleşme Arama": the contract and customer of the job.
    void btn_sozlesmearaClick();
    /// "Secili Ustanın İşlerini Göster".
    void SeciliUstaninIsleriniGoster1Click();
    /// "Eksik İş Raporu": the list in "eksikisraporu1.frf".
    bool EksikIsRaporu1Click();
    /// "Eksik İş Fişi": the current job and its contract in "eksikisfisi1.frf";
    /// the list keeps only that job afterwards.
    bool EksikIsFisi1Click();
    /// "Rapor": the report chooser, then the chosen layout over the list.
    bool Rapor1Click();
    /// "L İ S T E L E" of the quick report.
    void btn_listeleClick();
    /// The quick report's "Usta Arama" and "Sözleşme Arama".
    void btn_raporustaaraClick();
    void btn_raporsozlesmearaClick();

    /// The account picker ("PERSONEL ARAMA"): code and name; none when cancelled.
    std::function<std::optional<QHash<QString, QString>>()> pickCraftsman;
    /// The contract picker: the chosen contract; none when cancelled.
    std::function<std::optional<contracts::PickedContract>(const QString& caption)> pickContract;

    QPushButton* btn_kaydet;
    QPushButton* btn_sil;
    QPushButton* btn_yeni;
    QPushButton* btn_iptal;
    QPushButton* btn_excel;
    QPushButton* btn_yazdir;
    QPushButton* btn_kapat;
    QPushButton* btn_ustaara;
    QPushButton* btn_sozlesmeara;
    QPushButton* btn_raporac;
    QPushButton* btn_raporkapa;
    DataGrid* DBGrid1;

    // The quick report ("Hızlı Rapor").
    QGroupBox* pnl_hizlirapor;
    QLineEdit* edt_ustakodu1;
    QLineEdit* edt_ustakodu2;
    QLineEdit* edt_sozlesmeno1;
    QLineEdit* edt_sozlesmeno2;
    QLineEdit* edt_musteriadi;
    QComboBox* cmb_sonuc;
    QLineEdit* edt_gelistarihi1;
    QLineEdit* edt_gelistarihi2;
    QLineEdit* edt_yapmatarihi1;
    QLineEdit* edt_yapmatarihi2;
    QComboBox* cmb_index;
    QPushButton* btn_raporustaara;
    QPushButton* btn_raporsozlesmeara;
    QPushButton* btn_listele;

private:
    void open(const columns::ListStatement& statement, qint64 key = 0);
    void showCurrent();
    void show(const columns::RecordValues& row);
    [[nodiscard]] columns::RecordValues current() const;
    /// The text fits its column; otherwise says so.
    bool fits(const QString& column, const QString& text);

    shell::Session& m_session;
    Messages& m_messages;
    shell::MissingWorksRequest m_request;
    MissingWorks m_book;
    ColumnEditors m_editors;
    std::unique_ptr<Dataset> m_list;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    columns::ListStatement m_listed;  ///< the statement the list shows
    columns::RecordValues m_row;      ///< the job the editors show (key 0: a new one)
};

}  // namespace nor::messaging
