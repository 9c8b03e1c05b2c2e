#pragma once

#include "notesservice.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimeEdit;

namespace nor {
class DatasetModel;
}

namespace nor::shell {

class ModuleOpener;
class NotesFieldBinding;
class ReportOutputs;
class TJXDBDateEdit;
class TJXDBEdit;

/// "Acıklama-Notlar": the notes and reminders of one record, of the
/// company or of a template library. The opener sets the record through
/// notes().setTarget and opens the list (or uses openForRecord); the window
/// forgets its record when it closes.
class Tfrm_notlar : public QDialog {
    Q_OBJECT
public:
    Tfrm_notlar(Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_notlar() override;

    NotesService& notes() { return *m_notes; }

    /// The record openers' way in: their `EKVERIGIR` right, a record key,
    /// then the record's notes in the current company, shown modally:
    /// through `opener` when given (so the program's account search and
    /// summary are filled in), else built here. False when refused or there
    /// is no record.
    static bool openForRecord(Session& session, Messages& messages, const Rights& openerRights,
                              const NotesTarget& target, QWidget* parent = nullptr, ModuleOpener* opener = nullptr);
    /// A template library ("EMAIL", "SMS", "SQLLER") without the account and
    /// reminder panels.
    void showTemplates(const QString& word);

    /// The account picker: the chosen account code, none when nothing was
    /// chosen. Without one the account buttons stay disabled.
    std::function<std::optional<QString>(QWidget* parent, const QString& caption)> pickAccount;
    /// The account summary of an account code.
    std::function<void(const QString& accountCode)> showAccountSummary;

    void btn_kaydetClick();
    void btn_silClick();
    void btn_yeniClick();
    void btn_iptalClick();
    void TumunuListele1Click();
    void BuCariKartaAitTumNotlariGetir1Click();
    void KopyasiniOlustur1Click();
    /// "Excele Aktar": the listed notes into a new workbook.
    void ExceleAktar1Click();
    /// "Aciklama-Not Listesi": "aciklamarapor1.frf" over the listed notes.
    bool AciklamaNotListesi1Click();
    /// The preview and workbook of the two commands above.
    ReportOutputs& outputs() { return *m_outputs; }
    void btn_cariaraClick();
    void btn_carihareketClick();
    /// Account text into the first note line (false) or the long text (true).
    void accountTextClick(bool longText);
    /// A value already entered in this column of the notes, from the picker.
    void pickEntered(const QString& field);

    QMenuBar* menuBar;
    QAction *Kaydet1, *Sil1, *Yeni1, *ptal1, *TumunuListele1, *BuCariKartaAitTumNotlariGetir1, *KopyasiniOlustur1,
        *ExceleAktar1, *AciklamaNotListesi1, *Kapat1;
    QWidget* pnl_giris;
    QGroupBox* grp_cari;
    QGroupBox* grp_uyari;
    TJXDBEdit *edt_carikodu, *edt_cariunvan, *edt_notuyazan, *edt_yetkiliadi, *edt_tel1, *edt_ceptel, *edt_aciklama1;
    QPlainTextEdit* mem_aciklama2;
    TJXDBDateEdit *edt_tarih1, *edt_tarih2;
    QTimeEdit* edt_saat;
    QComboBox *cmb_uyarsinmi, *cmb_sonuc, *cmb_durum, *cmb_katagori, *cmb_onemi;
    QPushButton *btn_cariara, *btn_carihareket, *btn_aciklama1, *btn_aciklama2, *btn_solayerlestir, *btn_usteyerlestir;
    QTableView* grid;
    QLabel* lbl_kayitsayisi;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildPanel();
    void dockPanel(bool left);
    void followState();

    Session& m_session;
    Messages& m_messages;
    std::unique_ptr<NotesService> m_notes;
    std::unique_ptr<DatasetModel> m_model;
    std::unique_ptr<ReportOutputs> m_outputs;
    NotesFieldBinding* m_binding;
    QBoxLayout* m_body;
    QBoxLayout* m_groups = nullptr;  ///< the three boxes of the entry panel
    QHash<QObject*, QString> m_pickFields;
};

}  // namespace nor::shell
