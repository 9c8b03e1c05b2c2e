#pragma once

#include <QObject>

#include <optional>

class QPushButton;

namespace nor::shell {
struct NotesTarget;
}

namespace nor::portfolio {

class PaperWindow;

/// @brief The windows the cheque and note windows open about the paper shown
/// or its account: the account's movements ("Bu Carinin Tüm Carı
/// Hareketleri"), its summary, the exit account's movements (cheques), the
/// account cards (notes), the paper's notes and files, and the portfolio
/// report window. Each goes through the program's opener, which runs the
/// target's own gate after the window's rights checked here.
class PaperLinks : public QObject {
public:
    static const QString kNoAccount;  ///< "Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"

    explicit PaperLinks(PaperWindow& window);

    /// `btn_carihareket`: the entry account's movements; nothing without
    /// `OZELYETKI1` or a listed paper.
    bool ledgerClick();
    /// `SpeedButton1`: the entry account's summary, behind `CARIBILGIGOR`.
    bool summaryClick();
    /// `SpeedButton2` (cheques): the exit account's movements.
    bool exitLedgerClick();
    /// `btn_cari` (notes): the account cards.
    bool cardsClick();
    /// "Dosya Yönetimi": the paper's files (cheques behind `EKISLEMYAP`).
    bool filesClick();
    /// "Acıklama-Notlar": the paper's notes (cheques behind `EKVERIGIR`).
    bool notesClick();
    /// "Çek Raporları" / "Senet Raporları" (the note window's needs `OZELYETKI1` and `OZELYETKI2`).
    bool reportsClick();

    /// The buttons, for the window to place.
    QPushButton *btn_carihareket, *SpeedButton1, *SpeedButton2, *btn_cari;

private:
    PaperWindow& m_window;
};

}  // namespace nor::portfolio
