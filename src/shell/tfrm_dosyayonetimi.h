#pragma once

#include "attachmentsservice.h"
#include "filechooser.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableView;

namespace nor {
class DatasetModel;
}

namespace nor::shell {

class ModuleOpener;
class NotesFieldBinding;
class ReportOutputs;
class TJXDBEdit;

/// "Dosya-Evrak Yönetimi": the files a record refers to. The opener sets
/// the record through attachments().setTarget and opens the list (or uses
/// openForRecord); the window forgets its record when it closes.
class Tfrm_dosyayonetimi : public QDialog {
    Q_OBJECT
public:
    Tfrm_dosyayonetimi(Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_dosyayonetimi() override;

    AttachmentsService& attachments() { return *m_attachments; }

    /// The record openers' way in: their `EKVERIGIR` right, a record key,
    /// then the record's references in the current company, shown modally:
    /// through `opener` when given (so the program's account search is
    /// filled in), else built here.
    static bool openForRecord(Session& session, Messages& messages, const Rights& openerRights,
                              const AttachmentTarget& target, QWidget* parent = nullptr,
                              ModuleOpener* opener = nullptr);

    /// Where the file chooser in "dokuman" mode puts its path: this window's row.
    [[nodiscard]] FileChooser::Receiver dokumanReceiver();

    /// The open-file dialog of "Dosya Ekle" (a test answers it instead).
    std::function<QString(QWidget* parent)> chooseFile;
    /// The account picker: the chosen account code, none when nothing was chosen.
    std::function<std::optional<QString>(QWidget* parent)> pickAccount;

    void btn_kaydetClick();
    void btn_silClick();
    void btn_yeniClick();
    void btn_iptalClick();
    void btn_dosyaekleClick();
    void btn_dosyayiacClick();
    void btn_cariaraClick();
    void btn_cariyeaitClick();
    void btn_evrakturuneaitClick();
    void btn_tumdosyalarClick();
    /// "Excele Aktar": the listed references into a new workbook.
    void ExceleAktar1Click();
    /// "Dokuman Listesi": "dokumanrapor1.frf" over the listed references.
    bool DokumanListesi1Click();
    /// The preview and workbook of the two commands above.
    ReportOutputs& outputs() { return *m_outputs; }

    QMenuBar* menuBar;
    QAction *Kaydet1, *Sil1, *Yeni1, *ptal1, *TumunuListele1, *ExceleAktar1, *DokumanListesi1, *Kapat1;
    QWidget* pnl_giris;
    TJXDBEdit *edt_aciklama1, *edt_aciklama2, *edt_konum, *edt_pcadi, *edt_carikod, *edt_cariunvan, *edt_sonuc;
    QComboBox* cmb_kilit;
    QPushButton *btn_dosyaekle, *btn_dosyayiac, *btn_cariara, *btn_cariyeait, *btn_evrakturuneait, *btn_tumdosyalar;
    QTableView* grid;
    QLabel* lbl_kayitsayisi;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void followState();

    Session& m_session;
    Messages& m_messages;
    std::unique_ptr<AttachmentsService> m_attachments;
    std::unique_ptr<DatasetModel> m_model;
    std::unique_ptr<ReportOutputs> m_outputs;
    NotesFieldBinding* m_binding;
};

}  // namespace nor::shell
