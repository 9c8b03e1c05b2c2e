#pragma once

#include "recordoutcome.h"
#include "reportwindow.h"

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace nor::stock {

/// @brief "Stok Hızlı Girişi": the company's cards of the criteria and the
/// bulk price runs over all of them (the copies of "Toplu Fiyat
/// Değiştirme", the factors, "Fiyat Aktarma", "Fiyatta Dört İşlem"), and
/// the code change of the current card, which refuses a code already in
/// use.
class Tfrm_stokhizligiris : public shell::ReportWindow {
    Q_OBJECT
public:
    Tfrm_stokhizligiris(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_stokhizligiris() override;

    [[nodiscard]] static shell::ReportDefinition definition();

    /// The input boxes (caption, prompt, preset); nullopt: cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;

    /// A copy run of the menu: target := source over the listed cards.
    bool copyRun(const QString& source, const QString& target, const QString& question);
    /// "1.Satış Fiyatını Ayarla" / "1.Alış Fiyatını Ayarla".
    bool factorRun(const QString& target, const QString& question);
    /// "Fiyat Aktarma" / "Evet".
    bool BitBtn2Click();
    /// "Fiyatta Dört İşlem" / "Evet".
    bool BitBtn3Click();
    /// "  Rapor " / "Genel Rapor": the listed cards in the stock report's general form.
    bool GenelRapor1Click();
    /// "Stok / Hareket Raporu": each listed card with its movements.
    bool StokHareketRaporu1Click();
    /// "Stok Kodunu Değiştir": the current card's new code, carried everywhere.
    bool StokKodunuDegistir1Click();

    /// The stock picker by code of "Numune Arama Yap" and the name's button; unset: this library's own.
    std::function<std::optional<std::pair<QString, QString>>()> pickStock;

    /// The editing row: the list's current card again (an edit not stored is dropped).
    void loadRow();
    /// Stores an edit of the editing row and recounts the card; false when
    /// there was nothing to store or it was refused (with a message).
    bool storeRow();
    /// The editing row's cells, in the columns of StockQuickEntry::rowColumns().
    [[nodiscard]] QStandardItemModel& row() { return *m_row; }
    QTableView* DBGrid2;  ///< the editing row

    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5;
    QLineEdit* Edit1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// A listing shows its first card in the editing row at once.
    void afterListing() override { loadRow(); }

private:
    [[nodiscard]] QList<qint64> listedKeys();
    [[nodiscard]] std::optional<QString> ask(const QString& caption, const QString& preset);
    bool finish(const shell::RecordOutcome& outcome);

    QStandardItemModel* m_row;
    qint64 m_key = 0;  ///< the card of the editing row
    bool m_dirty = false;
    bool m_loading = false;
};

}  // namespace nor::stock
